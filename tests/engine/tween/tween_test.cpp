/*
 * Plays tweens and sequences by ticking an engine with fixed frame times and compares the values
 * and callbacks that come out. A tween reads a value through a getter, writes through a setter on
 * each frame, and by default is dropped once complete. Sequences take tweens over and run them on
 * their own timeline. The tweens() registry holds what is active and can kill, complete or clear
 * by target, by id or all together. Later cases disturb that machinery: callbacks that kill or
 * throw, and targets destroyed in mid-flight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Each test gets a fresh engine, and the values and events its tweens write to. The raised maximum
// delta keeps long test frames whole; one test ticks 1.5 s in a single frame.
struct TweenTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    TweenTest() { Time::setMaximumDeltaTime(10); }
    float value = 0;
    std::vector<std::string> events;
    // Drives the fixture's value from what it holds when the tween begins to the given end. Two
    // such tweens at once write the same value, and the later write in a frame wins.
    TweenPtr valueTween(float end, float duration) {
        return tween::to([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Four default frames make one second. 0.25 has an exact binary form, which lets many checks
    // below compare floats with plain equality.
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    // Logs start, step, complete and kill under a name, so the order of events can be compared as
    // a list. The name is captured by value because the callbacks outlive this call. An onComplete
    // set afterwards replaces the one set here.
    void record(Tween &t, const std::string &name) {
        t.onStart([this, name] { events.push_back(name + ".start"); })
            .onStepComplete([this, name] { events.push_back(name + ".step"); })
            .onComplete([this, name] { events.push_back(name + ".complete"); })
            .onKill([this, name] { events.push_back(name + ".kill"); });
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(TweenTest, LinearFloatLandsOnExactValuesAndEnds) {
    auto t = valueTween(100, 1);
    t->setEase(Ease::Linear);
    record(*t, "t");
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        engine.tick(0.25);
        seen.push_back(value);
    }
    // The fifth frame comes after the end and changes nothing. A tween without loops still reports
    // one step, just before its completion, and is then killed by itself.
    EXPECT_EQ(seen, (std::vector<float>{25, 50, 75, 100, 100}));
    EXPECT_EQ(events, (Strings{"t.start", "t.step", "t.complete", "t.kill"}));
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    valueTween(100, 1);
    engine.tick(0.5);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, while InQuad below gives 0.25.
    EXPECT_FLOAT_EQ(value, 75);
    // Without this the first tween would go on writing to the same value during the second half of
    // the test.
    tweens().killAll();
    tweens().setDefaultEase(Ease::InQuad);
    value = 0;
    valueTween(100, 1);
    engine.tick(0.5);
    EXPECT_FLOAT_EQ(value, 25);
    tweens().init();
    EXPECT_EQ(tweens().defaultEase(), Ease::OutQuad);
}

TEST_F(TweenTest, DelayHoldsTheStartAndOnStartComesAfterIt) {
    value = 10;
    auto t = valueTween(20, 1);
    t->setEase(Ease::Linear).setDelay(0.5f);
    record(*t, "t");
    engine.tick(0.25);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(events.empty());
    engine.tick(0.5);   // 0.25 s into the body
    // After 0.75 s the delay has used 0.5 s, so a quarter of the way from 10 to 20 is done. The
    // excess of the frame counts and isn't lost.
    EXPECT_FLOAT_EQ(value, 12.5f);
    EXPECT_EQ(events, Strings{"t.start"});
}

TEST_F(TweenTest, LoopTypesLandOnExactValues) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> at;   // value after each 0.5 s frame
    };
    // On a loop boundary Restart already shows the start of the next loop, hence 0 after 1 s, but
    // the last loop ends on 100. Incremental adds the whole distance again, reaching 200, and Yoyo
    // with two loops ends where it began.
    const Case cases[] = {
        {LoopType::Restart, 2, {50, 0, 50, 100, 100}},
        {LoopType::Yoyo, 2, {50, 100, 50, 0, 0}},
        {LoopType::Incremental, 2, {50, 100, 150, 200, 200}},
        {LoopType::Yoyo, 3, {50, 100, 50, 0, 50}},
    };
    for (const auto &c : cases) {
        value = 0;
        int steps = 0;
        auto t = valueTween(100, 1);
        t->setEase(Ease::Linear).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            engine.tick(0.5);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.at) << static_cast<int>(c.type) << " x" << c.loops;
        // Five frames make 2.5 s, so with three loops only two have ended by then.
        EXPECT_EQ(steps, std::min(c.loops, 2)) << static_cast<int>(c.type);
        // The three-loop tween is still running and would disturb the next case.
        tweens().killAll();
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    auto t = valueTween(100, 1);
    t->setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    int steps = 0;
    t->onStepComplete([&] { ++steps; });
    frames(40);   // 10 s
    EXPECT_TRUE(t->isPlaying());
    // Ten loops of one second have ended, and after an even number Yoyo is back at 0.
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(std::isinf(t->duration()));
    // A plain killAll doesn't complete, and returns how many tweens it ended.
    EXPECT_EQ(tweens().killAll(), 1);
    frames(2);
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    auto t = valueTween(100, 1);
    t->setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    record(*t, "t");
    frames(5);   // 1.25 s: on the way back
    EXPECT_EQ(value, 75);
    t->complete();
    // The second loop was running from 100 back to 0, so completing ends it at 0, not at the
    // tween's end value of 100. Its step is reported before the completion.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(events, (Strings{"t.start", "t.step", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    value = 10;
    // Relative means the 5 is added to the starting 10.
    valueTween(5, 1)->setRelative().setEase(Ease::Linear);
    frames(4);
    EXPECT_EQ(value, 15);

    value = 10;
    auto f = valueTween(50, 1);
    f->setEase(Ease::Linear).from();
    EXPECT_EQ(value, 50);   // jumps to the from value at once
    frames(2);
    // The from tween runs from 50 to the 10 that was there when it was set up, so half the time
    // gives 30.
    EXPECT_EQ(value, 30);
    frames(2);
    EXPECT_EQ(value, 10);

    value = 10;
    // With the argument true the given value is an offset, so it starts at 10 + 5 and runs back to
    // 10.
    valueTween(5, 1)->setEase(Ease::Linear).from(true);
    EXPECT_EQ(value, 15);
    frames(4);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, IndependentTweensIgnoreTheTimeScale) {
    float scaled = 0;
    tween::to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1)->setEase(Ease::Linear);
    valueTween(1, 1)->setEase(Ease::Linear).setUpdate(true);
    Time::setTimeScale(0);
    frames(2);
    EXPECT_EQ(scaled, 0);
    // The scaled tween stands still at time scale 0, while the independent one has gone through
    // half of its second.
    EXPECT_EQ(value, 0.5f);
    Time::setTimeScale(0.5f);
    frames(2);
    // Two more frames are 0.5 s of real time, or 0.25 s at half scale.
    EXPECT_EQ(scaled, 0.25f);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, FixedStepTweensAdvanceOnFixedSteps) {
    Time::setFixedDeltaTime(0.25f);
    std::vector<bool> inFixed;
    auto t = valueTween(1, 1);
    t->setEase(Ease::Linear).setUpdate(UpdateType::Fixed).onUpdate([&] { inFixed.push_back(Time::inFixedTimeStep()); });
    // Less than one fixed step has built up, so the tween isn't advanced; the next 0.125 s
    // completes the step.
    engine.tick(0.125);   // no fixed step yet
    EXPECT_EQ(value, 0);
    engine.tick(0.125);
    EXPECT_EQ(value, 0.25f);
    engine.tick(0.5);     // two steps
    EXPECT_EQ(value, 0.75f);
    // Three steps, three updates: the long frame ran the tween twice and didn't merge the two
    // steps.
    EXPECT_EQ(inFixed, (std::vector<bool>{true, true, true}));
}

TEST_F(TweenTest, SequenceTimelineWithAppendJoinInsertPrependIntervalsAndCallbacks) {
    float x = 0, y = 0, z = 0;
    // The setters return a plain reference, so shared_from_this turns the configured tween back
    // into the pointer that the sequence keeps.
    auto tx = [&](float end, float d) {
        return tween::to([&] { return x; }, [&](float v) { x = v; }, end, d)->setEase(Ease::Linear).shared_from_this();
    };
    auto ty = tween::to([&] { return y; }, [&](float v) { y = v; }, 50.f, 1)->setEase(Ease::Linear).shared_from_this();
    auto tz = tween::to([&] { return z; }, [&](float v) { z = v; }, 8.f, 0.5f)->setEase(Ease::Linear).shared_from_this();
    auto s = tween::sequence();
    // prepend 0.5 s interval | x to 100 (1 s) with y joined | 0.5 s interval | callback | x back to 0 (1 s)
    s->append(tx(100, 1)).join(ty).appendInterval(0.5f).appendCallback([&] { events.push_back("cb@" + std::to_string(x)); });
    // The insert at 1.0 is made before the prepend, which then moves everything already placed by
    // 0.5 s. So z runs from 1.5 to 2.0.
    s->append(tx(0, 1)).insert(1.0f, tz).prependInterval(0.5f);
    s->onComplete([&] { events.push_back("done"); });
    // 0.5 gap | x and y 0.5-1.5 | z 1.5-2.0 beside the interval | callback at 2.0 | x 2.0-3.0
    EXPECT_FLOAT_EQ(s->duration(), 3.f);
    struct Expect {
        float x, y, z;
    };
    const Expect want[] = {{0, 0, 0}, {50, 25, 0}, {100, 50, 0}, {100, 50, 8}, {50, 50, 8}, {0, 50, 8}};
    for (int i = 0; i < 6; ++i) {
        engine.tick(0.5);
        EXPECT_FLOAT_EQ(x, want[i].x) << "t=" << 0.5 * (i + 1);
        EXPECT_FLOAT_EQ(y, want[i].y) << "t=" << 0.5 * (i + 1);
        EXPECT_FLOAT_EQ(z, want[i].z) << "t=" << 0.5 * (i + 1);
    }
    // The callback saw x at 100, before the way back began, and ran only once; six decimals are
    // what to_string prints.
    EXPECT_EQ(events, (Strings{"cb@100.000000", "done"}));
}

TEST_F(TweenTest, PrependPutsATweenFirst) {
    auto s = tween::sequence();
    s->append(valueTween(10, 1)->setEase(Ease::Linear).shared_from_this());
    s->prepend(tween::to([this] { return value; }, [this](float v) { value = v; }, -10.f, 1)->setEase(Ease::Linear).shared_from_this());
    frames(2);
    // The prepended tween plays first: halfway it has reached -5, after one second -10, and then
    // the appended one runs up to 10.
    EXPECT_EQ(value, -5);
    frames(2);
    EXPECT_EQ(value, -10);
    frames(4);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, SequenceRestartLoopsRewindItsTweensAndRerunCallbacks) {
    int calls = 0;
    auto s = tween::sequence();
    s->append(valueTween(-100, 0.5f)->setEase(Ease::Linear).shared_from_this())
        .append(valueTween(0, 1.5f)->setEase(Ease::Linear).shared_from_this())
        .insertCallback(0, [&] { ++calls; });
    s->setLoops(2, LoopType::Restart);
    // Each pass goes to -100 in one frame, then back to 0 over three, a third of the way each. For
    // the second tween to begin at -100 it must take its start when its turn comes, not when it is
    // created at 0.
    const float want[] = {-100, -200.f / 3, -100.f / 3, 0, -100, -200.f / 3, -100.f / 3, 0};
    for (float w : want) {
        engine.tick(0.5);
        EXPECT_NEAR(value, w, 1e-4);
    }
    // The callback at time 0 runs once for each of the two passes.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s->isActive());
}

TEST_F(TweenTest, ASequenceOnlyChangesBeforeItStarts) {
    testsupport::LogCapture logs;
    auto s = tween::sequence();
    s->append(valueTween(1, 1));
    engine.tick(0.1);
    // One tick is enough to count as started. The refused tween isn't lost: it stays active and
    // runs by itself.
    s->append(valueTween(2, 1));
    EXPECT_EQ(s->size(), 1u);
    EXPECT_TRUE(logs.contains("cannot change"));
    // A tween in a sequence no longer runs by itself.
    EXPECT_EQ(tweens().activeCount(), 2u);   // the sequence and the refused tween
}

TEST_F(TweenTest, KillAndCompleteByTargetReturnCountsAndFireTheRightCallbacks) {
    GameObject *a = GameObject::create("A");
    GameObject *b = GameObject::create("B");
    float seenAtComplete = -1;
    // Two tweens on a and one on b, each on the transform. Below, the object itself serves as a
    // key for the same tweens.
    auto t1 = tween::scale(a->transform(), 2.f, 1);
    auto t2 = tween::anchorPos(a->transform(), {10, 0}, 1);
    auto t3 = tween::scale(b->transform(), 3.f, 1);
    record(*t1, "t1");
    t1->setEase(Ease::Linear).onComplete([&] {
        events.push_back("t1.complete");
        seenAtComplete = a->transform().localScale().x;
    });
    record(*t3, "t3");
    engine.tick(0.5);
    EXPECT_TRUE(tweens().isTweening(a->transform()));

    events.clear();
    // Passing true completes before killing: both tweens of a jump to their ends, and only t1 has
    // callbacks to report it. Its completion handler already sees the final scale of 2.
    EXPECT_EQ(tweens().kill(a->transform(), true), 2);
    EXPECT_EQ(events, (Strings{"t1.step", "t1.complete", "t1.kill"}));
    EXPECT_EQ(seenAtComplete, 2);
    EXPECT_EQ(a->transform().anchoredPosition(), Vector2(10, 0));
    EXPECT_FALSE(tweens().isTweening(a));

    events.clear();
    Vector3 before = b->transform().localScale();
    EXPECT_EQ(tweens().kill(b), 1);
    EXPECT_EQ(events, Strings{"t3.kill"});
    engine.tick(0.5);
    // Killed without completing, b keeps the scale it had in mid-flight, and another frame doesn't
    // move it.
    EXPECT_EQ(b->transform().localScale(), before);
    EXPECT_EQ(tweens().kill(b), 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, CompleteByTargetAndByIdAndAll) {
    GameObject *a = GameObject::create("A");
    tween::localMoveX(a->transform(), 7, 1);
    valueTween(3, 1)->setId("counter");
    valueTween(4, 1)->setId(12);
    EXPECT_EQ(tweens().complete(a->transform()), 1);
    EXPECT_EQ(a->transform().localPosition().x, 7);
    // An id given as a number is found by its decimal text. False means the tween isn't completed,
    // so the value doesn't go to 4.
    EXPECT_EQ(tweens().killById("12", false), 1);
    EXPECT_EQ(tweens().killById("counter", true), 1);
    EXPECT_EQ(value, 3);
    valueTween(9, 1);
    valueTween(9, 1);
    EXPECT_EQ(tweens().completeAll(), 2);
    EXPECT_EQ(value, 9);
}

TEST_F(TweenTest, ClearDropsEverythingWithoutCallbacksAndResetsDefaults) {
    tweens().setDefaultEase(Ease::Linear);
    // Raised so that the check for 200 after the clear shows the capacity being reset too.
    tweens().setCapacity(1000, 500);
    auto t = valueTween(1, 1);
    record(*t, "t");
    auto s = tween::sequence();
    s->append(valueTween(2, 1)).appendCallback([&] { events.push_back("seq"); });
    tweens().clear();
    frames(8);
    // Not even the kill callbacks run on a clear, unlike killAll and kill.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(value, 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_EQ(tweens().defaultEase(), Ease::OutQuad);
    EXPECT_EQ(tweens().tweenerCapacity(), 200);
}

TEST_F(TweenTest, KillFromInsideCallbacksIsSafe) {
    auto t = valueTween(1, 1);
    // Nests three levels inside one update: the callback completes every tween, the second tween's
    // completion then clears the registry, and the frame must still finish its walk over the
    // tweens.
    t->onUpdate([&] { tweens().killAll(true); });
    auto u = valueTween(1, 1);
    u->onComplete([&] { tweens().clear(); });
    engine.tick(0.25);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TweensOnDestroyedObjectsAreDroppedUntouched) {
    GameObject *go = GameObject::create("Doomed");
    int writes = 0;
    Transform *tr = &go->transform();
    auto t = tween::to([tr] { return tr->anchoredPosition().x; },
                       [&, tr](float v) {
                           ++writes;
                           tr->setAnchoredPosition({v, 0});
                       },
                       10.f, 1);
    t->setTarget(go);
    record(*t, "t");
    auto moved = tween::scale(go->transform(), 2.f, 1);
    auto s = tween::sequence();
    s->append(tween::anchorPosY(go->transform(), 5, 1)).appendCallback([&] { events.push_back("seq end"); });
    engine.tick(0.25);
    EXPECT_EQ(writes, 1);
    events.clear();
    // From here on tr points at a destroyed object. The tween has to be dropped by its target
    // before the getter or setter is called again, so the write count must stay at 1.
    destroyImmediate(go);
    frames(8);
    EXPECT_EQ(writes, 1);
    // The dropped tweens report neither completion nor kill. The sequence loses its tween but
    // keeps its timeline, so the callback at its end still runs.
    EXPECT_TRUE(events == Strings{"seq end"}) << testing::PrintToString(events);   // the sequence itself goes on
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(moved->isActive());
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, RotationModes) {
    GameObject *go = GameObject::create("R");
    struct Case {
        float from, to;
        tween::RotateMode mode;
        float half, end;
    };
    // Fast takes the shorter turn: from 350 to 10 is +20, which ends at 370, and from 10 to 350 is
    // -20, ending at -10. The angles read back aren't folded into 0..360. LocalAxisAdd takes the
    // 90 as an amount, 30 + 90 = 120.
    const Case cases[] = {
        {350, 10, tween::RotateMode::Fast, 360, 370},            // the short way over 360
        {10, 350, tween::RotateMode::Fast, 0, -10},
        {0, 720, tween::RotateMode::FastBeyond360, 360, 720},    // two whole turns
        {30, 90, tween::RotateMode::LocalAxisAdd, 75, 120},      // by 90
    };
    for (const auto &c : cases) {
        go->transform().setLocalEulerAngles({0, 0, c.from});
        tween::localRotate(go->transform(), {0, 0, c.to}, 1, c.mode)->setEase(Ease::Linear);
        engine.tick(0.5);
        EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, c.half) << c.from << "->" << c.to;
        engine.tick(0.5);
        EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, c.end) << c.from << "->" << c.to;
    }
}

TEST_F(TweenTest, PunchShakeJumpAndPathShapes) {
    GameObject *go = GameObject::create("P");
    Transform &tr = go->transform();
    tr.setLocalScale({1, 1, 1});
    auto punch = tween::punchScale(tr, {0.2f, 0.2f, 0.2f}, 2, 0, 1);
    float peak = 0;
    punch->onUpdate([&] { peak = std::max(peak, tr.localScale().x); });
    frames(8);
    // The peak is near 1 + 0.2, with some room because only eight frames are sampled. At the end
    // the scale must be back at exactly 1.
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    EXPECT_EQ(tr.localScale(), Vector3(1, 1, 1));

    tr.setLocalPosition({5, 5, 0});
    auto shake = tween::shakePosition(tr, 1, 10.f);
    bool moved = false;
    shake->onUpdate([&] { moved = moved || tr.localPosition() != Vector3(5, 5, 0); });
    frames(4);
    EXPECT_TRUE(moved);
    // However the shake moved it, the last frame puts back the exact starting position.
    EXPECT_EQ(tr.localPosition(), Vector3(5, 5, 0));

    tr.setLocalPosition({0, 0, 0});
    tween::localJump(tr, {100, 0, 0}, 40, 2, 1)->setEase(Ease::Linear);
    // Two hops in one second take 0.5 s each, so the first is at its full height of 40 after 0.25
    // s, with x a quarter of the way along.
    engine.tick(0.25);   // the top of the first hop
    EXPECT_FLOAT_EQ(tr.localPosition().x, 25);
    EXPECT_FLOAT_EQ(tr.localPosition().y, 40);
    frames(3);
    EXPECT_EQ(tr.localPosition(), Vector3(100, 0, 0));

    tr.setLocalPosition({0, 0, 0});
    // The current position is the path's first point, so there are two legs of 100, and half the
    // time ends at the corner.
    tween::localPath(tr, {{100, 0, 0}, {100, 100, 0}}, 1)->setEase(Ease::Linear);
    engine.tick(0.5);
    EXPECT_NEAR(tr.localPosition().x, 100, 1e-3);
    EXPECT_NEAR(tr.localPosition().y, 0, 1e-3);
    engine.tick(0.5);
    EXPECT_EQ(tr.localPosition(), Vector3(100, 100, 0));

    tr.setLocalPosition({0, 0, 0});
    tween::localPath(tr, {{100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 1, tween::PathType::CatmullRom)->setEase(Ease::Linear);
    float maxX = 0;
    for (int i = 0; i < 20; ++i) {
        engine.tick(0.05);
        maxX = std::max(maxX, tr.localPosition().x);
    }
    EXPECT_GT(maxX, 100);   // the curve swings wide of its corner
    EXPECT_NEAR(tr.localPosition().x, 0, 1e-3);
    EXPECT_NEAR(tr.localPosition().y, 100, 1e-3);
}

TEST_F(TweenTest, MovesScalesAndSizes) {
    GameObject *parent = GameObject::create("Parent");
    GameObject *go = GameObject::create("Child", parent);
    parent->transform().setLocalPosition({100, 0, 0});
    Transform &tr = go->transform();
    // Three tweens on one transform, each on a different property, run side by side without
    // replacing each other.
    tween::move(tr, {150, 20, 0}, 1);
    tween::scaleY(tr, 3, 1);
    tween::size(tr, {40, 60}, 1);
    GameObject *other = GameObject::create("Other", parent);
    tween::anchorMin(other->transform(), {0, 0}, 1);
    frames(4);
    EXPECT_NEAR(tr.position().x, 150, 1e-3);
    // The target is a world position; with the parent at x = 100, world 150 is local 50.
    EXPECT_NEAR(tr.localPosition().x, 50, 1e-3);
    EXPECT_EQ(tr.localScale(), Vector3(1, 3, 1));
    EXPECT_EQ(tr.sizeDelta(), Vector2(40, 60));
    EXPECT_EQ(other->transform().anchorMin(), Vector2(0, 0));
}

TEST_F(TweenTest, IntColourAndVectorValues) {
    int n = 0;
    Color c = Color::black();
    Vector2 v{};
    tween::to([&] { return n; }, [&](int x) { n = x; }, 10, 1)->setEase(Ease::Linear);
    tween::to([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0, 0, 0), 1)->setEase(Ease::Linear);
    tween::to([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(4, 8), 1)->setEase(Ease::Linear);
    engine.tick(0.25);
    EXPECT_EQ(n, 3);   // 2.5 rounds away from zero
    // Every channel moves by itself, alpha included: red rises from 0 to 0.25 while alpha falls
    // from 1 to 0.75.
    EXPECT_EQ(c, Color(0.25f, 0, 0, 0.75f));
    EXPECT_EQ(v, Vector2(1, 2));
}

TEST_F(TweenTest, CapacityGrowsWithAWarning) {
    testsupport::LogCapture logs;
    tweens().setCapacity(2, 1);
    for (int i = 0; i < 3; ++i) valueTween(1, 1);
    EXPECT_TRUE(logs.contains("capacity raised"));
    // The third tweener doesn't fit into two places, so the capacity doubles. The warning doesn't
    // stop the tween from being added.
    EXPECT_EQ(tweens().tweenerCapacity(), 4);
    EXPECT_EQ(tweens().activeCount(), 3u);
}

TEST_F(TweenTest, RestartPauseAndGoTo) {
    auto t = valueTween(100, 1);
    // Without this the tween would be killed on completion and couldn't be restarted.
    t->setEase(Ease::Linear).setAutoKill(false);
    frames(4);
    EXPECT_EQ(value, 100);
    EXPECT_TRUE(t->isActive());
    t->restart();
    // The restart writes the starting value at once, before the next frame.
    EXPECT_EQ(value, 0);
    engine.tick(0.25);
    EXPECT_EQ(value, 25);
    t->pause();
    frames(2);
    EXPECT_EQ(value, 25);
    t->goTo(0.75f);
    // goTo also writes at once and works while paused; it takes a time in seconds, so play has
    // 0.25 s left.
    EXPECT_EQ(value, 75);
    t->play();
    engine.tick(0.25);
    EXPECT_EQ(value, 100);
}

TEST_F(TweenTest, AJoinAfterAnIntervalStartsWithTheInterval) {
    float other = 0;
    auto s = tween::sequence();
    s->append(valueTween(10, 1)->setEase(Ease::Linear)).appendInterval(1);
    s->join(tween::to([&] { return other; }, [&](float v) { other = v; }, 4.f, 1)->setEase(Ease::Linear));
    // The join lines up with the interval, the last thing appended, and both run from 1 to 2, so
    // the length doesn't grow.
    EXPECT_FLOAT_EQ(s->duration(), 2);
    // One frame crosses the boundary: the first tween must still land on 10, and the joined one
    // gets the remaining 0.5 s, half of its way to 4.
    engine.tick(1.5);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(other, 2);
}

TEST_F(TweenTest, AThrowingCallbackKillsOnlyItsTween) {
    struct Case {
        const char *name;
        std::function<void(Tween &)> arm;
    };
    // The last case ignores the tween it is given and makes a sequence with nothing but a
    // callback, so there the short tween ends normally.
    const Case cases[] = {
        {"onUpdate throws a std exception", [](Tween &t) { t.onUpdate([] { throw std::runtime_error("boom"); }); }},
        {"onStart throws anything", [](Tween &t) { t.onStart([] { throw 7; }); }},
        {"onComplete throws", [](Tween &t) { t.onComplete([] { throw std::runtime_error("boom"); }); }},
        {"a sequence callback throws",
         [](Tween &) { tween::sequence()->appendCallback([] { throw std::runtime_error("boom"); }); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message from an earlier case can't satisfy the check
        // below.
        testsupport::LogCapture log;
        value = 0;
        // Created before the good tween, so that the failure comes earlier in the same frame and
        // the later one shows whether the update went on.
        auto bad = tween::to([] { return 0.f; }, [](float) {}, 1.f, 0.25f);
        c.arm(*bad);
        auto good = valueTween(100, 1);
        good->setEase(Ease::Linear);
        frames(2);
        EXPECT_TRUE(log.contains("threw"));
        EXPECT_EQ(value, 50);   // the frame's later tweens went on
        frames(3);
        EXPECT_FALSE(bad->isActive());
        EXPECT_EQ(value, 100);
        EXPECT_EQ(tweens().activeCount(), 0u);
        // The library still sweeps and clears.
        auto after = valueTween(5, 1);
        // Not killed on completion, so only the clear can be what removes it.
        after->setAutoKill(false);
        tweens().clear();
        EXPECT_EQ(tweens().activeCount(), 0u);
        frames(1);
        EXPECT_EQ(value, 100);
    }
}

TEST_F(TweenTest, CapacityCountsTweenersAndSequencesWhereverTheyRun) {
    testsupport::LogCapture logs;
    tweens().setCapacity(1000, 500);
    // One two-tween sequence per cell, as many as the capacity says.
    for (int i = 0; i < 500; ++i) tween::sequence()->append(valueTween(1, 1)).append(valueTween(2, 1));
    EXPECT_FALSE(logs.contains("capacity raised"));
    // 500 sequences with two tweens each fill 1000 and 500 places exactly, and tweens inside a
    // sequence still count as tweeners. One more of either kind doubles its own limit.
    EXPECT_EQ(tweens().tweenerCapacity(), 1000);
    EXPECT_EQ(tweens().sequenceCapacity(), 500);
    valueTween(3, 1);
    EXPECT_TRUE(logs.contains("1000 tweeners"));
    EXPECT_EQ(tweens().tweenerCapacity(), 2000);
    tween::sequence();
    EXPECT_EQ(tweens().sequenceCapacity(), 1000);
}
