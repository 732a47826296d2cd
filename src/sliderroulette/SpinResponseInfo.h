#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/PlainRecord.h"

namespace Casino::SliderGames::Roulette {

// The spin reply's data; amounts in minor units. The balance is read as a 64-bit integer.
struct RouletteGameResponse {
    std::int64_t totalWin = 0;
    std::int64_t tableBalance = 0;
    std::int32_t spinResult = 0;
    std::int32_t gameSequenceId = 0;
    std::int32_t bonusBet = 0;
    std::int32_t actionId = 0;
    std::int32_t bet = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("totalWin", s.totalWin);
        f("tableBalance", s.tableBalance);
        f("spinResult", s.spinResult);
        f("gameSequenceId", s.gameSequenceId);
        f("bonusBet", s.bonusBet);
        f("actionId", s.actionId);
        f("bet", s.bet);
    }
};

struct SpinResponseInfoArgs {
    std::string messageType = "RouletteNewGameResponse";
    RouletteGameResponse data;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};

// The whole "RouletteNewGameResponse" message.
struct SpinResponseInfo {
    std::string type = "message";
    SpinResponseInfoArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }

    // Reads a whole reply message. Null unless "args.data" holds integer spinResult in 0..pockets-1,
    // and integer tableBalance and totalWin (64-bit).
    static std::optional<SpinResponseInfo> Read(const OrderedJson &totalData, int pockets);
};

} // namespace Casino::SliderGames::Roulette
