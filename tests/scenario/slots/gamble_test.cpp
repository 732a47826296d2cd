// The video slots' gamble through the C API on the shipped title: the gamble switch, the choice panel
// and its automatic collect, the card gamble, the ladder gamble, closing replies and resumed gambles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "bridge/stdio/ScriptedPlay.h"
#include "services/SoundManager.h"
#include "support/GameHarness.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kRoot = "zudyakrage(Clone)";
const std::string kChoice = kRoot + "/GamblePanel";
const std::string kCard = kRoot + "/CardGamble(Clone)";
const std::string kLadder = kRoot + "/LadderGamble(Clone)";

// The tests compare whole texts, so the key order and spacing here are part of what is checked.
// Amounts are in cents: the $5.00 win goes out as 500. In the calls below, card 0 is no guess, 1
// red and 2 black; type 1 is the card gamble and 3 the ladder; collect 0 plays on, 1 collects and
// 2 collects half.
std::string request(int card, long long amount, int type, int collect, int round) {
    return R"({"type":"message","args":{"messageType":"GambleRequest","data":{"selectedCard":)" + std::to_string(card) +
           R"(,"gambleAmount":)" + std::to_string(amount) + R"(,"gambleType":)" + std::to_string(type) +
           R"(,"collectType":)" + std::to_string(collect) + R"(,"gambleRound":)" + std::to_string(round) +
           R"(,"isAutoSpin":false}}})";
}
const std::string kUpdateBalance = R"({"type":"updateAppBalance","args":{"gameName":"zudyakrage","status":true}})";

// Scripts one game by hand: a tap makes the game send a request, requests() takes it for
// comparison, reply() feeds a stored answer and run() lets frames pass. The openers build on one
// another, open(), then winToChoice(), then openCard() or openLadder(), and must be called in that
// order. They return void because ASSERT leaves just the helper it stands in, so after a failed
// opener the test body still goes on.
struct SlotGamble : ::testing::Test {
    std::unique_ptr<GameHarness> g;

