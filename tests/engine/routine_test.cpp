/*
 * Checks when coroutine routines, named delayed calls, fixed steps and posted work run in relation
 * to engine frames. The tests advance time by hand with chosen frame lengths, so the expected
 * counts and times can be worked out exactly. Routines and delayed calls belong to a component,
 * and several tests follow what happens to them when that component or its object goes away. The
 * last test is about seeded random numbers and needs no frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Adds nothing to Component; it exists to own the routines and delayed calls under test.
struct Host : Component {};

// The order of the members matters: the engine must exist before the object is created, and the
// object before its component is added.
struct RoutineTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    GameObject *go = GameObject::create("Host");
    Host *host = go->addComponent<Host>();
    std::vector<std::string> log;
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
};

// An operation that finishes when the test says so, by setting done between frames.
struct FakeOp : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

} // namespace

TEST_F(RoutineTest, RunsToItsFirstAwaitAtOnceThenOnLaterFrames) {
    // The log is a parameter and not a capture. A coroutine keeps its parameters in its own frame,
    // but captures live in the lambda object, a temporary that is gone by the time the routine
    // resumes.
    host->startRoutine([](std::vector<std::string> &log) -> Routine {
        log.push_back("begin");
        co_await nextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await nextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // The routine needs two frames to finish; the third shows that a finished one adds nothing.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndRealtimeDoesNot) {
    // The value -1 means not resumed yet, which no real time can be mistaken for.
    float scaledAt = -1, realAt = -1;
    host->startRoutine([](float &at) -> Routine {
        co_await waitSeconds(1.0f);
        at = Time::unscaledTime();
    }(scaledAt));
    host->startRoutine([](float &at) -> Routine {
        co_await waitSecondsRealtime(1.0f);
        at = Time::unscaledTime();
    }(realAt));
    Time::setTimeScale(0.5f);
    // This makes 2.5 real seconds but just 1.25 scaled ones. The realtime wait is over after 10
    // frames, the scaled one after 20, when 20 * 0.1 * 0.5 reaches 1.
    frames(25);
    EXPECT_NEAR(realAt, 1.0f, 1e-4);
    EXPECT_NEAR(scaledAt, 2.0f, 1e-4);
}

TEST_F(RoutineTest, WaitUntilOperationsAndNestedRoutines) {
    bool flag = false;
    auto op = std::make_shared<FakeOp>();
    auto child = [](std::vector<std::string> &log, std::shared_ptr<FakeOp> op) -> Routine {
        log.push_back("child waits");
        co_await waitFor(op);
        log.push_back("child done");
    };
    // The child lambda and the operation are passed by value, so they live in the routine's own
    // frame across its waits.
    host->startRoutine([](std::vector<std::string> &log, bool &flag, auto child, auto op) -> Routine {
        co_await waitUntil([&] { return flag; });
        log.push_back("flag");
        co_await child(log, op);
        log.push_back("parent resumes");
    }(log, flag, child, op));
    frames(2);
    EXPECT_TRUE(log.empty());
    flag = true;
    frames(1);
    // Within one frame the condition is seen, the parent goes on and the child runs up to its own
    // first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "child waits"}));
    op->done = true;
    frames(1);
    // The parent resumes in the same frame in which its child ends, without a frame lost between
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "child waits", "child done", "parent resumes"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string> *log;
        void lateUpdate() override { log->push_back("late"); }
    };
    go->addComponent<Late>()->log = &log;
    host->startRoutine([](std::vector<std::string> &log) -> Routine {
        co_await endOfFrame();
        log.push_back("end");
    }(log));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineTest, RoutinesEndWhenStoppedDeactivatedOrDestroyed) {
    int ticks = 0;
    auto counter = [](int &n) -> Routine {
        while (true) {
            ++n;
            co_await nextFrame();
        }
    };
    // The start counts as 1 and the two frames bring it to 3.
    auto h = host->startRoutine(counter(ticks));
    frames(2);
    EXPECT_EQ(ticks, 3);
    host->stopRoutine(h);
    frames(2);
    EXPECT_EQ(ticks, 3);

    host->startRoutine(counter(ticks));
    // The start above made it 4. Deactivating ends the routine for good: if it were merely paused,
    // it would run again after the reactivation below and push the final count past 6.
    go->setActive(false);
    frames(2);
    EXPECT_EQ(ticks, 4);
    go->setActive(true);
    // An empty routine is refused with a handle whose id is zero.
    EXPECT_FALSE(host->startRoutine(Routine()).id);

    host->startRoutine(counter(ticks));
    destroy(go);
    frames(3);
    EXPECT_EQ(ticks, 6);   // one start, one frame before the deferred destroy
}

TEST_F(RoutineTest, ThrowingRoutineIsLogged) {
    testsupport::LogCapture capture;
    host->startRoutine([]() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("bad routine");
    }());
    // The throw comes in the first frame; the second shows that the engine keeps running after it.
    frames(2);
    EXPECT_TRUE(capture.contains("bad routine"));
    EXPECT_TRUE(capture.contains("Host"));
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerAndThrowsIsLoggedSafely) {
    testsupport::LogCapture capture;
    // The routine has no wait, so all of it runs inside startRoutine, and its owner is already
    // gone when the exception comes out.
    host->startRoutine([](GameObject *self) -> Routine {
        destroyImmediate(self);
        throw std::runtime_error("after the owner went");
        // Never reached, but it makes the lambda a coroutine. Without it this would be a plain
        // function that throws at the call, before startRoutine gets anything.
        co_return;
    }(go));
    EXPECT_TRUE(capture.contains("routine of a destroyed object threw: after the owner went"));
    frames(1);
}

TEST_F(RoutineTest, NamedDelayedCalls) {
    int once = 0, repeated = 0;
    host->invoke("Once", 0.25f, [&] { ++once; });
    // The first number is the delay before the first call, the second the interval after it: 0.1,
    // 0.3, 0.5 and so on.
    host->invokeRepeating("Tick", 0.1f, 0.2f, [&] { ++repeated; });
    EXPECT_TRUE(host->isInvoking("Once"));
    frames(2);   // t = 0.2
    EXPECT_EQ(once, 0);
    frames(1);   // t = 0.3
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host->isInvoking("Once"));
    EXPECT_EQ(repeated, 2);   // 0.1 and 0.3
    host->cancelInvoke("Tick");
    frames(5);
    EXPECT_EQ(repeated, 2);
    host->invoke("Gone", 0.1f, [&] { ++once; });
    // The call is still pending when its owner goes, and it must go too, so the count stays at 1.
    destroyImmediate(host);
    frames(3);
    EXPECT_EQ(once, 1);
}

TEST_F(RoutineTest, FixedStepsAndMaximumDelta) {
    struct Fixed : Component {
        int n = 0;
        void fixedUpdate() override { ++n; }
    };
    auto *f = go->addComponent<Fixed>();
    frames(1, 0.1);   // 5 steps of 0.02
    EXPECT_EQ(f->n, 5);
    Time::setMaximumDeltaTime(0.1f);
    frames(1, 1.0);   // capped to 0.1
    // Five more steps for the capped 0.1; the full second would have made 50. The unscaled delta
    // below keeps the real length.
    EXPECT_EQ(f->n, 10);
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f, 1e-6);
}

TEST_F(RoutineTest, PostedWorkFromAnotherThreadRunsOnTheNextFrame) {
    std::thread::id ranOn;
    std::thread t([&] { engine.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure that the work is queued before the frame starts. A default thread
    // id, checked next, stands for no thread and so shows that nothing has run yet.
    t.join();
    EXPECT_EQ(ranOn, std::thread::id());
    frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RoutineTest, SeededRandomRepeatsAndStaysInRange) {
    Random &r = Random::get();
    r.seed(42);
    std::vector<int> a, b;
    // The whole-number range leaves out its upper bound, so the values run from 0 to 36; with
    // equal bounds it gives that bound.
    for (int i = 0; i < 50; ++i) a.push_back(r.range(0, 37));
    r.seed(42);
    for (int i = 0; i < 50; ++i) b.push_back(r.range(0, 37));
    EXPECT_EQ(a, b);
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 37);
    EXPECT_EQ(r.range(5, 5), 5);
    for (int i = 0; i < 50; ++i) {
        // Float arguments choose the other overload, for which both ends are accepted here.
        float f = r.range(-1.f, 1.f);
        EXPECT_TRUE(f >= -1.f && f <= 1.f);
    }
}
