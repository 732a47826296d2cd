// The frame's clock, its delayed calls, its guards and event subscriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
struct FrameTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
};
struct Plain : Component {};
} // namespace

TEST_F(FrameTest, TickRefusesABrokenFrameLength) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double dt : {nan, inf, -inf, -0.5, 1e300}) {
        SCOPED_TRACE(dt);
        testsupport::LogCapture log;
        engine.tick(0.5);
        double before = Time::time();
        double unscaledBefore = Time::unscaledTime();
        int posted = 0;
        engine.post([&] { ++posted; });
        engine.tick(dt);
        EXPECT_EQ(posted, 1);   // the frame still runs
        EXPECT_EQ(Time::time(), before);
        EXPECT_EQ(Time::unscaledTime(), unscaledBefore);
        EXPECT_EQ(Time::deltaTime(), 0.f);
        EXPECT_TRUE(log.contains("frame length"));
        engine.tick(0.125);
        EXPECT_FLOAT_EQ(Time::time(), static_cast<float>(before + 0.125));
    }
}

TEST_F(FrameTest, RepeatingCallsCatchUpWithShortRates) {
    auto *c = GameObject::create("A")->addComponent<Plain>();
    int fired = 0;
    c->invokeRepeating("fast", 0.f, 0.01f, [&] { ++fired; });
    for (int i = 0; i < 10; ++i) engine.tick(0.05);
    // 0.5 s at one call per 0.01 s, the first at 0
    EXPECT_NEAR(fired, 51, 1);

    // A rate far below the frame is bounded per frame and does not fall further behind.
    int tiny = 0;
    c->invokeRepeating("tiny", 0.f, 1e-7f, [&] { ++tiny; });
    engine.tick(0.05);
    int first = tiny;
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 10000);
    engine.tick(0.05);
    EXPECT_EQ(tiny, 2 * first);
    c->cancelInvoke("tiny");

    // A call that cancels itself stops at once, even while catching up.
    int once = 0;
    c->invokeRepeating("self", 0.f, 0.001f, [&] {
        ++once;
        c->cancelInvoke("self");
    });
    engine.tick(0.05);
    EXPECT_EQ(once, 1);
}

TEST_F(FrameTest, HooksAndPostedWorkThatThrowAnythingAreLogged) {
    testsupport::LogCapture log;
    int after = 0;
    engine.addFrameHook(FramePhase::EarlyUpdate, [] { throw 42; });
    engine.addFrameHook(FramePhase::EarlyUpdate, [&] { ++after; });
    engine.post([] { throw "text"; });
    engine.post([&] { ++after; });
    engine.tick(0.016);
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(log.contains("frame hook threw"));
    EXPECT_TRUE(log.contains("posted work threw"));
}

TEST_F(FrameTest, SubscriptionAndEventEndInEitherOrder) {
    int calls = 0;
    {
        // The event goes first: ending the subscription afterwards does nothing.
        auto ev = std::make_unique<Event<int>>();
        Subscription sub(*ev, [&](int) { ++calls; });
        ev->raise(1);
        ev.reset();
        EXPECT_FALSE(sub.active());
        sub.reset();
    }
    {
        // The subscription goes first: the handler is no longer called.
        Event<int> ev;
        {
            Subscription sub(ev, [&](int) { ++calls; });
        }
        ev.raise(2);
        EXPECT_EQ(ev.count(), 0u);
    }
    {
        // A moved event keeps its subscribers.
        Event<int> ev;
        Subscription sub(ev, [&](int) { ++calls; });
        Event<int> moved = std::move(ev);
        moved.raise(3);
        sub.reset();
        EXPECT_EQ(moved.count(), 0u);
    }
    EXPECT_EQ(calls, 2);
}