    engine::GameObject *at(const std::string &path) const { return engine::GameObject::findByName(path); }
    bool shown(const std::string &path) const {
        auto *o = at(path);
        return o && o->activeInHierarchy();
    }
    // A button counts as on when it is both visible and interactable, so a false result can mean
    // hidden, locked or absent. Tests that wait for on() are waiting for the moment the screen
    // takes taps, which comes later than the moment it appears.
    bool on(const std::string &path) const {
        auto *o = at(path);
        auto *b = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return b && o->activeInHierarchy() && b->interactable;
    }
    std::string textAt(const std::string &path) { return g->text(path).value_or("<none>"); }
    std::string balance() { return textAt(kRoot + "/HUD/Balance"); }
    // The texts of type "message" among those sent since the last take.
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (auto &t : g->take())
            if (GameHarness::typeOf(t) == "message") out.push_back(t);
        return out;
    }
    bool sent(const std::vector<std::string> &texts, const std::string &text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool logged(const std::string &part) const {
        for (auto &l : g->h.logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Looks just at the sounds alive at this moment, so a short cue can be missed between two
    // calls. Poll it through runUntil when the exact frame of the cue isn't known.
    bool heard(const std::string &cue) const {
        if (auto *sm = SoundManager::Instance())
            for (auto &s : sm->liveSounds())
                if (s->Name == cue) return true;
        return false;
    }
    // Frames until the condition holds; false after `seconds`.
    bool runUntil(const std::function<bool()> &done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            g->run(1.0 / 60);
        }
        return done();
    }

    // The title loaded and ready; the gamble switch turned on through the settings menu.
    void open(bool gambleOn = true) {
        // Assigning the new harness alone would not do: make_unique would build it while the old
        // one still lived, and two modules would overlap for a moment. The explicit reset lets a
        // test call open() repeatedly in a loop.
        g.reset();   // one module at a time holds the data folder
        g = std::make_unique<GameHarness>("zudyakrage");
        ASSERT_TRUE(g->road());
        g->h.send(R"({"type":"slidersWindowOpen","args":{}})");
        ASSERT_TRUE(g->reply("reelset"));
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.3);
        if (gambleOn) {
            for (const char *control : {"menu", "tab:settings", "setting:gamble", "menuClose"}) {
                ASSERT_TRUE(g->tap(control));
                // Each control gets 0.8 s of frames before the next tap, since the next one sits
                // on a panel that the previous tap brings up.
                g->run(0.8);
            }
        }
        // Drops what loading and the settings menu sent, so the first requests() of a test holds
        // just what its own taps caused.
        g->take();
    }
    // A winning spin that offers the gamble, up to the choice panel.
    void winToChoice() {
        ASSERT_TRUE(g->tap("spin"));
        auto spin = requests();
        ASSERT_EQ(spin.size(), 1u);
        // The spin request itself carries the state of the switch. This proves that the settings
        // taps in open() took effect; with open(false) the same field reads "False".
        ASSERT_NE(spin[0].find(R"("GM":"True")"), std::string::npos) << spin[0];
        ASSERT_TRUE(g->reply("spin_gamble_win"));
        ASSERT_TRUE(runUntil([&] { return shown(kChoice); }, 10)) << "no choice panel";
        EXPECT_TRUE(on(kChoice + "/Card") && on(kChoice + "/Ladder") && on(kChoice + "/Collect"));
        EXPECT_FALSE(shown(kRoot + "/ButtonsPanel"));
        g->take();
    }
    void openCard() {
        winToChoice();
        ASSERT_TRUE(g->tap("gamble:card"));
        // Choosing a gamble already sends a request: the whole win of 500 with no card, at round
        // 0. The first real guess is round 1. The ladder opens the same way with type 3.
        EXPECT_EQ(requests(), std::vector<std::string>{request(0, 500, 1, 0, 0)});
        ASSERT_TRUE(g->reply("card_open"));
        g->run(0.1);
        ASSERT_TRUE(at(kCard));
        // The screen exists before its cards can be tapped. Returning on the first frame they can
        // also gives the idle tests a known start for their ten seconds.
        ASSERT_TRUE(runUntil([&] { return on(kCard + "/RedCard"); }, 3)) << "the cards never took taps";
        g->take();
    }
    void openLadder() {
        winToChoice();
        ASSERT_TRUE(g->tap("gamble:ladder"));
        EXPECT_EQ(requests(), std::vector<std::string>{request(0, 500, 3, 0, 0)});
        ASSERT_TRUE(g->reply("ladder_open"));
        g->run(0.1);
        ASSERT_TRUE(at(kLadder));
        ASSERT_TRUE(runUntil([&] { return on(kLadder + "/Buttons/Gamble"); }, 3)) << "the ladder never took taps";
        g->take();
    }
    // The game is back at the machine: no gamble screen, reels and spin buttons shown and on.
    void expectBackAtTheMachine() {
        // The two gamble screens must not be found at all, while the choice panel and the card
        // buttons need only be out of sight.
        EXPECT_FALSE(at(kCard));
        EXPECT_FALSE(at(kLadder));
        EXPECT_FALSE(shown(kChoice));
        EXPECT_FALSE(shown(kRoot + "/CardGambleButtons"));
        EXPECT_TRUE(shown(kRoot + "/Machine"));
        EXPECT_TRUE(on(kRoot + "/ButtonsPanel/SpinButton"));
    }
};

