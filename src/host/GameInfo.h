/*
 * Holds the "loadGame" message as nested plain records: GameInfo wraps GameInfoArgs, which in turn
 * holds the operator attributes and the currency. Each record's fields template hands every key
 * with its member to a callable, so one list describes the record to whatever walks it.
 * GameManager::StartGame fills a GameInfo through PlainRecord::from and takes the brand, state and
 * game name from it.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/GameCurrencyDetails.h"

// Operator attributes of the load message ("extendedAttributes").
struct GameInfoExtendedAttributes {
    std::optional<std::string> DEFAULT_BUYIN;
    bool ISPLAYFORFUNENABLED = false;
    std::optional<std::string> GAME_RULES_URL;
    std::optional<std::string> JACKPOT_GAME;
    std::optional<std::string> MAX_BUY_IN_AMOUNT;
    bool isQDAvailable = false;
    std::optional<std::string> REGULATED_MARKET_ID;
    std::optional<std::string> BUYIN_TYPE;
    std::optional<std::string> BALANCETYPE;
    // Held as text, unlike the two bool flags above, so an absent value stays distinct from any
    // given one.
    std::optional<std::string> isWinSpin;
    std::optional<std::string> RESPONSETYPE;

    // S is deduced, so the same list serves const and non-const records. A new member needs its
    // line here, or the callable never sees it.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("DEFAULT_BUYIN", s.DEFAULT_BUYIN);
        f("ISPLAYFORFUNENABLED", s.ISPLAYFORFUNENABLED);
        f("GAME_RULES_URL", s.GAME_RULES_URL);
        f("JACKPOT_GAME", s.JACKPOT_GAME);
        f("MAX_BUY_IN_AMOUNT", s.MAX_BUY_IN_AMOUNT);
        f("isQDAvailable", s.isQDAvailable);
        f("REGULATED_MARKET_ID", s.REGULATED_MARKET_ID);
        f("BUYIN_TYPE", s.BUYIN_TYPE);
        f("BALANCETYPE", s.BALANCETYPE);
        f("isWinSpin", s.isWinSpin);
        f("RESPONSETYPE", s.RESPONSETYPE);
    }
};

// The load data of "loadGame".
struct GameInfoArgs {
    std::int32_t defaultBetIndex = 0;
    std::int32_t maxBetAmount = 0;
    std::int32_t maxSideBetAmount = 0;
    std::int32_t minBetAmount = 0;
    std::int32_t minSideBetAmount = 0;
    std::int32_t plexaGameBundleCount_LRU = 0;
    std::int32_t defaultErrorResponseTime = 10;
    std::vector<std::int32_t> positionalParamters;
    GameInfoExtendedAttributes extendedAttributes;
    GameCurrencyDetails gameCurrencyDetails;
    // StartGame accepts a message without a name as meaning the game last reported available; a
    // name that is given must equal that one.
    std::optional<std::string> gameName;
    std::string state_name = "default";
    std::string brandID = "default";
    std::int64_t accountBalance = 0;
    bool isBonusSpinGame = false;
    bool hasUnfinishedGame = false;
    bool hasSlotJackpotFeature = true;
    std::string gameRulesVersion = "1.0.1";

    // The quoted keys are separate from the member names, so an odd spelling such as
    // "positionalParamters" must be kept in step with the message, not with the C++ side.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("defaultBetIndex", s.defaultBetIndex);
        f("maxBetAmount", s.maxBetAmount);
        f("maxSideBetAmount", s.maxSideBetAmount);
        f("minBetAmount", s.minBetAmount);
        f("minSideBetAmount", s.minSideBetAmount);
        f("plexaGameBundleCount_LRU", s.plexaGameBundleCount_LRU);
        f("defaultErrorResponseTime", s.defaultErrorResponseTime);
        f("positionalParamters", s.positionalParamters);
        f("extendedAttributes", s.extendedAttributes);
        f("gameCurrencyDetails", s.gameCurrencyDetails);
        f("gameName", s.gameName);
        f("state_name", s.state_name);
        f("brandID", s.brandID);
        f("accountBalance", s.accountBalance);
        f("isBonusSpinGame", s.isBonusSpinGame);
        f("hasUnfinishedGame", s.hasUnfinishedGame);
        f("hasSlotJackpotFeature", s.hasSlotJackpotFeature);
        f("gameRulesVersion", s.gameRulesVersion);
    }
};

// The whole "loadGame" message.
struct GameInfo {
    // The initial value is the same group name that GameManager::dispatch matches on.
    std::string type = "loadGame";
    GameInfoArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};
