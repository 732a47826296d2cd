#pragma once
#include <cstdint>
#include <vector>

// The "BJSetCards" data: the dealer's whole hand (up card, hole card, drawn cards) and total.
struct BJSetCards {
    std::vector<std::int32_t> cards;
    std::int32_t cardCount = 0;
    std::int32_t betOnHand = 0;
    std::int32_t dealerOrPlayer = 0;
    std::int32_t handIndex = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("cards", s.cards);
        f("cardCount", s.cardCount);
        f("betOnHand", s.betOnHand);
        f("dealerOrPlayer", s.dealerOrPlayer);
        f("handIndex", s.handIndex);
        f("msgNumber", s.msgNumber);
    }
};
