#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blackjack/records/HandInfo.h"

// One seat of a deal: its hands (the main hand, then the split hand).
struct GameData {
    std::vector<HandInfo> handInfo;
    std::optional<std::string> playerName;
    std::int32_t seatNo = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("handInfo", s.handInfo);
        f("playerName", s.playerName);
        f("seatNo", s.seatNo);
        f("msgNumber", s.msgNumber);
    }
};
