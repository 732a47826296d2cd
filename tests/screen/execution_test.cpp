/*
 * Checks a singleton that runs callbacks after a delay, a condition or a coroutine, and that can
 * pause scaled time. Waits come in two kinds: scaled ones follow the time scale and are dropped by
 * a scene load, while independent ones run in real time and live until the tweens are killed.
 * Either kind is dropped when its owner is destroyed. The tests ask for a wait, step the engine in
 * eighths of a second and compare a call counter.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"
#include "screen/Execution.h"
#include "support/TestSupport.h"

using namespace engine;
using Casino::Utilities::Execution;

namespace {

// Gives Wait a component whose lifetime the test controls; it needs no behaviour of its own.
struct Owner : Component {};

struct ExecutionTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };

    // The scene files and build list must be on disk before the list is reloaded, and the list
    // must be loaded before a scene is opened by name. Lobby is active when each test body starts.
    ExecutionTest() {
        testsupport::writeFile(dir / "build-list.json", R"(["Lobby","Game"])");
        testsupport::writeFile(dir / "scenes/Lobby.json", R"({"objects":[{"name":"L"}]})");
        testsupport::writeFile(dir / "scenes/Game.json", R"({"objects":[{"name":"G"}]})");
        SceneManager::reloadBuildList();
        SceneManager::loadSceneNow("Lobby");
    }
    // Frames of 1/8 s, exact in binary.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(0.125);
    }
};

} // namespace

TEST_F(ExecutionTest, OneInstanceOnAPersistentObjectMadeAgainWhenDestroyed) {
    Execution *e = Execution::Instance();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->gameObject()->name(), "Execution");
    EXPECT_EQ(Execution::Instance(), e);
    SceneManager::loadScene("Game");
    // The requested load takes effect during a frame, so the active scene is checked after one
    // tick.
    frames(1);
    ASSERT_EQ(SceneManager::activeSceneName(), "Game");
    EXPECT_EQ(Execution::Instance(), e);
    EXPECT_EQ(GameObject::findByName("Execution"), e->gameObject());

    destroyImmediate(e->gameObject());
    Execution *again = Execution::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isActiveAndEnabled());
}

TEST_F(ExecutionTest, ZeroDelayCallsBeforeReturningInEitherForm) {
    Execution::Instance()->Wait(0, count, false);
    // No frame has run yet, so the call must have happened inside Wait; the frames at the end show
    // that it is not repeated later.
    EXPECT_EQ(calls, 1);
    Execution::Instance()->Wait(0, count, true);
    EXPECT_EQ(calls, 2);
    Execution::Instance()->Wait(0, nullptr, false);   // no callback: nothing to do
    frames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(ExecutionTest, ScaledWaitFollowsTheTimeScale) {
    Time::setTimeScale(0.5f);
    Execution::Instance()->Wait(0.5f, count);
    frames(7);   // 0.875 s real, 0.4375 s scaled
    EXPECT_EQ(calls, 0);
    frames(1);   // 0.5 s scaled
    EXPECT_EQ(calls, 1);
    frames(8);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExecutionTest, ScaledWaitIsDroppedByAnySceneLoadInBetween) {
    struct Case {
        const char *scene;
    } cases[] = {{"Game"}, {"Lobby"}};   // another scene, and the same scene loaded again
    for (auto c : cases) {
        SCOPED_TRACE(c.scene);
        calls = 0;
        Execution::Instance()->Wait(0.5f, count);
        frames(1);
        SceneManager::loadScene(c.scene);
        // One frame of the 0.5 s had passed before the load. Eight more make a full second, so a
        // surviving wait would have fired by now.
        frames(8);
        EXPECT_EQ(calls, 0);
    }
    // A wait asked for after the load runs in the new scene.
    Execution::Instance()->Wait(0.5f, count);
    frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExecutionTest, WaitsAreDroppedOnceTheirOwnerIsDestroyed) {
    for (bool independently : {false, true}) {
        SCOPED_TRACE(independently);
        calls = 0;
        auto *keep = GameObject::create("Keep")->addComponent<Owner>();
        auto *gone = GameObject::create("Gone")->addComponent<Owner>();
        Execution::Instance()->Wait(0.5f, count, independently, keep);
        // Same delay as the wait above, whose single call proves that this one came due as well
        // and was dropped because of its owner.
        Execution::Instance()->Wait(0.5f, [] { FAIL() << "ran for a destroyed owner"; }, independently, gone);
        frames(1);
        destroy(gone->gameObject());
        frames(8);
        EXPECT_EQ(calls, 1);
        destroy(keep->gameObject());
        frames(1);
    }
}

TEST_F(ExecutionTest, IndependentWaitRunsInRealTimeAndDiesWithTheTweens) {
    Time::setTimeScale(0);
    Execution::Instance()->Wait(1, count, true);
    frames(7);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);

    // Scene loads do not drop it; killing every tween does.
    Execution::Instance()->Wait(1, count, true);
    SceneManager::loadScene("Game");
    frames(8);
    EXPECT_EQ(calls, 2);
    Execution::Instance()->Wait(1, count, true);
    frames(2);
    // Independent waits are held by the tween manager, so code that kills all tweens also cancels
    // these callbacks.
    tweens().killAll();
    frames(8);
    EXPECT_EQ(calls, 2);
}

TEST_F(ExecutionTest, PauseStopsScaledTimeAndResumeRestoresTheScale) {
    Time::setTimeScale(2);
    Execution *e = Execution::Instance();
    e->Wait(0.5f, count);
    // Pausing keeps the scale of 2 aside for TimeScale() and sets the engine's own scale to 0, so
    // the wait makes no progress.
    e->Pause();
    EXPECT_TRUE(e->IsPaused());
    EXPECT_FLOAT_EQ(e->TimeScale(), 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    frames(8);
    EXPECT_EQ(calls, 0);
    e->Resume();
    EXPECT_FALSE(e->IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    // Two frames at scale 2 give 2 * 0.125 * 2 = 0.5 s, the whole delay: nothing was counted
    // during the pause.
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExecutionTest, WaitOnARoutineOrAConditionKeepsTheSceneTest) {
    bool ready = false;
    // The predicate means "keep waiting while true", hence the negation.
    Execution::Instance()->Wait([&] { return !ready; }, count);
    // The lambda is called on the spot and its closure dies with this statement while the
    // coroutine lives on. That works because it captures nothing; a capture would dangle after the
    // first suspension.
    Execution::Instance()->Wait([]() -> Routine { co_await waitSeconds(0.25f); }(), count);
    frames(2);
    EXPECT_EQ(calls, 1);
    ready = true;
    frames(1);
    EXPECT_EQ(calls, 2);

    ready = false;
    Execution::Instance()->Wait([&] { return !ready; }, count);
    SceneManager::loadScene("Game");
    // Lets the load happen while the condition still blocks. When the condition clears, the scene
    // has changed and the callback is dropped.
    frames(1);
    ready = true;
    frames(2);
    EXPECT_EQ(calls, 2);
}
