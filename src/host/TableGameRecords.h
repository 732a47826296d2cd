/*
 * Plain data records for table-game server messages and for the rows and settings kept in scene
 * data. A message record lists its JSON keys beside its members in a fields template, which calls
 * a visitor once for each pair, and nested records are reached through their own fields. A scene
 * record has describe, which gives a RecordBuilder each key with a member pointer; two records
 * carry both lists. The Serializer specialisation for optional strings stands ahead of
 * BetLimitInfo, since a specialisation must be declared before anything makes the compiler
 * instantiate the general template.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/assets/Sprite.h"

// Records of the table games kept in the common layer.

struct WinData {
    // Optional, so a missing id stays distinct from an empty one.
    std::optional<std::string> gameSequenceId;
    std::int32_t actionId = 0;
    std::int32_t bet = 0;
    std::int32_t bonusBet = 0;
    std::int32_t spinResult = 0;
    double tableBalance = 0;   // the protocol's one floating-point amount
    std::int32_t totalWin = 0;

    // S is deduced as const or non-const, so one list can serve a visitor that reads the record
    // and one that fills it. The key strings are the contract with the server: a member can be
    // renamed freely, a key cannot.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("gameSequenceId", s.gameSequenceId);
        f("actionId", s.actionId);
        f("bet", s.bet);
        f("bonusBet", s.bonusBet);
        f("spinResult", s.spinResult);
        f("tableBalance", s.tableBalance);
        f("totalWin", s.totalWin);
    }
};

// Middle layer of the spin reply; the win is reached as args.data.totalWin from the outer record.
struct WinArgs {
    std::optional<std::string> messageType;
    WinData data;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};

// Classic roulette's spin reply.
struct WinResponse {
    std::optional<std::string> type;
    WinArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// One row of limits, identified by betId, with both bounds as whole numbers.
struct BetLimit {
    std::int32_t betId = 0;
    std::int32_t maxBet = 0;
    std::int32_t minBet = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("betId", s.betId);
        f("maxBet", s.maxBet);
        f("minBet", s.minBet);
    }
};

struct RouletteBetLimitData {
    std::vector<BetLimit> betLimits;

    template <class S, class F> static void fields(S &s, F &&f) { f("betLimits", s.betLimits); }
};

struct BetLimitResponseArgs {
    RouletteBetLimitData data;
    // Preset, as is the outer type, so a reply built from defaults already carries both labels.
    std::string messageType = "BetLimitResponse";

    template <class S, class F> static void fields(S &s, F &&f) {
        f("data", s.data);
        f("messageType", s.messageType);
    }
};

// Classic roulette's bet-limit reply.
struct BetLimitResponseInfo {
    std::string type = "message";
    BetLimitResponseArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// An optional text in scene data: a text, or null for none.
template <>
struct engine::Serializer<std::optional<std::string>> {
    // Maps JSON null to an empty optional and hands everything else to the plain string reader, so
    // "" gives a present but empty text.
    static void read(const Json &j, std::optional<std::string> &v, LoadContext &ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // Read into a local first, so v is replaced only once the string reader has returned.
        std::string s;
        Serializer<std::string>::read(j, s, ctx);
        v = std::move(s);
    }
    // Plain assignment is enough: a string refers to no scene object, so the clone context has
    // nothing to remap.
    static void copy(std::optional<std::string> &d, const std::optional<std::string> &s, CloneContext &) { d = s; }
};

// One bet type's limits with the key of its localised name; rows are scene data.
struct BetLimitInfo {
    std::optional<std::string> betName;
    std::int32_t betId = 0;
    std::int32_t maxBet = 0;
    std::int32_t minBet = 0;
    std::optional<std::string> localizationKey;

    // The same five keys appear here and in describe; a member added to one list has to be added
    // to the other to be seen by both.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("betName", s.betName);
        f("betId", s.betId);
        f("maxBet", s.maxBet);
        f("minBet", s.minBet);
        f("localizationKey", s.localizationKey);
    }
    static void describe(engine::RecordBuilder<BetLimitInfo> &b) {
        b.field("betName", &BetLimitInfo::betName)
            .field("betId", &BetLimitInfo::betId)
            .field("maxBet", &BetLimitInfo::maxBet)
            .field("minBet", &BetLimitInfo::minBet)
            .field("localizationKey", &BetLimitInfo::localizationKey);
    }
};

// Base names of classic roulette's settings keys; set in its scene.
struct RouletteGameInfo {
    std::string TurboMode;
    std::string Dragtobet;
    std::string featuresShow;
    std::string soundKey;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("TurboMode", s.TurboMode);
        f("Dragtobet", s.Dragtobet);
        f("featuresShow", s.featuresShow);
        f("soundKey", s.soundKey);
    }
    static void describe(engine::RecordBuilder<RouletteGameInfo> &b) {
        b.field("TurboMode", &RouletteGameInfo::TurboMode)
            .field("Dragtobet", &RouletteGameInfo::Dragtobet)
            .field("featuresShow", &RouletteGameInfo::featuresShow)
            .field("soundKey", &RouletteGameInfo::soundKey);
    }
};

// Classic roulette's result artwork and the numbers shown on black and on red; set in its scene.
struct RouletteWheelResult {
    // The sprites are shared, not owned alone. AmberjetRouletteUIManager replaces this whole list
    // when it applies its artwork.
    std::vector<std::shared_ptr<engine::Sprite>> ResultSprites;
    std::vector<std::int32_t> BlackBGNumbers;
    std::vector<std::int32_t> RedBGNumbers;

    // This record has no fields template, so it can be described to the registry but not visited
    // like the message records.
    static void describe(engine::RecordBuilder<RouletteWheelResult> &b) {
        b.field("ResultSprites", &RouletteWheelResult::ResultSprites)
            .field("BlackBGNumbers", &RouletteWheelResult::BlackBGNumbers)
            .field("RedBGNumbers", &RouletteWheelResult::RedBGNumbers);
    }
};

// Classic blackjack's "NumberType" server message.
struct NumberType {
    std::int32_t action = 0;
    std::int32_t number = 0;
    std::int32_t numberSubType = 0;
    std::int32_t numberType = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("action", s.action);
        f("number", s.number);
        f("numberSubType", s.numberSubType);
        f("numberType", s.numberType);
    }
};

// Part of the blackjack deal reply.
struct NewGameResponse {
    std::optional<std::string> gameSequenceId;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("gameSequenceId", s.gameSequenceId);
        f("msgNumber", s.msgNumber);
    }
};

// The blackjack "SetBet" server message.
struct SetBet {
    // Held in 64 bits, while GameOver keeps its balance in 32, which ends at 2,147,483,647. Code
    // that moves an amount from here to there has to mind the range.
    std::int64_t balance = 0;

    template <class S, class F> static void fields(S &s, F &&f) { f("balance", s.balance); }
};

// The blackjack "GameOver" server message.
struct GameOver {
    std::int32_t tableBalance = 0;
    std::int32_t totalWin = 0;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("tableBalance", s.tableBalance);
        f("totalWin", s.totalWin);
        f("msgNumber", s.msgNumber);
    }
};
