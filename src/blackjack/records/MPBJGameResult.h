#pragma once
#include <cstdint>
#include <vector>

#include "blackjack/records/PlayerHandsPayoffData.h"

// The "MPBJGameResult" data. resultType 2 (BJConstants::GAME_PAYOFF_IDENTIFIER) is the round's
// final settlement; any other value, -1 when absent, settles single hands before the dealer plays.
struct MPBJGameResult {
    bool dealerBust = false;
    std::vector<PlayerHandsPayoffData> playerHandsPayoffData;
    std::int32_t resultType = -1;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("dealerBust", s.dealerBust);
        f("playerHandsPayoffData", s.playerHandsPayoffData);
        f("resultType", s.resultType);
        f("msgNumber", s.msgNumber);
    }
};
