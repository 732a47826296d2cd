#pragma once
#include <cstdint>

// The "DealerBetNotify" data: the dealer-pair bet of an unfinished round, cents (negative: none).
struct DealerSideBetData {
    std::int32_t dealerSideBet = 0;
    std::int32_t betType = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("dealerSideBet", s.dealerSideBet);
        f("betType", s.betType);
        f("msgNumber", s.msgNumber);
    }
};
