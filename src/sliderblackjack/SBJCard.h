#pragma once
#include <cstdint>
#include <vector>

#include "blackjack/records/BJConstants.h"

// One card as the slider game reads it: only the rank matters to it.
struct SBJCard {
    BJConstants::BJCardTypes cardType = BJConstants::BJCardTypes::Club;
    BJConstants::BJCardValues cardValue = BJConstants::BJCardValues::Card_Empty;

    static SBJCard GetCardForValue(std::int64_t value) {
        return SBJCard{BJConstants::CardType(value), BJConstants::CardValue(value)};
    }

    // Blackjack total of the first lastIndex cards; an ace counts 11 until that would bust. Anything
    // that is no card id counts nothing, and lastIndex past the list stops at its end.
    static std::int32_t DealerCardSum(const std::vector<std::int32_t> &cards, std::size_t lastIndex) {
        std::int32_t total = 0;
        int softAces = 0;
        for (std::size_t i = 0; i < lastIndex && i < cards.size(); ++i) {
            if (!BJConstants::IsCardId(cards[i]))
                continue;
            const std::int32_t r = cards[i] % BJConstants::CARDS_PER_SUIT;
            if (r == 0) {
                total += 11;
                ++softAces;
            } else {
                total += r < 9 ? r + 1 : 10;
            }
            if (total >= BJConstants::BJ_BUST_CARD_SUM_22 && softAces > 0) {
                total -= 10;
                --softAces;
            }
        }
        return total;
    }

    // A lone card's value as a hand's first total: ace 11, faces 10, else the pips; 0 for no card.
    static std::int32_t FirstCardValue(std::int64_t id) {
        if (!BJConstants::IsCardId(id))
            return 0;
        const auto r = static_cast<std::int32_t>(id % BJConstants::CARDS_PER_SUIT);
        return r == 0 ? 11 : (r < 9 ? r + 1 : 10);
    }
};
