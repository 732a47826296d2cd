/*
 * Groups settled hands by seat; MPBJGameResult holds a list of these, and each entry lists its
 * hands as PlayerHandInfo.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "blackjack/records/PlayerHandInfo.h"

// One seat's settled hands.
struct PlayerHandsPayoffData {
    std::vector<PlayerHandInfo> playerHandInfo;
    std::int32_t seatNumber = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("playerHandInfo", s.playerHandInfo);
        f("seatNumber", s.seatNumber);
        f("msgNumber", s.msgNumber);
    }
};
