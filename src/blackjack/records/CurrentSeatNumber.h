#pragma once
#include <cstdint>

// The "CurrentSeatNumber" data: the seat whose turn it now is.
struct CurrentSeatNumber {
    std::int32_t currentSeatNumber = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("currentSeatNumber", s.currentSeatNumber);
        f("msgNumber", s.msgNumber);
    }
};
