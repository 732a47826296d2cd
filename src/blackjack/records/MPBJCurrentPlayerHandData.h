#pragma once
#include <cstdint>
#include <vector>

#include "blackjack/records/CurrentHandData.h"

// The "currentHandData" data: a player hand changed after hit, double or split.
struct MPBJCurrentPlayerHandData {
    std::vector<CurrentHandData> currentHandData;
    std::int32_t currentSeatNumber = 0;
    std::int32_t currentHandIndex = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("currentHandData", s.currentHandData);
        f("currentSeatNumber", s.currentSeatNumber);
        f("currentHandIndex", s.currentHandIndex);
    }
};
