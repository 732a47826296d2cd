// The pro table (zudblackjackpro): its scrolling limits, card faces of its own, the badge and glow
// frame placed by the card count, the second row of cards and the place-your-bets labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/Hand.h"
#include "engine/Transform.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;

const std::string kSeats = "Canvas/Table/Viewport/Content/HandRoot/";

struct ProTable : BlackjackTable {
    ProTable() : BlackjackTable("zudblackjackpro") {
        EXPECT_TRUE(road());
        run(1);
        EXPECT_TRUE(tap("chip:1"));
        take();
    }
    Hand *hand(const std::string &name) {
        auto *o = engine::GameObject::findByName(kSeats + name);
        return o ? o->getComponent<Hand>() : nullptr;
    }
    engine::Transform *marquee() {
        auto *ui = BJUIManager::Instance();
        return ui && ui->maxMinScrollText ? &ui->maxMinScrollText->gameObject()->transform() : nullptr;
    }
    bool marqueeShown() {
        auto *ui = BJUIManager::Instance();
        return ui && ui->maxMinScrollTextParent && ui->maxMinScrollTextParent->activeInHierarchy();
    }
    // A 1.00 bet on seat 3 dealt on the seven-card path.
    ::testing::AssertionResult dealSevenCards() {
        if (auto r = tap("seat:3:main"); !r) return r;
        run(0.5);
        script("pro-seven-cards");
        return tap("bet:deal");
    }
    // Frames until the play buttons show (a hit's card has landed and its option set is up).
    bool untilTurn(double seconds = 6) {
        for (double w = 0; w < seconds; w += 0.1) {
            if (onScreen("play:hit")) return true;
            run(0.1);
        }
        return onScreen("play:hit");
    }
};

engine::Vector2 badgeAt(Hand *h) { return h->sumText->gameObject()->parent()->transform().anchoredPosition(); }

// The limits from the load message scroll right at 100 units a second where the logo would be, wrap
// at the text's width, stop at the deal and run again once the round's table is cleared.
TEST(BlackjackProTable, LimitTextScrollsStopsAtTheDealAndReturnsAfterTheClear) {
    ProTable t;
    auto *ui = BJUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->gameLogo.empty());
    EXPECT_TRUE(ui->tableInfoMaxMin.empty());
    EXPECT_EQ(engine::GameObject::findByName("Canvas/StakeChooser"), nullptr);
    EXPECT_EQ(engine::GameObject::findByName(kSeats + "Seat3/PairSpot"), nullptr) << "main bets only";
    ASSERT_TRUE(t.marqueeShown());
    EXPECT_EQ(ui->maxMinScrollText->text, "Tap on the spot to place a bet. Min: $1 Max: $500 per hand.");
    auto *m = t.marquee();
    float x0 = m->anchoredPosition().x;
    t.run(1);
    EXPECT_NEAR(m->anchoredPosition().x - x0, 100, 2);
    float width = m->sizeDelta().x;
    m->setAnchoredPosition({width - 1, m->anchoredPosition().y});
    t.run(1.0 / 60);
    EXPECT_NEAR(m->anchoredPosition().x, -width, 0.01);

    ASSERT_TRUE(t.dealSevenCards());
    t.run(0.1);
    EXPECT_FALSE(t.marqueeShown());
    EXPECT_FALSE(ui->showMinMaxLimitScroll);
    EXPECT_EQ(m->anchoredPosition().x, 0);
    for (int hit = 0; hit < 5; ++hit) {
        ASSERT_TRUE(t.untilTurn()) << "hit " << hit;
        ASSERT_TRUE(t.tap("play:hit"));
        t.run(0.5);
    }
    ASSERT_TRUE(t.untilTurn());
    EXPECT_FALSE(t.marqueeShown());
    ASSERT_TRUE(t.tap("play:stand"));
    for (double w = 0; w < 20 && !t.onScreen("end:rebet"); w += 0.1) t.run(0.1);
    ASSERT_TRUE(t.onScreen("end:rebet"));
    EXPECT_TRUE(t.marqueeShown());
    x0 = m->anchoredPosition().x;
    t.run(0.5);
    EXPECT_NEAR(m->anchoredPosition().x - x0, 50, 2);
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
}

