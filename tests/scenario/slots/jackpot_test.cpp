// The progressive jackpot wheel through the C API on the shipped titles: the panel at the round's
// end, one wheel spin per winner landing on the named tier, the celebration's timing and the close.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "services/SoundManager.h"
#include "slots/JackpotWheel.h"
#include "slots/SlotGlobals.h"
#include "support/GameHarness.h"

namespace {

using Casino::Slots::WheelHandler;

// Each test starts from a loaded title whose jackpot pools have arrived. spin() plays a round with
// a stored reply, run() passes time while noting sounds, and the small lookups read the panel by
// path. The cues in heard pile up over a whole test and aren't cleared, so a check for a cue
// covers all frames run() has played so far.
struct SlotJackpot : ::testing::Test {
    std::unique_ptr<GameHarness> g;
    std::string root = "zudyakrage(Clone)";
    std::set<std::string> heard;

    void SetUp() override {
        g = std::make_unique<GameHarness>("zudyakrage");
        ASSERT_TRUE(g->road());
        ASSERT_TRUE(g->reply("reelset"));
        ASSERT_TRUE(g->reply("jackpot_pools"));
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.2);
        g->take();
    }
    std::string panel() const { return root + "/JackpotPanel(Clone)"; }
    bool open() const {
        auto *p = engine::GameObject::findByName(panel());
        return p && p->activeInHierarchy();
    }
    WheelHandler *wheel() const {
        auto *w = engine::GameObject::findByName(panel() + "/Wheel");
        return w ? w->getComponent<WheelHandler>() : nullptr;
    }
    float wheelAngle() const {
        auto *c = engine::GameObject::findByName(panel() + "/Wheel/Circle");
        // NAN stands for a missing wheel. Comparisons with it are false, so landedWedge() gives -1
        // and the check on the number of turns fails, where a plain 0 could pass for a real angle.
        return c ? c->transform().localEulerAngles().z : NAN;
    }
    bool buttonOn() const {
        auto *b = engine::GameObject::findByName(panel() + "/SpinButton");
        auto *button = b ? b->getComponent<engine::ui::Button>() : nullptr;
        return button && button->interactable;
    }
    std::string textAt(const std::string &path) { return g->text(path).value_or("<none>"); }
    // Frames, noting every cue that sounds.
    void run(double seconds) {
        // Adding 1/60 again and again can end a hair below the target, which would cost one frame
        // too many; the small margin prevents that. Frames are ticked singly because a cue that
        // starts and ends inside a longer run would go unnoticed.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            g->h.tick(1.0 / 60);
            if (auto *sm = SoundManager::Instance())
                for (auto &s : sm->liveSounds()) heard.insert(s->Name);
        }
    }
    void spin(const std::string &reply) {
        ASSERT_TRUE(g->tap("spin"));
        g->run(0.2);
        ASSERT_TRUE(g->reply(reply));
    }
    // The wedge the wheel stands on, by its stop angle; -1 when it stands on none.
    int landedWedge() const {
        auto *w = wheel();
        for (int a = 0; w && a < 15; ++a)
            if (std::fabs(wheelAngle() + w->TargetAngle(a)) < 0.01f) return a;
        return -1;
    }
};