TEST_F(SlotGamble, SwitchOffOffersNothingAndDropsGambleReplies) {
    open(false);
    ASSERT_TRUE(g->tap("spin"));
    auto spin = requests();
    ASSERT_EQ(spin.size(), 1u);
    EXPECT_NE(spin[0].find(R"("GM":"False")"), std::string::npos);
    ASSERT_TRUE(g->reply("spin_gamble_win"));
    // 600 frames are 10 s, the same time winToChoice() allows for the panel, so its absence here
    // isn't just a matter of looking too early. The loop stops early if the panel does appear.
    for (int i = 0; i < 600 && !shown(kChoice); ++i) g->run(1.0 / 60);
    EXPECT_FALSE(shown(kChoice));
    ASSERT_TRUE(g->reply("card_open"));
    g->run(0.5);
    EXPECT_FALSE(at(kCard));
    EXPECT_TRUE(logged("GambleResponse that no request asked for"));
    EXPECT_TRUE(requests().empty());
}

// Left alone for 5 s the choice panel collects the spin's win; the reply's GameOver ends the round.
TEST_F(SlotGamble, ChoicePanelCollectsAfterFiveSeconds) {
    open();
    winToChoice();
    // Both sides of the limit are checked: nothing has gone out after 4.9 s, and the collect is
    // there after 5.1 s. It carries gamble type 1 and round 0 although no gamble was chosen.
    g->run(4.9);
    EXPECT_TRUE(requests().empty());
    g->run(0.2);
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, 500, 1, 1, 0)});
    ASSERT_TRUE(g->reply("gamble_collect"));
    g->run(1.0);
    EXPECT_TRUE(sent(g->h.out, kUpdateBalance));
    // The balance started at $100.00; less the $0.50 bet and plus the $5.00 win that makes
    // $104.50. A lost gamble leaves $99.50 in the tests below.
    EXPECT_EQ(balance(), "$104.50");
    expectBackAtTheMachine();
    // The next round plays as usual.
    g->take();
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(SlotGamble, CardGambleGuessesHalfCollectAndALoss) {
    open();
    openCard();
    EXPECT_FALSE(shown(kRoot + "/Machine"));
    EXPECT_TRUE(shown(kRoot + "/CardGambleButtons"));
    EXPECT_EQ(textAt(kCard + "/InfoPanel/Amount/Value"), "$5.00");
    EXPECT_EQ(textAt(kCard + "/InfoPanel/Win/Value"), "$10.00");
    EXPECT_EQ(textAt(kCard + "/InfoPanel/Limit/Value"), "$140.00");
    // The flip cue starts shortly after the screen opens and heard() sees just live sounds, so it
    // is polled frame by frame.
    EXPECT_TRUE(runUntil([&] { return heard("cardFlipSound"); }, 0.5));

    ASSERT_TRUE(g->tap("card:red"));
    EXPECT_EQ(requests(), std::vector<std::string>{request(1, 500, 1, 0, 1)});
    EXPECT_FALSE(on(kCard + "/RedCard")) << "no second guess while one waits";
    ASSERT_TRUE(g->reply("card_win"));
    EXPECT_TRUE(runUntil([&] { return shown(kCard + "/InfoPanel/Win/Sparkle"); }, 1.5));
    ASSERT_TRUE(runUntil([&] { return on(kCard + "/RedCard"); }, 3));
    g->run(0.2);   // the amounts' count ends with the sparkle
    EXPECT_TRUE(shown(kCard + "/StripView/Strip/Card0"));
    EXPECT_TRUE(shown(kCard + "/PreviousCards"));
    EXPECT_EQ(textAt(kCard + "/InfoPanel/Amount/Value"), "$10.00");
    EXPECT_EQ(textAt(kRoot + "/HUD/Win"), "$10.00");

    ASSERT_TRUE(g->tap("card:half"));
    // The half collect names the full $10.00 at stake, not the half, and takes a round of its own:
    // the guess was round 1, this is round 2 and the next guess is round 3. That guess stakes the
    // remaining 500.
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, 1000, 1, 2, 2)});
    ASSERT_TRUE(g->reply("card_half"));
    ASSERT_TRUE(runUntil([&] { return on(kCard + "/BlackCard"); }, 2));
    EXPECT_TRUE(at(kCard));

    ASSERT_TRUE(g->tap("card:black"));
    EXPECT_EQ(requests(), std::vector<std::string>{request(2, 500, 1, 0, 3)});
    ASSERT_TRUE(g->reply("card_loss"));
    ASSERT_TRUE(runUntil([&] { return !at(kCard); }, 5)) << "the card screen stayed";
    g->run(0.8);
    EXPECT_TRUE(sent(g->h.out, kUpdateBalance));
    // The same reply shows $99.50 in the closing cases below, where no half was collected first.
    // The figure thus follows the reply and isn't a sum of the steps played here.
    EXPECT_EQ(balance(), "$99.50");
    expectBackAtTheMachine();
}

