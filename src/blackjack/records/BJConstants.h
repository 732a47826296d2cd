#pragma once
#include <cstdint>

// Constants and enumerations shared by both blackjack games.
struct BJConstants {
    static constexpr std::int32_t GAME_PAYOFF_IDENTIFIER = 2;
    static constexpr std::int32_t GAME_HAND_RESULT_IDENTIFIER = 4;
    static constexpr std::int32_t BJ_CARD_SUM_21 = 21;
    static constexpr std::int32_t BJ_CARD_SUM_2 = 2;
    static constexpr std::int32_t BJ_BUST_CARD_SUM_22 = 22;
    static constexpr std::int32_t BJ_CARD_SUM_11 = 11;
    static constexpr std::int32_t DEALER_SECOND_CARD = 2;
    static constexpr std::int32_t DEFAULT_CARD_SUM = 10;
    static constexpr std::int32_t RESULT_SURRENDER = 9;

    // Card ids run 0..51: suit = id / 13, rank = id % 13; -1 is a face-down card.
    static constexpr std::int32_t CARD_COUNT = 52;
    static constexpr std::int32_t CARDS_PER_SUIT = 13;

    enum class BJCardTypes : std::int32_t { Club = 0, Diamond = 1, Heart = 2, Spade = 3 };

    enum class BJCardValues : std::int32_t {
        Card_Empty = -1,
        Card_A = 0,
        Card_2 = 1,
        Card_3 = 2,
        Card_4 = 3,
        Card_5 = 4,
        Card_6 = 5,
        Card_7 = 6,
        Card_8 = 7,
        Card_9 = 8,
        Card_10 = 9,
        Card_J = 10,
        Card_Q = 11,
        Card_K = 12,
    };

    // Which spot of a hand a chip goes to.
    enum class HandBetType : std::int32_t { kNone = 0, kMainBet = 1, kSideBet = 2, kPerfectPair = 3 };

    // The table layout family, set in the scene.
    enum class CurrentGame : std::int32_t {
        VelvetBlackJackPro = 1,
        PerfectBlackJack = 2,
        SliderBlackJack = 3,
        SliderBlackJackPro = 4,
    };

    static constexpr bool IsCardId(std::int64_t id) { return id >= 0 && id < CARD_COUNT; }
    // Card_Empty for anything that is not a card id.
    static constexpr BJCardValues CardValue(std::int64_t id) {
        return IsCardId(id) ? static_cast<BJCardValues>(id % CARDS_PER_SUIT) : BJCardValues::Card_Empty;
    }
    // Only meaningful for a card id.
    static constexpr BJCardTypes CardType(std::int64_t id) {
        return IsCardId(id) ? static_cast<BJCardTypes>(id / CARDS_PER_SUIT) : BJCardTypes::Club;
    }
};