// Seven cards: five on the first row, the sixth and seventh at (-30, -50) and (0, -50); the faces
// are the table's own; the badge and the glow frame follow the card count, and the dealer's badge
// its own.
TEST(BlackjackProTable, CardRowsFacesBadgeAndGlowFrameByCardCount) {
    ProTable t;
    ASSERT_TRUE(t.dealSevenCards());
    auto *seat = t.hand("Seat3");
    auto *dealer = t.hand("Dealer");
    ASSERT_TRUE(seat && dealer && seat->cardsGlowTransform);
    auto *glow = &seat->cardsGlowTransform->transform();
    struct Step {
        std::size_t cards;
        float badgeX;
        engine::Vector2 glowAt, glowSize;
    };
    const Step steps[] = {{2, 50, {0, 34}, {276, 224}},  {3, 75, {15, 34}, {345, 224}}, {4, 75, {15, 10}, {342, 305}},
                          {5, 75, {15, 10}, {342, 305}}, {6, 75, {15, 10}, {342, 305}}, {7, 75, {15, 10}, {342, 305}}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.cards);
        ASSERT_TRUE(t.untilTurn());
        ASSERT_EQ(seat->handCards.size(), s.cards);
        EXPECT_EQ(badgeAt(seat), (engine::Vector2{s.badgeX, 86}));
        EXPECT_NEAR(glow->localPosition().x, s.glowAt.x, 1e-3);
        EXPECT_NEAR(glow->localPosition().y, s.glowAt.y, 1e-3);
        EXPECT_EQ(glow->sizeDelta(), s.glowSize);
        if (s.cards < 7) {
            ASSERT_TRUE(t.tap("play:hit"));
            t.run(0.5);
        }
    }
    EXPECT_EQ(badgeAt(dealer), (engine::Vector2{40, 111}));
    const engine::Vector2 at[] = {{-30, 0}, {0, 0}, {30, 0}, {60, 0}, {90, 0}, {-30, -50}, {0, -50}};
    const int ids[] = {1, 14, 27, 40, 2, 15, 28};
    for (std::size_t i = 0; i < 7; ++i) {
        auto *card = seat->handCards[i].get();
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->transform().localPosition().x, at[i].x, 1e-3) << "card " << i + 1;
        EXPECT_NEAR(card->transform().localPosition().y, at[i].y, 1e-3) << "card " << i + 1;
        auto *face = card->find("CardFace")->getComponent<engine::ui::Image>();
        ASSERT_TRUE(face && face->sprite);
        EXPECT_EQ(face->sprite->name(), "pro_card_" + std::to_string(ids[i]));
    }
    // The dealer draws to four cards: its badge moves on with them.
    ASSERT_TRUE(t.tap("play:stand"));
    for (double w = 0; w < 8 && dealer->handCards.size() < 4; w += 0.1) t.run(0.1);
    ASSERT_EQ(dealer->handCards.size(), 4u);
    EXPECT_EQ(badgeAt(dealer), (engine::Vector2{65, 111}));
}