// Ten idle seconds with the buttons on send a collect; with a guess waiting nothing is sent.
TEST_F(SlotGamble, CardIdleCollectOnlyWhileItsButtonsAreOn) {
    open();
    openCard();
    // The count starts when the cards take taps, where openCard() returns. Nothing is sent at 9.5
    // s and one collect at 10.5 s; the 12 s after it would be long enough for a second if the
    // timer started again while the reply is awaited.
    g->run(9.5);
    EXPECT_TRUE(requests().empty());
    g->run(1.0);
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, 500, 1, 1, 0)});
    g->run(12);
    EXPECT_TRUE(requests().empty()) << "one collect only";
    ASSERT_TRUE(g->reply("gamble_collect"));
    ASSERT_TRUE(runUntil([&] { return !at(kCard); }, 3));
    g->run(0.8);
    EXPECT_EQ(balance(), "$104.50");
    expectBackAtTheMachine();

    g->take();
    winToChoice();
    ASSERT_TRUE(g->tap("gamble:card"));
    ASSERT_TRUE(g->reply("card_open"));
    ASSERT_TRUE(runUntil([&] { return on(kCard + "/RedCard"); }, 3));
    ASSERT_TRUE(g->tap("card:red"));
    // Throws away the guess's own request, so the 15 s that follow, well past the ten-second
    // limit, must add nothing at all.
    g->take();
    g->run(15);
    EXPECT_TRUE(requests().empty());
}

// Every closing reply takes the screen away and gives the reels back; the cap plays the sparkle.
TEST_F(SlotGamble, CardClosingRepliesAlwaysEndTheScreen) {
    struct Case {
        const char *action;
        const char *reply;
        const char *balance;
        const char *win;
        bool sparkle;
    };
    // The cap pays $140.00 on top of $99.50, giving $239.50. A loss clears the win field to $0.00,
    // while the last two replies leave it at the spin's $5.00 and the balance at $99.50. Each case
    // reloads the title, so no amount carries over from the one before.
    for (const Case c : {Case{"card:red", "card_cap", "$239.50", "$140.00", true},
                         Case{"card:red", "card_loss", "$99.50", "$0.00", false},
                         Case{"card:collect", "gamble_close_bare", "$99.50", "$5.00", false},
                         Case{"card:red", "gamble_no_response", "$99.50", "$5.00", false}}) {
        SCOPED_TRACE(c.reply);
        open();
        openCard();
        ASSERT_TRUE(g->tap(c.action));
        ASSERT_TRUE(g->reply(c.reply));
        bool sparkled = false;
        ASSERT_TRUE(runUntil([&] {
            // Once seen, the sparkle stays noted, because it goes away together with the screen
            // and could not be looked up after the wait.
            sparkled = sparkled || shown(kCard + "/InfoPanel/Win/Sparkle");
            return !at(kCard);
        }, 5)) << "the card screen stayed";
        g->run(0.8);
        EXPECT_EQ(sparkled, c.sparkle);
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(textAt(kRoot + "/HUD/Win"), c.win);
        expectBackAtTheMachine();
    }
}

