#pragma once
#include <cstdint>

// One settled hand; handResult is a BJHandResult value, amounts in cents.
struct PlayerHandInfo {
    std::int32_t betOnHand = 0;
    std::int32_t handIndex = 0;
    std::int32_t handResult = 0;
    std::int32_t totalWin = 0;
    std::int32_t winOnHand = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("betOnHand", s.betOnHand);
        f("handIndex", s.handIndex);
        f("handResult", s.handResult);
        f("totalWin", s.totalWin);
        f("winOnHand", s.winOnHand);
        f("msgNumber", s.msgNumber);
    }
};
