#pragma once
#include <cstdint>
#include <vector>

#include "blackjack/records/betLimits.h"

// The "ChooseYourLimits" data: the table's stake levels, two entries a level.
struct ChooseYourLimits {
    std::vector<::betLimits> betLimits;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("betLimits", s.betLimits);
    }
};