// More drawn cards than the strip holds: the latest show, the next draw recycles the oldest.
TEST_F(SlotGamble, CardStripKeepsTheLatestCardsOfALongGamble) {
    open();
    winToChoice();
    ASSERT_TRUE(g->tap("gamble:card"));
    ASSERT_TRUE(g->reply("card_many_previous"));
    ASSERT_TRUE(runUntil([&] { return on(kCard + "/RedCard"); }, 3));
    EXPECT_TRUE(logged("12 previous cards for a strip of 8"));
    int visible = 0;
    for (int i = 0; i < 8; ++i) {
        auto *o = at(kCard + "/StripView/Strip/Card" + std::to_string(i));
        auto *image = o ? o->getComponent<engine::ui::Image>() : nullptr;
        // An active card object can still be transparent, so its alpha counts too. Of the strip's
        // eight objects seven are to be seen, although twelve cards were drawn.
        visible += image && o->activeInHierarchy() && image->alpha() > 0.5f;
    }
    EXPECT_EQ(visible, 7);
    ASSERT_TRUE(g->tap("card:red"));
    ASSERT_TRUE(g->reply("card_win"));
    ASSERT_TRUE(runUntil([&] { return on(kCard + "/RedCard"); }, 3));
    EXPECT_TRUE(at(kCard));
}

TEST_F(SlotGamble, LadderGambleMysteryAndZero) {
    open();
    openLadder();
    EXPECT_EQ(textAt(kLadder + "/Ladder/Rung6/Amount"), "MYSTERY");
    EXPECT_EQ(textAt(kLadder + "/Ladder/Rung7/Amount"), "$10.00");
    EXPECT_EQ(textAt(kLadder + "/Ladder/Rung14/Amount"), "$100.00");
    EXPECT_FALSE(shown(kRoot + "/Machine"));
    EXPECT_TRUE(heard("LadderGamble"));
    // The win and loss rungs light in turn, the held rung stays lit.
    std::set<bool> winGlow, lossGlow;
    // Half a second of frames is sampled. A set of two values means the glow was seen both on and
    // off, so rungs 7 and 4 blink, while rung 5, which holds the $5.00, must be lit in each frame.
    for (int i = 0; i < 30; ++i) {
        g->run(1.0 / 60);
        winGlow.insert(shown(kLadder + "/Ladder/Rung7/Glow"));
        lossGlow.insert(shown(kLadder + "/Ladder/Rung4/Glow"));
        EXPECT_TRUE(shown(kLadder + "/Ladder/Rung5/Glow"));
    }
    EXPECT_EQ(winGlow.size(), 2u);
    EXPECT_EQ(lossGlow.size(), 2u);

    ASSERT_TRUE(g->tap("ladder:gamble"));
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, 500, 3, 0, 1)});
    g->run(12);
    EXPECT_TRUE(requests().empty()) << "no idle collect while the gamble waits";
    ASSERT_TRUE(g->reply("ladder_mystery"));
    g->run(1.0);
    EXPECT_TRUE(on(kLadder + "/Buttons/Gamble"));
    // A mystery step has no amount to take yet, so of the three buttons Gamble alone stays on.
    EXPECT_FALSE(on(kLadder + "/Buttons/Collect"));
    EXPECT_FALSE(on(kLadder + "/Buttons/Half"));
    std::set<std::string> chased;
    for (int i = 0; i < 40; ++i) {
        g->run(1.0 / 60);
        for (int r : {7, 9, 11, 13})
            if (shown(kLadder + "/Ladder/Rung" + std::to_string(r) + "/Glow")) chased.insert(std::to_string(r));
    }
    // The light runs over rungs 7, 9, 11 and 13. A set ignores repeats, so four entries mean that
    // each of them was lit at least once within the 40 frames.
    EXPECT_EQ(chased.size(), 4u);
    g->run(11);
    EXPECT_TRUE(requests().empty()) << "no idle collect in a mystery step";

    ASSERT_TRUE(g->tap("ladder:gamble"));
    // In a mystery step the stake goes out as -1 in place of an amount, and the round is still 1.
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, -1, 3, 0, 1)});
    ASSERT_TRUE(g->reply("ladder_zero"));
    // The move (1 s), 0.5 s, then the 1 s slide.
    g->run(2.3);
    EXPECT_TRUE(at(kLadder));
    ASSERT_TRUE(runUntil([&] { return !at(kLadder); }, 1.0));
    g->run(0.8);
    EXPECT_EQ(balance(), "$99.50");
    expectBackAtTheMachine();
}

