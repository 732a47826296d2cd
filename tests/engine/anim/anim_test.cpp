/*
 * Runs skeleton, animator and particle components in an engine driven by hand-picked time steps,
 * and compares their events, poses and counts with values worked out in advance. The tests add
 * components to game objects, set their fields, advance the clock with engine.tick and then read
 * the state. The usual step of 0.25 is exact in binary, so sums of it land exactly on clip ends.
 * Skeleton events go into one shared log, which lets a test check their order and time together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct AnimTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    std::vector<std::string> log;
    AnimTest() { Time::setMaximumDeltaTime(10); }
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    SkeletonGraphic *skeleton() {
        auto *s = GameObject::create("Symbol")->addComponent<SkeletonGraphic>();
        s->skeletonData = {"symbol", {{"idle", 1}, {"win", 0.5f}, {"instant", 0}}};
        // Makes a logging handler for one kind of event. The time is cut to four characters, so
        // 1.250000 is logged as 1.25; two decimals fit only while the clock is below 10.
        auto note = [this](const char *what) {
            return [this, what](const TrackEntry &e) {
                log.push_back(std::string(what) + " " + e.animation + "@" + std::to_string(Time::time()).substr(0, 4));
            };
        };
        s->onStart += note("start");
        s->onComplete += note("complete");
        s->onEnd += note("end");
        return s;
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(AnimTest, SkeletonLoopsRaiseACompletionEveryCycle) {
    auto *s = skeleton();
    engine.tick(0.25);
    s->setAnimation(0, "idle", true);
    // Track time reaches 2.25, as the animation began at 0.25. It passes the ends of the
    // one-second loop at 1 and 2, which the clock shows as 1.25 and 2.25, and it does not wrap.
    frames(9);   // to 2.5 s
    EXPECT_EQ(log, (Strings{"start idle@0.25", "complete idle@1.25", "complete idle@2.25"}));
    EXPECT_FLOAT_EQ(s->current(0)->trackTime, 2.25f);
    EXPECT_EQ(s->current(0)->completions, 2);
}

TEST_F(AnimTest, SkeletonOneShotsHoldAndQueuedAnimationsFollow) {
    auto *s = skeleton();
    s->setAnimation(0, "win", false);
    s->addAnimation(0, "idle", true);
    frames(3);   // win ends at 0.5, idle runs from there
    EXPECT_EQ(log, (Strings{"start win@0.00", "complete win@0.50", "end win@0.50", "start idle@0.50"}));
    EXPECT_FLOAT_EQ(s->current(0)->trackTime, 0.25f);

    log.clear();
    s->setAnimation(1, "win", false);
    frames(4);
    EXPECT_EQ(s->current(1)->animation, "win");   // a one-shot holds its last frame
    EXPECT_EQ(s->current(1)->completions, 1);
    // Clearing the track raises the end event at the current time, 1.75, not at 1.25 when the clip
    // completed.
    s->clearTrack(1);
    EXPECT_EQ(s->current(1), nullptr);
    EXPECT_EQ(log.back(), "end win@1.75");

    testsupport::LogCapture logs;
    EXPECT_EQ(s->setAnimation(0, "missing", true), nullptr);
    EXPECT_TRUE(logs.contains("no animation 'missing'"));
    EXPECT_EQ(s->current(0)->animation, "idle");
}

TEST_F(AnimTest, SkeletonReinitialiseShowHideAndCompletionHandlersThatReplace) {
    auto *s = skeleton();
    s->startingAnimation = "idle";
    s->startingLoop = true;
    // A completion handler that swaps the animation, as win presentations do.
    s->onComplete += [s](const TrackEntry &e) {
        // This replaces the current entry while its own completion is being raised. The name check
        // keeps the handler from reacting to the idle it starts.
        if (e.animation == "win") s->setAnimation(0, "idle", false);
    };
    s->setAnimation(0, "win", false);
    frames(1);
    s->hide();
    frames(1);   // hidden, still timed
    EXPECT_EQ(s->current(0)->animation, "idle");
    EXPECT_FALSE(s->visible());
    s->show();
    log.clear();
    // The handler left idle playing without a loop, so the loop flag and the zero track time below
    // show that the starting fields were applied anew.
    s->initialize(true);
    EXPECT_EQ(log, Strings{"start idle@0.50"});   // a fresh state: no end event for the old one
    EXPECT_EQ(s->current(0)->animation, "idle");
    EXPECT_TRUE(s->current(0)->loop);
    EXPECT_EQ(s->current(0)->trackTime, 0);
    s->setAnimation(0, "instant", false);
    frames(1);
    EXPECT_EQ(log.back(), "complete instant@0.75");
}

TEST_F(AnimTest, AnimatorPlaysStatesWithTheSpeedParameter) {
    GameObject *wheel = GameObject::create("Wheel");
    GameObject *ring = GameObject::create("Ring", wheel);
    auto *a = wheel->addComponent<Animator>();
    a->parameters = {{"speed", 1}};
    AnimatorState idle{"Idle", 1, true, 1, "", {}, {}};
    // The keys turn the ring 180 degrees per second of clip time. The path names a child of the
    // animator's object, and the empty path in Pop means that object itself.
    AnimatorState spin{"WheelAnimation", 2, true, 1, "speed", {{"Ring", "localEulerAngles.z", {{0, 0}, {2, 360}}}}, {}};
    AnimatorState pop{"Pop", 1, false, 1, "", {{"", "localScale.x", {{0, 1}, {1, 2}}}}, {}};
    a->states = {idle, spin, pop};
    a->rebind();
    EXPECT_EQ(a->currentStateName(), "Idle");

    a->play("WheelAnimation");
    a->setFloat("speed", 3);
    engine.tick(0.25);   // 0.75 s of the clip
    EXPECT_FLOAT_EQ(ring->transform().localEulerAngles().z, 135);
    a->setFloat("speed", -3);
    // 0.75 - 1.5 gives -0.75 s, shown as 1.25 s, and 1.25 * 180 = 225. The unwrapped time is kept,
    // so normalizedTime is -0.75 / 2 = -0.375.
    engine.tick(0.5);    // 1.5 s back: wraps to 1.25 s
    EXPECT_FLOAT_EQ(ring->transform().localEulerAngles().z, 225);
    a->play("WheelAnimation");   // already playing: goes on
    EXPECT_FLOAT_EQ(a->normalizedTime(), -0.375f);
    // An explicit start time restarts even the playing state and poses the ring without a tick:
    // 0.25 of 2 s is 0.5 s, or 90 degrees.
    a->play("WheelAnimation", 0, 0.25f);
    EXPECT_FLOAT_EQ(ring->transform().localEulerAngles().z, 90);

    // The speed parameter is still -3, but Pop names no parameter and so runs forward.
    a->play("Pop");
    frames(8);   // does not loop: holds the end
    EXPECT_FLOAT_EQ(wheel->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);

    a->setFloat("speed", 5);
    a->setEnabled(false);
    a->play("WheelAnimation", 0, 0);
    engine.tick(0.5);   // disabled: no time passes
    EXPECT_FLOAT_EQ(ring->transform().localEulerAngles().z, 0);
    a->setEnabled(true);   // enabled again: defaults
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->getFloat("speed"), 1);
}

TEST_F(AnimTest, AnimatorFromATemplateWithSpriteFrames) {
    auto frame = [](const char *n) { return std::make_shared<Sprite>(n, nullptr, Rect{0, 0, 8, 8}); };
    std::vector<std::shared_ptr<Sprite>> sprites{frame("f0"), frame("f1"), frame("f2"), frame("f3")};
    AssetResolver resolve = [&](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
        if (type != Sprite::kAssetType) return nullptr;
        for (auto &s : sprites)
            if (s->name() == name) return s;
        return nullptr;
    };
    auto prefab = Prefab::parse("Tile", R"({"name": "Tile", "components": [
        {"type": "Image"},
        {"type": "Animator", "fields": {"states": [{"name": "Glow", "length": 1, "sprites": ["f0", "f1", "f2", "f3"]}]}},
        {"type": "SkeletonGraphic", "fields": {"skeletonData": {"name": "jp", "animations": [{"name": "shine", "duration": 1.5}]},
                                               "startingAnimation": "shine", "startingLoop": true}},
        {"type": "ParticleSystem", "fields": {"emissionRate": 4, "duration": 2, "loop": false, "playOnAwake": false}}]})",
                                "tile.json", resolve);
    ASSERT_TRUE(prefab);
    std::string error;
    GameObject *tile = instantiate(*prefab, nullptr, &error);
    ASSERT_TRUE(tile) << error;
    auto *img = tile->getComponent<ui::Image>();
    // Four frames share one second, so each lasts 0.25 s and 0.6 s falls in the third.
    engine.tick(0.6);
    EXPECT_EQ(img->sprite->name(), "f2");
    auto *sk = tile->getComponent<SkeletonGraphic>();
    EXPECT_EQ(sk->current(0)->animation, "shine");
    EXPECT_EQ(sk->current(0)->duration, 1.5f);
    auto *ps = tile->getComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->duration, 2);
}

TEST_F(AnimTest, ParticlesEmitForTheirDurationAndDieOut) {
    auto *ps = GameObject::create("Coins")->addComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());   // plays on awake
    ps->stop(true);
    ps->duration = 1;
    ps->loop = false;
    ps->emissionRate = 10;
    ps->startLifetime = 0.5f;
    ps->play();
    engine.tick(0.25);
    EXPECT_EQ(ps->particleCount(), 2);   // 2.5 owed
    // The half particle owed from the last step is carried over: 0.5 + 2.5 makes 3 births and 5
    // alive.
    engine.tick(0.25);
    EXPECT_EQ(ps->particleCount(), 5);
    engine.tick(0.5);    // the first ones die as the last are born
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    engine.tick(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    ps->loop = true;
    ps->setEmissionRate(20);
    ps->play();
    // Births at 20 per second with 0.5 s of life settle at 10 alive, and looping carries emission
    // past the 1 s duration.
    frames(12);   // 3 s: still emitting
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 10);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);   // they live on after a stop
    engine.tick(0.5);
    EXPECT_TRUE(ps->isStopped());
}
