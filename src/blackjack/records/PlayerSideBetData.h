/*
 * Carries a seat's main, pair and 21+3 bets with their total, so that chips can be restored.
 */
#pragma once
#include <cstdint>

// The "PlayerBetNotify" data: one seat's bets of an unfinished round, cents.
struct PlayerSideBetData {
    std::int32_t seatNo = 0;
    std::int32_t bet = 0;
    std::int32_t playerSideBet = 0;
    std::int32_t plusThreeBet = 0;
    // Stored as received; nothing here checks it against the three bets above.
    std::int32_t totalBet = 0;
    std::int32_t betType = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("seatNo", s.seatNo);
        f("bet", s.bet);
        f("playerSideBet", s.playerSideBet);
        f("plusThreeBet", s.plusThreeBet);
        f("totalBet", s.totalBet);
        f("betType", s.betType);
        f("msgNumber", s.msgNumber);
    }
};