TEST_F(SlotGamble, LadderIdleCollectAndHalfCollect) {
    open();
    openLadder();
    ASSERT_TRUE(g->tap("ladder:half"));
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, 500, 3, 2, 0)});
    ASSERT_TRUE(g->reply("ladder_up"));
    ASSERT_TRUE(runUntil([&] { return on(kLadder + "/Buttons/Collect"); }, 3));
    g->take();
    g->run(10.5);
    // After the step up, the idle collect asks for the new 1000. On the ladder both half and full
    // collect go out with round 0, whereas a gamble goes out with round 1. The $10.00 on top of
    // $99.50 gives the $109.50 below.
    EXPECT_EQ(requests(), std::vector<std::string>{request(0, 1000, 3, 1, 0)});
    ASSERT_TRUE(g->reply("ladder_collect"));
    ASSERT_TRUE(runUntil([&] { return !at(kLadder); }, 2));
    g->run(0.8);
    EXPECT_EQ(balance(), "$109.50");
    EXPECT_EQ(textAt(kRoot + "/HUD/Win"), "$10.00");
    expectBackAtTheMachine();
}

TEST_F(SlotGamble, LadderRepliesThatDoNotFit) {
    open();
    openLadder();
    ASSERT_TRUE(g->tap("ladder:gamble"));
    ASSERT_TRUE(g->reply("ladder_bad_indexes"));
    g->run(2);
    // The rungs run from 0 to 14, so neither -5 nor 99 names one. The game logs them and keeps the
    // screen open without lighting a rung that isn't there.
    EXPECT_TRUE(logged("ladder loss index -5 is outside the 15 rungs"));
    EXPECT_TRUE(logged("ladder mystery index 99"));
    EXPECT_TRUE(at(kLadder));
    // Play goes on: the mystery step still takes its gamble.
    ASSERT_TRUE(on(kLadder + "/Buttons/Gamble"));
    g->take();
    ASSERT_TRUE(g->tap("ladder:gamble"));
    ASSERT_TRUE(g->reply("gamble_no_response"));
    ASSERT_TRUE(runUntil([&] { return !at(kLadder); }, 3));
    g->run(0.5);
    EXPECT_EQ(textAt(kRoot + "/HUD/Win"), "$5.00");
    expectBackAtTheMachine();
}

// A gamble that ends with jackpot winners opens the wheel once, from each place a gamble can end.
TEST_F(SlotGamble, GambleEndingWithWinnersOpensTheJackpotWheelOnce) {
    struct Case {
        const char *screen;
        const char *collect;
        const char *reply;
    };
    for (const Case c : {Case{"", "gamble:collect", "gamble_collect_jackpot"},
                         Case{"card", "card:collect", "card_collect_jackpot"},
                         Case{"ladder", "ladder:collect", "ladder_collect_jackpot"}}) {
        SCOPED_TRACE(c.reply);
        open();
        if (std::string(c.screen) == "card") openCard();
        else if (std::string(c.screen) == "ladder") openLadder();
        else winToChoice();
        ASSERT_TRUE(g->tap(c.collect));
        EXPECT_EQ(requests().size(), 1u);
        ASSERT_TRUE(g->reply(c.reply));
        g->run(2.5);
        int panels = 0;
        if (auto *root = at(kRoot))
            for (std::size_t i = 0; i < root->childCount(); ++i) panels += root->child(i)->name() == "JackpotPanel(Clone)";
        EXPECT_EQ(panels, 1);
        EXPECT_TRUE(shown(kRoot + "/Machine"));
        EXPECT_FALSE(at(kCard));
        EXPECT_FALSE(at(kLadder));
    }
}

