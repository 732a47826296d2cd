// The perfect table family on its fixture bundle (no shipped game uses it): cards in rows of
// three that slide to stay centred, result flags over the cards, a split pair side by side, and
// its layout. The table is played as "zudmhvelvetblackjack" with the fixture's table in the bundle.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Card.h"
#include "blackjack/GamePopUp.h"
#include "blackjack/Hand.h"
#include "blackjack/PerfectTable.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;
using Json = BlackjackTable::Json;
using V2 = engine::Vector2;

const std::string kSeats = "Canvas/Table/Viewport/Content/HandRoot/";

struct Perfect : BlackjackTable {
    Perfect() : BlackjackTable("zudmhvelvetblackjack", std::string(CASINO_FIXTURES) + "/blackjack/perfect/bundle") {
        scripts = std::string(CASINO_FIXTURES) + "/blackjack/perfect";
    }
    void start(const Json &load = Json::object()) {
        ASSERT_TRUE(road(load));
        run(1);
        ASSERT_TRUE(tap("chip:1"));
        take();
    }
    void bet(int seat) {
        EXPECT_TRUE(tap("seat:" + std::to_string(seat) + ":main"));
        run(0.4);
    }
    static Hand *seat(int n) {
        auto *go = engine::GameObject::findByName(kSeats + "Seat" + std::to_string(n));
        return go ? go->getComponent<Hand>() : nullptr;
    }
};

std::vector<V2> cardPlaces(Hand *h) {
    std::vector<V2> out;
    for (auto &c : h->handCards)
        if (auto *o = c.get()) out.push_back(o->transform().anchoredPosition());
    return out;
}

