/*
 * Holds the texts that name each request and reply, so that senders and handlers share one
 * spelling. Case counts: currentHandData starts with a small letter, CurrentSeatNumber with a
 * capital.
 */
#pragma once
#include <string_view>

// Message types of the blackjack game server, matched by exact text.
struct BJMessageType {
    // Requests.
    static constexpr std::string_view Deal = "deal";
    // The same text as GameOption below: the server's offer and the player's choice share a type,
    // and only the direction tells them apart.
    static constexpr std::string_view Option = "MPGameOption";
    static constexpr std::string_view Insurance = "MPGameInsurance";
    // BetLimits below repeats this text for the reply. Insurance, by contrast, is answered under a
    // different name.
    static constexpr std::string_view ChooseYourLimits = "ChooseYourLimits";

    // Replies.
    static constexpr std::string_view NewGameResponse = "NewGameResponse";
    static constexpr std::string_view CurrentHandData = "currentHandData";
    static constexpr std::string_view CurrentSeatNumber = "CurrentSeatNumber";
    static constexpr std::string_view GameOption = "MPGameOption";
    static constexpr std::string_view InsuranceResponse = "MPBJInsuranceResponse";
    static constexpr std::string_view SideBetResults = "BJSideBetResults";
    static constexpr std::string_view SetCards = "BJSetCards";
    static constexpr std::string_view GameResult = "MPBJGameResult";
    static constexpr std::string_view SetBet = "SetBet";
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view PlayerBetNotify = "PlayerBetNotify";
    static constexpr std::string_view DealerBetNotify = "DealerBetNotify";
    static constexpr std::string_view BetLimits = "ChooseYourLimits";
    static constexpr std::string_view NumberType = "NumberType";
    static constexpr std::string_view Error = "error";
    static constexpr std::string_view UnloadGame = "unloadGame";

    // Message groups a blackjack game acts on.
    static constexpr std::string_view GroupMessage = "message";
    // Equal to the UnloadGame type above, but compared with the message group instead of the
    // message type.
    static constexpr std::string_view GroupUnload = "unloadGame";
};