// An unfinished gamble comes back from the unfinished game's reply and goes on from its round.
TEST_F(SlotGamble, UnfinishedGamblesResume) {
    for (const char *which : {"card_unfinished", "ladder_unfinished"}) {
        SCOPED_TRACE(which);
        g.reset();
        // open() can't be used here: the changed GameInfo has to arrive after loading and before
        // the reel set. The gamble reply then comes without a request, yet it is accepted, unlike
        // the unasked one in the switch-off test.
        g = std::make_unique<GameHarness>("zudyakrage");
        ASSERT_TRUE(g->road());
        auto j = Json::parse(g->storedText("GameInfo"));
        j["args"]["hasUnfinishedGame"] = true;
        g->h.send(j.dump());
        g->run(0.2);
        ASSERT_TRUE(g->reply("reelset"));
        g->run(0.2);
        ASSERT_TRUE(g->tap("alertOk"));
        g->run(0.1);
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.3);
        g->take();
        ASSERT_TRUE(g->reply(which));
        g->run(0.1);
        if (std::string(which) == "card_unfinished") {
            ASSERT_TRUE(at(kCard));
            ASSERT_TRUE(runUntil([&] { return on(kCard + "/RedCard"); }, 3));
            EXPECT_TRUE(shown(kCard + "/StripView/Strip/Card1"));
            g->take();
            ASSERT_TRUE(g->tap("card:red"));
            // The next guess is round 3 with $20.00 at stake, so both the round and the amount
            // come from the reply and don't start over at 1 and $5.00.
            EXPECT_EQ(requests(), std::vector<std::string>{request(1, 2000, 1, 0, 3)});
        } else {
            ASSERT_TRUE(at(kLadder));
            ASSERT_TRUE(runUntil([&] { return on(kLadder + "/Buttons/Gamble"); }, 3));
            g->take();
            ASSERT_TRUE(g->tap("ladder:gamble"));
            EXPECT_EQ(requests(), std::vector<std::string>{request(0, 1000, 3, 0, 1)});
        }
    }
}

// The demo script turns the switch on in the settings menu and gambles a win on a card and on the ladder.
TEST(SlotGambleDemo, ScriptPlaysBothGamblesToTheirEnd) {
    GameHarness g("zudyakrage");
    ASSERT_TRUE(g.road());
    g.take();
    tools::ScriptedPlay play(g.options().content, g.game());
    ASSERT_TRUE(play.hasScript());
    std::vector<std::string> gambles;
    // At most 200 s of game time, so a script that gets stuck ends the test and doesn't hang it.
    // Within a frame the game ticks first, its texts are answered at once, and the script makes
    // its own move last.
    for (int frame = 0; frame < 60 * 200 && !play.over(); ++frame) {
        g.h.tick(1.0 / 60);
        for (auto &text : g.take()) {
            if (text.find("GambleRequest") != std::string::npos) gambles.push_back(text);
            for (auto &reply : play.answer(text)) g.h.send(reply);
        }
        play.frame(g.h.module, 1.0 / 60);
    }
    EXPECT_TRUE(play.over());
    EXPECT_EQ(play.failure(), "");
    // Each gamble is opened, won once and collected at $10.00. The card collect carries round 1,
    // that of the guess before it, while the ladder collect carries round 0.
    EXPECT_EQ(gambles, (std::vector<std::string>{request(0, 500, 1, 0, 0), request(1, 500, 1, 0, 1),
                                                 request(0, 1000, 1, 1, 1), request(0, 500, 3, 0, 0),
                                                 request(0, 500, 3, 0, 1), request(0, 1000, 3, 1, 0)}));
    EXPECT_FALSE(engine::GameObject::findByName(kCard));
    EXPECT_FALSE(engine::GameObject::findByName(kLadder));
}

} // namespace
