/*
 * Checks the table rules that can be computed from plain values: game variant, dealer total,
 * cards, money texts, sound names, screen shape and limit texts. The calls are static apart from
 * the dealer total, which reads the cards stored in a manager object. Money goes in as whole cents
 * and is turned into units only when the text is made.
 */
#include <gtest/gtest.h>

#include "blackjack/BJCurrencyUpdator.h"
#include "blackjack/BJMoney.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Card.h"
#include "blackjack/Hand.h"

namespace {

TEST(BlackjackTableRules, GamesIdByGameBrandAndJurisdiction) {
    struct Case {
        const char *game, *brand, *state;
        int id;
    };
    // Brand and state matter for zudmhvelvetblackjack: ktza gives 4 in wv and 3 in nj, dunvale
    // gives 2 in nj, and the other pairs here fall back to 1. Upper and lower case are treated
    // alike. An unknown game gives -1.
    for (const Case &c : {Case{"zudvelvetblackjackprosp", "KTZA", "wv", 0}, Case{"zudmhvelvetblackjackes", "x", "wv", 1},
                          Case{"zudmhvelvetblackjack", "KTZA", "wv", 4}, Case{"zudmhvelvetblackjack", "dunvale", "NJ", 2},
                          Case{"zudmhvelvetblackjack", "DUNVALE", "mi", 1}, Case{"zudmhvelvetblackjack", "ktza", "nj", 3},
                          Case{"zudmhvelvetblackjack", "default", "default", 1}, Case{"zudblackjackpro", "", "", 0},
                          Case{"zudblackjack", "KTZA", "nj", -1}})
        EXPECT_EQ(BlackJackManager::GamesIdFor(c.game, c.brand, c.state), c.id) << c.game << " " << c.brand << " " << c.state;
}

TEST(BlackjackTableRules, DealerRunningTotal) {
    struct Case {
        std::vector<std::int32_t> cards;
        int upTo, total;
    };
    // An ace counts 11 unless that would pass 21: cards 0, 13, 8 are 11 + 1 + 9 = 21, and 0, 5, 9
    // are 1 + 6 + 10 = 17. The -1 adds nothing. The second argument limits how many cards count,
    // so 45, 48, 1 up to 2 is 7 + 10 = 17, and it may exceed the list's length.
    for (const Case &c : {Case{{0, 13, 8}, 3, 21}, Case{{0, 5, 9}, 3, 17}, Case{{45, -1}, 2, 7}, Case{{0, 0}, 2, 12},
                          Case{{45, 48, 1}, 2, 17}, Case{{45, 14, 48}, 3, 19}, Case{{45}, 5, 7}, Case{{}, 2, 0}}) {
        BlackJackManager m;
        m.cardsInfo.cards = c.cards;
        EXPECT_EQ(m.GetDealerCardSum(c.upTo), c.total) << c.upTo;
    }
}

TEST(BlackjackTableRules, CardsFromValues) {
    auto king = BlackJackManager::GetCardForValue(25);
    EXPECT_EQ(king->cardValue, BJConstants::BJCardValues::Card_K);
    EXPECT_EQ(king->cardType, BJConstants::BJCardTypes::Diamond);
    EXPECT_EQ(BlackJackManager::GetCardForValue(51)->cardType, BJConstants::BJCardTypes::Spade);
    EXPECT_EQ(BlackJackManager::GetCardForValue(0)->cardValue, BJConstants::BJCardValues::Card_A);
    // An id outside the deck still gives a card object, with an empty value, not a null pointer.
    EXPECT_EQ(BlackJackManager::GetCardForValue(52)->cardValue, BJConstants::BJCardValues::Card_Empty);
}

TEST(BlackjackTableRules, MoneyTexts) {
    EXPECT_EQ(BJMoney::BetText("$", 123450), "$1,234.50");
    EXPECT_EQ(BJMoney::BetText("€", 5), "€0.05");
    struct Label {
        std::int64_t cents;
        const char *chip, *undo, *picture;
    };
    // 125000 cents are 1250 units: the chip shortens this to 1.2k and loses the 50, while the undo
    // label and the picture key keep 1250. Picture keys are never shortened here and use '_' for
    // the decimal point.
    for (const Label &l : {Label{50, "0.5", "0.5", "0_5"}, Label{25, "0.25", "0.25", "0_25"}, Label{250, "2.5", "2.5", "2_5"},
                           Label{2500, "25", "25", "25"}, Label{100000, "1k", "1K", "1000"},
                           Label{250000, "2.5k", "2.5K", "2500"}, Label{125000, "1.2k", "1250", "1250"},
                           Label{25000000, "250k", "250000", "250000"}})
        EXPECT_TRUE(BJMoney::ChipLabel(l.cents) == l.chip && BJMoney::UndoChipLabel(l.cents) == l.undo &&
                    BJMoney::PictureKey(l.cents) == l.picture)
            << l.cents << ": " << BJMoney::ChipLabel(l.cents) << " " << BJMoney::UndoChipLabel(l.cents) << " "
            << BJMoney::PictureKey(l.cents);
    // Amounts of zero or less have no picture, so the key is empty.
    EXPECT_EQ(BJMoney::PictureKey(0), "");
    EXPECT_EQ(BJMoney::PictureKey(-250), "");
}

TEST(BlackjackTableRules, SpokenTotalsAndScreenShapes) {
    // Totals below 10 are padded to two digits.
    EXPECT_EQ(Hand::SumSoundName(4), "04");
    EXPECT_EQ(Hand::SumSoundName(9), "09");
    EXPECT_EQ(Hand::SumSoundName(10), "10");
    EXPECT_EQ(Hand::SumSoundName(21), "21");
    using R = BJUIManager::AspectResolution;
    // The longer side over the shorter decides, whichever way the screen is held: 2400/1080 is
    // about 2.22, 1920/1080 about 1.78, 2048/1536 about 1.33, and both 2208/1768 and 1250/1000
    // about 1.25.
    EXPECT_EQ(BJUIManager::ResolutionFor(2400, 1080), R::IPHONELARGE);
    EXPECT_EQ(BJUIManager::ResolutionFor(1920, 1080), R::IPHONE);
    EXPECT_EQ(BJUIManager::ResolutionFor(2048, 1536), R::IPAD);
    EXPECT_EQ(BJUIManager::ResolutionFor(1768, 2208), R::ZFOLD);
    EXPECT_EQ(BJUIManager::ResolutionFor(1250, 1000), R::ZFOLD);
}

TEST(BlackjackTableRules, LimitPlaceholders) {
    // The amounts are min, max, min side and max side, in cents. Placeholders are matched by name,
    // so the text may use them in another order and repeat {currency}.
    EXPECT_EQ(BJCurrencyUpdator::Fill("{currency}{min} - {currency}{max} / {maxSide} ({minSide})", "€", 150, 50000, 100, 2500),
              "€1.50 - €500.00 / 25.00 (1.00)");
}

} // namespace