TEST_F(SlotJackpot, TwoWinnersTwoPressesThenTheClose) {
    spin("spin_jackpot_2");
    run(5);
    ASSERT_TRUE(open()) << "the panel opens at the round's end";
    EXPECT_EQ(textAt(panel() + "/Counter"), "0/2");
    // The pools, with the won tiers showing their wins, matched by name exactly.
    EXPECT_EQ(textAt(panel() + "/Tiers/Tier0/Amount"), "$5,012.34");
    // Tiers 1 and 2 are the won ones and show their wins, which add up to the $6,500.00 of the
    // closing message.
    EXPECT_EQ(textAt(panel() + "/Tiers/Tier1/Amount"), "$4,000.00");
    EXPECT_EQ(textAt(panel() + "/Tiers/Tier2/Amount"), "$2,500.00");
    EXPECT_EQ(textAt(panel() + "/Tiers/Tier4/Amount"), "$1,012.34");
    g->take();

    struct Press {
        std::set<int> wedges;
        float duration;
        const char *counter;
    };
    // The five tiers repeat around 15 wedges, so tier 2 lies on 2, 7 and 12 and tier 1 on 1, 6 and
    // 11. Any of a tier's three wedges is a correct landing.
    for (const Press &press : {Press{{2, 7, 12}, 2.0f, "1/2"}, Press{{1, 6, 11}, 2.5f, "2/2"}}) {
        SCOPED_TRACE(press.counter);
        ASSERT_TRUE(buttonOn());
        ASSERT_TRUE(g->tap("jackpotSpin"));
        EXPECT_EQ(textAt(panel() + "/Counter"), press.counter);
        EXPECT_FALSE(buttonOn());
        run(8.1);
        int wedge = landedWedge();
        EXPECT_TRUE(press.wedges.count(wedge)) << "landed on wedge " << wedge << " at " << wheelAngle();
        EXPECT_LT(wheelAngle(), -1080.f) << "four turns and more";
        if (std::string(press.counter) == "1/2") {
            // With a duration of 2 s the button is due at 8 + 3 + 2 = 13 s. The checks fall at 8.1
            // + 4.6 = 12.7 s, when it must still be off, and at 13.2 s, when it must be on. The
            // second press is timed alike around 13.5 s, where the panel closes.
            run(3 + press.duration - 0.4);
            EXPECT_FALSE(buttonOn());
            EXPECT_TRUE(engine::GameObject::findByName(root + "/JackpotCelebration(Clone)"));
            run(0.5);
            EXPECT_TRUE(buttonOn()) << "back after 8 + 3 + Duration seconds";
            EXPECT_FALSE(engine::GameObject::findByName(root + "/JackpotCelebration(Clone)"));
            EXPECT_TRUE(g->take().empty());
        } else {
            run(3 + press.duration - 0.4);
            EXPECT_TRUE(open());
            run(0.5);
        }
    }
    EXPECT_FALSE(open());
    auto sent = g->take();
    // Exactly one balance update is sent, after the last winner; between the two presses nothing
    // goes out.
    EXPECT_EQ(sent, std::vector<std::string>{R"({"type":"updateAppBalance","args":{"gameName":"zudyakrage","status":true}})"});
    EXPECT_EQ(textAt(root + "/Message"), "You have won $6,500.00");
    EXPECT_FALSE(Casino::Slots::SlotGlobals::Instance()->IsDoingJackpot);
    for (const char *cue : {"IntroJackpot", "spinButtonJP", "JP_WheelRotation", "slowDown", "JP_WheelTick1",
                            "JP_WheelTick2", "JP_WheelTick3", "JP_WheelEnd", "JP_HighlightSuper", "JP_HighlightMega",
                            "starAnimJp"})
        EXPECT_TRUE(heard.count(cue)) << cue;
    EXPECT_FALSE(heard.count("JP_Celebration_Colossal")) << "only a Colossal win plays it";
    // The machine is ready again.
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_FALSE(GameHarness::requests(g->take()).empty());
}

TEST_F(SlotJackpot, ManualWinOpensThePanelAfterTheFirstPassOfTheLines) {
    spin("spin_jackpot_win");
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 30 && !open(); ++i) {
        g->h.tick(1.0 / 60);
        std::string m = textAt(root + "/Message");
        // A message stays up for many frames, so it is noted just when it differs from the last
        // one. A line shown again in a second pass would still be added, which is how the exact
        // list below proves that the panel came after one pass.
        if (shown.empty() || shown.back() != m) shown.push_back(m);
    }
    ASSERT_TRUE(open());
    std::vector<std::string> lines;
    for (auto &m : shown)
        if (m.rfind("Line ", 0) == 0) lines.push_back(m);
    EXPECT_EQ(lines, (std::vector<std::string>{"Line 1 wins $1.00", "Line 2 wins $0.60", "Line 3 wins $0.40"}));
}

