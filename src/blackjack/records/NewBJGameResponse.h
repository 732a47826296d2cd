/*
 * Holds a whole round in one record: the dealer's cards and totals, every seat's hands through
 * GameData and HandInfo, the side-bet results, and whose turn it is. One record serves both a
 * fresh deal and a resumed round.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blackjack/records/BJSideBetResult.h"
#include "blackjack/records/GameData.h"

// The "NewGameResponse" data: the initial deal, also the state of an unfinished round.
struct NewBJGameResponse {
    // Optional, so an id that was never set stays distinct from an empty one.
    std::optional<std::string> gameSequenceId;
    std::vector<BJSideBetResult> sideBetResult;
    std::vector<std::int32_t> dealerCardInfo;
    std::int32_t dealerCardSum = 0;
    std::vector<GameData> gameData;
    bool gameInit = false;
    std::int32_t dealerCardSumA = 0;
    std::int32_t currentSeatNumber = 0;
    std::int32_t currentHandIndex = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("gameSequenceId", s.gameSequenceId);
        f("sideBetResult", s.sideBetResult);
        f("dealerCardInfo", s.dealerCardInfo);
        f("dealerCardSum", s.dealerCardSum);
        f("gameData", s.gameData);
        f("gameInit", s.gameInit);
        f("dealerCardSumA", s.dealerCardSumA);
        f("currentSeatNumber", s.currentSeatNumber);
        f("currentHandIndex", s.currentHandIndex);
    }
};
