#pragma once
#include <cstdint>

// Option and button ids: the ids a "MPGameOption" offers and selects, and the ids of the table's buttons.
enum class BJOptionId : std::int32_t {
    Deal = 0,
    ClearBets = 1,
    Hit = 3,
    Stand = 4,
    Surrender = 5,
    Double = 6,
    Split = 8,
    DoubleAndDeal = 12,
    RebetAndDeal = 13,
    Rebet = 14,
    Undo = 15,
};

// The options that go back to the server as a "MPGameOption" choice.
constexpr bool IsPlayerChoice(std::int32_t id) {
    return id == 3 || id == 4 || id == 5 || id == 6 || id == 8;
}
