/*
 * Wraps a list of per-seat results, the same element type NewBJGameResponse carries.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "blackjack/records/BJSideBetResult.h"

// The "BJSideBetResults" data.
struct SideBetData {
    std::vector<BJSideBetResult> sideBetResult;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("sideBetResult", s.sideBetResult);
    }
};
