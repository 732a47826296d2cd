#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/PlainRecord.h"

namespace Casino::SliderGames::Roulette {

// One bet type's limits per bet on one cell, in minor units.
struct BetLimit {
    std::int32_t betId = 0;
    std::int32_t minBet = 0;
    std::int32_t maxBet = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("betId", s.betId);
        f("minBet", s.minBet);
        f("maxBet", s.maxBet);
    }
};

struct BetLimitResponseInfoData {
    std::vector<BetLimit> betLimits;

    template <class S, class F> static void fields(S &s, F &&f) { f("betLimits", s.betLimits); }
};

struct BetLimitResponseInfoArgs {
    std::string messageType = "BetLimitResponse";
    BetLimitResponseInfoData data;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};

// The whole "BetLimitResponse" message.
struct BetLimitResponseInfo {
    std::string type = "message";
    BetLimitResponseInfoArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }

    // Reads the "args" object of a bet-limit reply. False (out untouched) unless "data.betLimits" is a
    // list whose every entry is an object with integer betId, minBet and maxBet, none negative.
    static bool ReadArgs(const OrderedJson &args, BetLimitResponseInfoArgs &out);
};

} // namespace Casino::SliderGames::Roulette