::testing::AssertionResult near(V2 got, V2 want) {
    if (std::abs(got.x - want.x) < 0.01f && std::abs(got.y - want.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") instead of (" << want.x << ", " << want.y << ")";
}

void expectCards(Hand *h, const std::vector<V2> &want) {
    auto got = cardPlaces(h);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(near(got[i], want[i])) << "card " << i;
}

V2 badgeOf(Hand *h) { return h->sumText->gameObject()->parent()->transform().anchoredPosition(); }

// Badge, glow (place and size) and flag holder (place and width) of a hand.
struct Ui {
    V2 badge, glowAt, glowSize, flagAt;
    float flagWidth;
};
void expectUi(Hand *h, const Ui &w) {
    EXPECT_TRUE(near(badgeOf(h), w.badge)) << "badge";
    ASSERT_TRUE(h->cardGlow && h->winLooseFlag);
    EXPECT_TRUE(near(h->cardGlow->transform().anchoredPosition(), w.glowAt)) << "glow";
    EXPECT_TRUE(near(h->cardGlow->transform().sizeDelta(), w.glowSize)) << "glow size";
    EXPECT_TRUE(near(h->winLooseFlag->transform().anchoredPosition(), w.flagAt)) << "flags";
    EXPECT_NEAR(h->winLooseFlag->transform().sizeDelta().x, w.flagWidth, 0.01) << "flag width";
}

// What each hand's flags showed while the table ran, and for how long.
struct Flag {
    bool red = false;
    std::string word, amount;
    double shown = -1, hidden = -1;
};
struct FlagWatch {
    std::map<Hand *, Flag> seen;
    double now = 0;
    void run(Perfect &t, double seconds, const std::vector<Hand *> &watched) {
        std::vector<engine::Ref<Hand>> hands(watched.begin(), watched.end());
        for (double s = 0; s < seconds - 1e-9; s += 1.0 / 60) {
            t.run(1.0 / 60);
            now += 1.0 / 60;
            for (auto &ref : hands) {
                Hand *h = ref.get();
                if (!h) continue;
                bool win = h->winFlag && h->winFlag->activeSelf(), red = h->redFlag && h->redFlag->activeSelf();
                auto &f = seen[h];
                if ((win || red) && f.shown < 0) {
                    f.shown = now;
                    f.red = red;
                    f.word = h->winTypeText ? h->winTypeText->text : "";
                    f.amount = h->winAmountText ? h->winAmountText->text : "";
                } else if (!win && !red && f.shown >= 0 && f.hidden < 0) {
                    f.hidden = now;
                }
            }
        }
    }
};

// A blackjack, a hand drawn to five cards (the first row slides to stay
// centred, the fourth card opens the second row) that busts, and a win: each result's flag shows
// over its cards for 1.2 s; no popup opens.
TEST(PerfectTable, RowsOfThreeAndTheResultFlags) {
    Perfect t;
    t.start();
    ASSERT_TRUE(perfecttable::Active());
    // The landscape layout of this family on a 1920 x 1080 phone.
    auto *ui = BJUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(near(ui->backgroundLogo->transform().anchoredPosition(), {0, -210}));
    EXPECT_NEAR(ui->backgroundLogo->transform().sizeDelta().x, 800, 0.01);
    EXPECT_NEAR(ui->backgroundLogo->transform().localScale().x, 0.9, 1e-4);
    EXPECT_TRUE(near(ui->chipHolder->transform().anchoredPosition(), {180, 60}));
    EXPECT_NEAR(ui->chipHolder->transform().localScale().x, 0.4, 1e-4);
    EXPECT_TRUE(near(ui->buttonHolder->transform().anchoredPosition(), {-260, 120}));
    EXPECT_TRUE(near(ui->bgLandscape->transform().sizeDelta(), {1136, 100}));
    for (int s : {1, 3, 5}) t.bet(s);
    t.script("rows-and-flags");
    ASSERT_TRUE(t.tap("bet:deal"));
    Hand *s1 = Perfect::seat(1), *s3 = Perfect::seat(3), *s5 = Perfect::seat(5);
    ASSERT_TRUE(s1 && s3 && s5);
    FlagWatch flags;
    // The deal, then the turn moves to seat 3 (2.5 s after the interim result that came with it).
    flags.run(t, 8, {s1, s3, s5});
    // Two cards: the second at 15, the first slid to -15. The dealer keeps the usual row.
    expectCards(s3, {{-15, 0}, {15, 0}});
    expectCards(s5, {{-15, 0}, {15, 0}});
    expectCards(AnimationManager::Instance()->DealerHand.get(), {{-30, 0}, {0, 0}});
    expectUi(s3, {{110, -40}, {0, 80}, {150, 160}, {0, 45}, 120});
    // The deal hides the stacks under the cards.
    EXPECT_FALSE(s5->coinLayout->activeSelf());

    struct Draw {
        std::vector<V2> cards;
        Ui ui;
    };
    const Draw draws[] = {
        {{{-30, 0}, {0, 0}, {30, 0}}, {{125, -40}, {0, 80}, {180, 160}, {0, 45}, 150}},
        {{{-30, 0}, {0, 0}, {30, 0}, {-30, -50}}, {{125, -40}, {0, 80}, {180, 210}, {0, -5}, 150}},
        {{{-30, 0}, {0, 0}, {30, 0}, {-30, -50}, {0, -50}}, {{125, -40}, {0, 80}, {180, 210}, {0, -5}, 150}},
    };
    for (std::size_t i = 0; i < std::size(draws); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        ASSERT_TRUE(t.onScreen("play:hit"));
        ASSERT_TRUE(t.tap("play:hit"));
        // The last card busts the hand, whose cards are collected soon after it lands.
        flags.run(t, 1, {s1, s3, s5});
        expectCards(s3, draws[i].cards);
        expectUi(s3, draws[i].ui);
        flags.run(t, 3, {s1, s3, s5});
    }
    ASSERT_GE(flags.seen[s3].shown, 0) << "seat 3's bust flag";
    EXPECT_TRUE(flags.seen[s3].red);
    EXPECT_EQ(flags.seen[s3].word, "TOO MANY CARDS");
    EXPECT_EQ(flags.seen[s3].amount, " ");

    flags.run(t, 2, {s1, s3, s5});
    ASSERT_TRUE(t.onScreen("play:stand"));
    ASSERT_TRUE(t.tap("play:stand"));
    flags.run(t, 16, {s1, s3, s5});
    // The blackjack that came during the deal is settled with the final result.
    ASSERT_GE(flags.seen[s1].shown, 0) << "seat 1's blackjack flag";
    EXPECT_FALSE(flags.seen[s1].red);
    EXPECT_EQ(flags.seen[s1].word, "BLACKJACK");
    EXPECT_EQ(flags.seen[s1].amount, "$2.50");
    EXPECT_NEAR(flags.seen[s1].hidden - flags.seen[s1].shown, 1.2, 0.05);
    ASSERT_GE(flags.seen[s5].shown, 0) << "seat 5's win flag";
    EXPECT_EQ(flags.seen[s5].word, "WIN");
    EXPECT_EQ(flags.seen[s5].amount, "$15.50");
    EXPECT_NEAR(flags.seen[s5].hidden - flags.seen[s5].shown, 1.2, 0.05);
    EXPECT_TRUE(engine::findObjectsOfType<GamePopUp>().empty()) << "flags, not popups";
    EXPECT_TRUE(t.onScreen("end:rebet"));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,015.00"));
    EXPECT_FALSE(AnimationManager::Instance()->prevWinChipsObject->activeSelf()) << "no previous-win panel here";
    // The table is cleared for the next round: stacks shown, cards at the hand's centre.
    EXPECT_TRUE(s5->coinLayout->activeSelf());
    EXPECT_TRUE(near({s3->cardLayout->transform().localPosition().x, s3->cardLayout->transform().localPosition().y}, {0, 0}));
}

// A split pair sits side by side, each half's first card in the middle of its place, the totals
// hidden until their second cards come; then each half lays out its own row and shows its flag.
TEST(PerfectTable, SplitPairSideBySide) {
    Perfect t;
    t.scripts = BlackjackTable::fixtures();
    t.start();
    t.bet(4);
    t.script("split");
    ASSERT_TRUE(t.tap("bet:deal"));
    t.run(4);
    Hand *parent = Perfect::seat(4);
    ASSERT_NE(parent, nullptr);
    ASSERT_TRUE(t.tap("play:split"));
    t.run(0.55);
    Hand *clone = parent->splithandInstance.get();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(near(parent->gameObject()->transform().anchoredPosition(), clone->gameObject()->transform().anchoredPosition()))
        << "the clone is not lifted";
    for (auto [h, x] : {std::pair{parent, -95.f}, {clone, 95.f}}) {
        EXPECT_TRUE(near({h->cardLayout->transform().localPosition().x, h->cardLayout->transform().localPosition().y}, {x, 0}));
        EXPECT_TRUE(near({h->coinLayout->transform().localPosition().x, h->coinLayout->transform().localPosition().y}, {x, 0}));
        expectCards(h, {{0, 0}});
        EXPECT_FALSE(h->sumText->gameObject()->parent()->activeSelf());
    }
    t.run(3);
    // Both halves drew: rows of two, badges and flags by each half's shift.
    expectCards(parent, {{-15, 0}, {15, 0}});
    expectCards(clone, {{-15, 0}, {15, 0}});
    expectUi(parent, {{15, -40}, {0, 80}, {150, 160}, {-95, 45}, 120});
    expectUi(clone, {{205, -40}, {0, 80}, {150, 160}, {95, 45}, 120});
    ASSERT_TRUE(t.tap("play:hit"));
    t.run(4);
    expectCards(parent, {{-30, 0}, {0, 0}, {30, 0}});
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(4);
    ASSERT_TRUE(t.tap("play:stand"));
    FlagWatch flags;
    flags.run(t, 16, {parent, clone});
    for (auto *h : {parent, clone}) {
        EXPECT_EQ(flags.seen[h].word, "WIN");
        EXPECT_EQ(flags.seen[h].amount, "$2.00");
    }
    EXPECT_TRUE(t.onScreen("end:rebet"));
}

// Portrait: the perfect layout of the screen, and a restored split pair one above the other with
// the first hand's flags moved along with its cards.
TEST(PerfectTable, PortraitLayoutAndARestoredSplit) {
    Perfect t;
    t.scripts = BlackjackTable::fixtures();
    cm_screen(t.h.module, 1080, 1920, CM_DEVICE_PORTRAIT);
    t.orientation = 1;
    ASSERT_TRUE(t.road({{"hasUnfinishedGame", true}}));
    t.run(0.5);
    auto *ui = BJUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsLandscape);
    auto at = [](engine::GameObject *o) { return o->transform().anchoredPosition(); };
    EXPECT_TRUE(near(at(ui->backgroundLogo.get()), {0, -350}));
    EXPECT_NEAR(ui->backgroundLogo->transform().sizeDelta().x, 700, 0.01);
    EXPECT_NEAR(ui->backgroundLogo->transform().localScale().x, 0.9, 1e-4);
    EXPECT_TRUE(near(at(ui->chipHolder.get()), {0, 160}));
    EXPECT_NEAR(ui->chipHolder->transform().localScale().x, 0.4, 1e-4);
    EXPECT_TRUE(near(at(ui->buttonHolder.get()), {0, 350}));
    EXPECT_NEAR(ui->buttonHolder->transform().localScale().x, 0.8, 1e-4);
    EXPECT_TRUE(near(ui->bgLandscape->transform().sizeDelta(), {1536, 220}));

    ASSERT_TRUE(t.tap("alert:ok"));
    t.script("unfinished");
    t.answerNext();
    t.run(1);
    Hand *parent = Perfect::seat(2);
    ASSERT_NE(parent, nullptr);
    Hand *clone = parent->splithandInstance.get();
    ASSERT_NE(clone, nullptr);
    for (auto [h, y] : {std::pair{parent, -95.f}, {clone, 95.f}}) {
        EXPECT_TRUE(near({h->cardLayout->transform().localPosition().x, h->cardLayout->transform().localPosition().y}, {0, y}));
        expectCards(h, {{-15, 0}, {15, 0}});
        EXPECT_TRUE(near(h->winLooseFlag->transform().anchoredPosition(), {0, y + 45})) << "flags over the hand's cards";
    }
}

// Replies the family reads in its own way: results outside the flags' codes show nothing, a win
// below zero shows as nothing won, a huge one in full; a restored hand of too many cards keeps
// its first 24 in rows of three.
TEST(PerfectTable, FlagsAndRowsFromRepliesThatDoNotFit) {
    struct Case {
        int result;
        long long win;
        bool flag;
        std::string word, amount;
    };
    const Case cases[] = {
        {3, -2147483648LL, true, "WIN", "$0.00"},
        {2, 2147483647LL, true, "BLACKJACK", "$21,474,836.47"},
        {1, 100, false, "", ""},
        {99, 100, false, "", ""},
        {-1, 100, false, "", ""},
    };
    {
    Perfect t;
    t.start();
    Hand *h = Perfect::seat(3);
    ASSERT_NE(h, nullptr);
    for (auto &c : cases) {
        SCOPED_TRACE(c.result);
        h->winTypeText->setText("");
        h->winAmountText->setText("");
        h->ShowGameResultForPerfectBlackJack(c.result, c.win);
        bool shown = h->winFlag->activeSelf() || h->redFlag->activeSelf();
        EXPECT_EQ(shown, c.flag);
        EXPECT_EQ(h->winTypeText->text, c.word);
        EXPECT_EQ(h->winAmountText->text, c.amount);
        t.run(1.3);
        EXPECT_FALSE(h->winFlag->activeSelf() || h->redFlag->activeSelf());
    }
    }

    Perfect r;
    ASSERT_TRUE(r.road({{"hasUnfinishedGame", true}}));
    r.run(0.5);
    ASSERT_TRUE(r.tap("alert:ok"));
    std::vector<int> many;
    for (int i = 0; i < 40; ++i) many.push_back(i % 52);
    r.send({{"type", "message"},
            {"args", {{"messageType", "NewGameResponse"},
                      {"data", {{"dealerCardInfo", {13, -1}}, {"dealerCardSum", 11}, {"currentSeatNumber", 3},
                                {"gameData", {{{"seatNo", 3}, {"playerName", "p"},
                                               {"handInfo", {{{"betOnHand", 100}, {"cardSum", 20}, {"cardSumAce1", 0},
                                                              {"cards", many}, {"handIndex", 0}, {"handResult", -1},
                                                              {"initialBetOnHand", 100}, {"insuranceBet", 0}}}}}}},
                                {"sideBetResult", Json::array()}}}}}});
    r.run(1);
    Hand *restored = Perfect::seat(3);
    ASSERT_NE(restored, nullptr);
    auto places = cardPlaces(restored);
    ASSERT_EQ(places.size(), Hand::kMaxRestoredCards);
    for (std::size_t k = 0; k < places.size(); ++k) {
        // The first row slid to stay centred; the later rows stay where they landed.
        V2 want = k < 3 ? V2{30.0f * static_cast<float>(k) - 30, 0} : perfecttable::CardPlace(static_cast<std::int32_t>(k));
        EXPECT_TRUE(near(places[k], want)) << "card " << k;
    }
    EXPECT_TRUE(near(places.back(), {30, -350}));
}

} // namespace