TEST_F(SlotJackpot, AutoSpinAfterTheCloseStopsOrGoesOn) {
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        auto *globals = Casino::Slots::SlotGlobals::Instance();
        spin("spin_jackpot_1");
        // The flags are set once the reply is in, so the round under way ends as an auto spin.
        // With a count of 1 the series stops after the wheel closes; with 3 the next spin request
        // goes out without a tap.
        globals->IsAutoSpinning = true;
        globals->autoSpinCount = count;
        run(5);
        g->take();
        ASSERT_TRUE(open());
        ASSERT_TRUE(g->tap("jackpotSpin"));
        run(8 + 3 + 2 + 0.5);
        ASSERT_FALSE(open());
        auto requests = GameHarness::requests(g->take());
        if (count < 2) {
            EXPECT_TRUE(requests.empty());
            EXPECT_FALSE(globals->IsAutoSpinning);
        } else {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0]["args"]["messageType"], "NewSpinRequest");
            ASSERT_TRUE(g->reply("spin_lose"));
            // Turned off before the round plays out, or its end could start another spin and leave
            // requests behind.
            globals->IsAutoSpinning = false;
            run(6);
            g->take();
        }
    }
}

TEST_F(SlotJackpot, RepliesWithoutAReadableWinnerOpenNoWheel) {
    for (const char *reply : {"spin_jackpot_empty", "spin_jackpot_no_message", "spin_jackpot_bad_lp"}) {
        SCOPED_TRACE(reply);
        spin(reply);
        run(5);
        EXPECT_FALSE(open());
        ASSERT_TRUE(g->tap("spin")) << "the machine is ready";
        EXPECT_FALSE(GameHarness::requests(g->take()).empty());
        // The ready check has started a real round, so it is answered and played to its end before
        // the next case taps spin.
        ASSERT_TRUE(g->reply("spin_lose"));
        run(5);
    }
}

// An unknown tier lands on a Colossal wedge and celebrates it with the winner's amount; the tier
// texts keep their pools, and pool messages while the panel is open change nothing.
TEST_F(SlotJackpot, UnknownTierLandsOnColossal) {
    spin("spin_jackpot_unknown");
    run(5);
    ASSERT_TRUE(open());
    EXPECT_EQ(textAt(panel() + "/Tiers/Tier0/Amount"), "$5,012.34");
    // Sends a pool of 1 for the very tier that is on show. The last check finds $5,012.34 still
    // there, so an open panel ignores pool updates.
    g->send(nlohmann::ordered_json::parse(
        R"({"type":"message","args":{"messageType":"Jackpot","data":{"jpPoolInfos":[{"jackpotName":"Skyhoard Colossal Cash","poolAmount":1}]}}})"));
    ASSERT_TRUE(g->tap("jackpotSpin"));
    run(8.1);
    // Wedges 0, 5 and 10 belong to tier 0, the one that a name without a match falls back to.
    EXPECT_TRUE((std::set<int>{0, 5, 10}).count(landedWedge()));
    // Together with the 8.1 s before, this reaches 11.3 s, just past the 8 s turn and the 3 s
    // after it, when the celebration is on screen and can be read.
    run(3.2);
    EXPECT_EQ(textAt(root + "/JackpotCelebration(Clone)/Amount"), "$900.00");
    EXPECT_TRUE(engine::GameObject::findByName(root + "/JackpotCelebration(Clone)/Coins")->activeSelf());
    EXPECT_TRUE(heard.count("JP_Celebration_Colossal"));
    EXPECT_EQ(textAt(panel() + "/Tiers/Tier0/Amount"), "$5,012.34");
}

} // namespace