// The hand in turn: its glow frame pulses 0.03 under its size and back, its badge stays put; a second
// start mid-pulse keeps the frame's size, and the end of the turn hides the frame at its size.
TEST(BlackjackProTable, TheHandInTurnPulsesItsGlowFrameAndNeverBobsItsBadge) {
    ProTable t;
    ASSERT_TRUE(t.dealSevenCards());
    ASSERT_TRUE(t.untilTurn());
    auto *seat = t.hand("Seat3");
    ASSERT_TRUE(seat && seat->cardsGlowTransform);
    auto *frame = seat->cardsGlowTransform.get();
    EXPECT_TRUE(frame->activeSelf());
    float lo = 1, hi = 0;
    auto badge = badgeAt(seat);
    for (int i = 0; i < 60; ++i) {
        t.run(1.0 / 60);
        lo = std::min(lo, frame->transform().localScale().x);
        hi = std::max(hi, frame->transform().localScale().x);
        EXPECT_EQ(badgeAt(seat), badge);
    }
    EXPECT_NEAR(lo, 0.47, 0.005);
    EXPECT_NEAR(hi, 0.5, 0.005);
    t.run(0.2);
    seat->PlayCardsHighlightAnimation();
    t.run(0.3);
    seat->StopCardsHighLightAnimation();
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_NEAR(frame->transform().localScale().x, 0.5, 1e-4);
    EXPECT_NEAR(frame->transform().localScale().y, 0.65, 1e-4);
    seat->SetSelectedHand(false);
    ASSERT_TRUE(frame->activeSelf());
    ASSERT_TRUE(t.tap("play:stand"));   // a total of 4: confirmed
    ASSERT_TRUE(t.tap("alert:yes"));
    t.run(0.2);
    EXPECT_FALSE(frame->activeSelf());
}

// A round left unfinished on the pro table: the marquee goes when the round is rebuilt and comes
// back after it; the restored hands' badges and frames sit by their card counts.
TEST(BlackjackProTable, AnUnfinishedRoundStopsTheMarqueeAndPlacesItsHands) {
    BlackjackTable t("zudblackjackpro");
    ASSERT_TRUE(t.road({{"hasUnfinishedGame", true}}));
    t.run(0.5);
    ASSERT_TRUE(t.tap("alert:ok"));
    auto *ui = BJUIManager::Instance();
    ASSERT_TRUE(ui && ui->maxMinScrollTextParent);
    t.script("unfinished");
    t.answerNext();
    t.run(0.2);
    EXPECT_FALSE(ui->maxMinScrollTextParent->activeInHierarchy());
    EXPECT_FALSE(ui->showMinMaxLimitScroll);
    auto *am = AnimationManager::Instance();
    ASSERT_NE(am, nullptr);
    Hand *seat2 = am->ActiveHand(2);
    ASSERT_TRUE(seat2 && seat2->splithandInstance);
    for (Hand *h : {seat2, seat2->splithandInstance.get()}) {
        EXPECT_EQ(badgeAt(h), (engine::Vector2{50, 86}));
        EXPECT_EQ(h->cardsGlowTransform->transform().sizeDelta(), (engine::Vector2{276, 224}));
    }
    EXPECT_EQ(badgeAt(am->DealerHand.get()), (engine::Vector2{40, 111}));
    for (int hand = 0; hand < 2; ++hand) {
        for (int i = 0; i < 40 && !t.onScreen("play:stand"); ++i) t.run(0.1);
        ASSERT_TRUE(t.tap("play:stand")) << hand;
    }
    for (int i = 0; i < 200 && !t.onScreen("end:rebet"); ++i) t.run(0.1);
    ASSERT_TRUE(t.onScreen("end:rebet"));
    EXPECT_TRUE(ui->maxMinScrollTextParent->activeInHierarchy());
}

// Every empty seat reads "place your bets"; the seat's label goes when its chips stack and comes back
// when the bets are cleared.
TEST(BlackjackProTable, PlaceYourBetsLabelsOnEmptySeats) {
    ProTable t;
    auto label = [&](int seat) {
        auto *h = t.hand("Seat" + std::to_string(seat));
        return h && h->placeYourBetsText && h->placeYourBetsText->gameObject()->activeInHierarchy();
    };
    for (int s = 1; s <= 5; ++s) EXPECT_TRUE(label(s)) << s;
    ASSERT_TRUE(t.tap("seat:3:main"));
    t.run(0.5);
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(label(s), s != 3) << s;
    ASSERT_TRUE(t.tap("bet:clear"));
    t.run(1.5);
    for (int s = 1; s <= 5; ++s) EXPECT_TRUE(label(s)) << s;
}

} // namespace
