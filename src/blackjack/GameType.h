#pragma once
#include <cstdint>

// The classic blackjack table variant, chosen from the game id.
enum class GameType : std::int32_t {
    Zudvelvetblackjackprosp_694 = 0,
    Zudmhvelvetblackjack_421 = 1,
    ZudblackJackPro = 2,
    Zudmhvelvetblackjack_es = 3,
};
