#pragma once
#include <cstdint>

// Hand result codes of HandInfo.handResult and PlayerHandInfo.handResult.
enum class BJHandResult : std::int32_t {
    Skipped = -2,       // no result for this hand in this message
    NoResult = -1,
    Push = 1,
    Blackjack = 2,
    Win = 3,
    Bust = 4,
    Lost = 5,
    DealerBust = 6,
    DealerBlackjack = 7,
    Surrender = 9,
    Insurance = 10,     // winOnHand is what the insurance paid
    BlackjackWin = 14,  // shown as Blackjack
};
