/*
 * Groups a hand's cards, totals, bets and result, and lists them once in fields for any visitor
 * that pairs a key with a member.
 */
#pragma once
#include <cstdint>
#include <vector>

// One player hand as the server reports it.
struct HandInfo {
    std::int32_t betOnHand = 0;
    std::int32_t cardSum = 0;
    std::vector<std::int32_t> cards;
    std::int32_t handIndex = 0;
    // The default 0 is not a BJHandResult value; NoResult is -1, so test for both.
    std::int32_t handResult = 0;
    std::int32_t initialBetOnHand = 0;
    std::int32_t insuranceBet = 0;
    std::int32_t payoff = 0;
    std::int32_t cardSumAce1 = 0;
    std::int32_t msgNumber = 0;

    // S is deduced, so the same list serves const and mutable records.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("betOnHand", s.betOnHand);
        f("cardSum", s.cardSum);
        f("cards", s.cards);
        f("handIndex", s.handIndex);
        f("handResult", s.handResult);
        f("initialBetOnHand", s.initialBetOnHand);
        f("insuranceBet", s.insuranceBet);
        f("payoff", s.payoff);
        f("cardSumAce1", s.cardSumAce1);
        f("msgNumber", s.msgNumber);
    }
};
