// The jackpot wheel's wedge choice and stop angle, and the offer cards' texts and gauge, on the
// shipped templates.
#include <climits>
#include <map>
#include <set>

#include "SlotTestFixture.h"
#include "slots/BonusFreeSpin.h"
#include "engine/WallClock.h"
#include "slots/JackpotWheel.h"

namespace {

using namespace Casino::Slots;

// Works on the jackpot panel made from the shipped template, so the numbers expected here depend
// on what that template holds. The tests call winners() before openPanel(), so the panel comes up
// with its winner list in place.
struct JackpotOffers : slottest::SlotFixture {
    JackpotUIHandler *panel = nullptr;
    WheelHandler *wheel = nullptr;

    // The ASSERT macros need a function returning void, and a failure leaves this helper, not the
    // test that called it.
    void openPanel() {
        auto prefab = bundle->load<engine::Prefab>("JackpotPanel");
        ASSERT_TRUE(prefab);
        auto *go = engine::instantiate(*prefab, ui().mainCanvas.get());
        ASSERT_TRUE(go);
        tick();
        panel = go->getComponent<JackpotUIHandler>();
        wheel = panel ? panel->wheel.get() : nullptr;
        ASSERT_TRUE(panel && wheel);
    }
    void winners(std::vector<std::string> tiers) {
        JackpotWinnerInfo w;
        for (auto &t : tiers) {
            JPWinnerInfo one;
            // An empty tier adds a winner without parameters, which stands for a message that
            // names no tier.
            if (!t.empty()) one.message.parameters.push_back(t);
            one.winAmount.amount = 1000;
            w.JPWinnerInfo.push_back(one);
        }
        info().JackpotWinnerInfo = w;
    }
};

// Each named tier has three wedges, five apart, and is matched whatever its letter case. A winner
// without a tier name and a counter past the end of the list both fall back to wedge 0.
TEST_F(JackpotOffers, WedgeChoiceFollowsTheNamedTier) {
    ready();
    winners({"Skyhoard Super Cash", "skyhoard MEGA cash", "Skyhoard Giant Cash", ""});
    openPanel();
    struct Case {
        int winner;
        std::set<int> wedges;
    };
    for (const Case &c : {Case{0, {2, 7, 12}}, Case{1, {1, 6, 11}}, Case{2, {0, 5, 10}}, Case{3, {0}}, Case{9, {0}}}) {
        SCOPED_TRACE(c.winner);
        panel->_wheelSpinCounter = c.winner;
        std::map<int, int> seen;
        // With three equally likely wedges, 300 draws give about 100 each with a standard
        // deviation near 8. The tolerance of 30 is therefore wide enough for chance, yet narrow
        // enough to catch a skewed choice.
        for (int i = 0; i < 300; ++i) ++seen[wheel->GetWinningWedgeId()];
        ASSERT_EQ(seen.size(), c.wedges.size());
        for (auto [wedge, n] : seen) {
            EXPECT_TRUE(c.wedges.count(wedge)) << wedge;
            if (c.wedges.size() == 3) {
                EXPECT_NEAR(n, 100, 30) << "wedge " << wedge << " about a third of the time";
            }
        }
    }
}

// 15 wedges give 24 degrees a wedge; with the template's 12 degrees between ticks wedge 7 stops at
// 85 + 12 - 168 = -71, plus four turns.
TEST_F(JackpotOffers, StopAngleKeepsTheRemaindersSign) {
    ready();
    winners({"Skyhoard Super Cash"});
    openPanel();
    EXPECT_FLOAT_EQ(wheel->_WedgeAngle, 24);
    EXPECT_FLOAT_EQ(wheel->TargetAngle(7), 1369);
    EXPECT_FLOAT_EQ(wheel->TargetAngle(0), 97 + 1440);
    // 97 - 14 * 24 = -239. Folding it into 0..360 first would give 121 and a different stop, so
    // the sign has to survive until the four turns are added.
    EXPECT_FLOAT_EQ(wheel->TargetAngle(14), -239 + 1440);
}

// The gauge is the first number over the second, and a second number of zero or less gives 0
// instead of a division. The expiry is in milliseconds since 1970 and is shown in the offset of
// the pinned clock, which is why 0 reads one o'clock.
TEST_F(JackpotOffers, GaugeAndExpiryTexts) {
    EXPECT_FLOAT_EQ(BonusFreeSpinHander::Gauge(3, 5), 0.6f);
    EXPECT_FLOAT_EQ(BonusFreeSpinHander::Gauge(0, 10), 0.f);
    EXPECT_FLOAT_EQ(BonusFreeSpinHander::Gauge(0, 0), 0.f);
    EXPECT_FLOAT_EQ(BonusFreeSpinHander::Gauge(4, -2), 0.f);
    ASSERT_TRUE(engine::WallClock::get().fix(*engine::WallClock::parse("2026-03-14T15:09:26+01:00")));
    EXPECT_EQ(BonusFreeSpinHander::ExpiryText(0), "Thu Jan 01 1970 01:00:00");
    EXPECT_EQ(BonusFreeSpinHander::ExpiryText(1767225600000), "Thu Jan 01 2026 01:00:00");
    // One millisecond before the epoch must round down to the previous second; rounding toward
    // zero would show 01:00:00.
    EXPECT_EQ(BonusFreeSpinHander::ExpiryText(-1), "Thu Jan 01 1970 00:59:59");
    // This is the last second of the year 9999 in UTC. The clock's extra hour carries it into the
    // year 10000, which gives an empty text, as do the two ends of the 64-bit range.
    EXPECT_EQ(BonusFreeSpinHander::ExpiryText(253402300799000LL), "");
    EXPECT_EQ(BonusFreeSpinHander::ExpiryText(INT64_MIN), "");
    EXPECT_EQ(BonusFreeSpinHander::ExpiryText(INT64_MAX), "");
    // Both placeholders must be replaced, not just the first.
    EXPECT_EQ(BonusFreeSpinManager::StringUpdator("{bonusesAvailable} of {bonusesAvailable}", 12), "12 of 12");
}

// A card whose index is outside the offer list takes nothing and sends nothing.
TEST_F(JackpotOffers, StaleCardDoesNothing) {
    ready();
    auto prefab = bundle->load<engine::Prefab>("BonusFreeSpinCard");
    ASSERT_TRUE(prefab);
    auto *card = engine::instantiate(*prefab, ui().mainCanvas.get())->getComponent<BonusFreeSpinHander>();
    ASSERT_TRUE(card);
    bool closed = false;
    // The callback records whether the card asked to be closed, so a click that is ignored can be
    // told from one that does its work.
    card->SetBonusInfo(2, bonusSpins{}, [&] { closed = true; });
    card->UseNow->onClick.invoke();
    EXPECT_FALSE(closed);
    EXPECT_FALSE(globals().IsDoingBonusFreeSpin);
    EXPECT_EQ(globals().BonusFreeSpinId, -1);
    EXPECT_TRUE(take().empty());
}

} // namespace
