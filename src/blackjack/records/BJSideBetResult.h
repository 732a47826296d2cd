/*
 * Keeps one seat's three side-bet wins apart from the two ids that say which pair and which 21+3
 * result was hit.
 */
#pragma once
#include <cstdint>

// One seat's side-bet outcomes; the identifiers are BJPairResult and BJPlusThreeResult values.
struct BJSideBetResult {
    std::int32_t seatNo = 0;
    std::int32_t dealerPairWinAmount = 0;
    std::int32_t playerPairWinAmount = 0;
    std::int32_t plusThreeWinAmount = 0;
    // Left at 0 when nothing sets it, which is neither None (-1) nor a named BJPairResult. The
    // same holds for the 21+3 id.
    std::int32_t pairSideBetResultIdentifier = 0;
    std::int32_t plusThreeSideBetResultIdentifier = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("seatNo", s.seatNo);
        f("dealerPairWinAmount", s.dealerPairWinAmount);
        f("playerPairWinAmount", s.playerPairWinAmount);
        f("plusThreeWinAmount", s.plusThreeWinAmount);
        f("pairSideBetResultIdentifier", s.pairSideBetResultIdentifier);
        f("plusThreeSideBetResultIdentifier", s.plusThreeSideBetResultIdentifier);
    }
};
