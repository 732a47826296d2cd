/*
 * Gives the table's states fixed numbers and turns each into its exact text, so callers can hold a
 * typed state and still report a string. The names are spelled out by hand, so a new state needs
 * both an enum value and a case in ToString.
 */
#pragma once
#include <cstdint>
#include <string_view>

// Game states the classic blackjack table reports by name.
enum class BlackJackGameStates : std::int32_t {
    // These numbers are not the option ids that BlackJackManager compares: an option id of 8 leads
    // to its split handling, while 8 here is DoubleBet.
    None = 0,
    Deal = 1,
    MainBet = 2,
    PerfectBet = 3,
    SideBet = 4,
    DealersBet = 5,
    Hit = 6,
    Stand = 7,
    DoubleBet = 8,
    Split = 9,
    UndoBets = 10,
    ClearedBets = 11,
    Rebet = 12,
    RebetAndDeal = 13,
    DoubleBetAndDeal = 14,
    LimitPopup = 15,
    StandActionPopup = 16,
    StakeLimitPage = 17,
    StakeSelected = 18,
    MenuPage = 19,
    HelpPage = 20,
    Sound = 21,
    Insurance = 22,
    EvenMoney = 23,
};

// The views point at string literals, which last for the whole program, so a caller can keep them
// without copying.
constexpr std::string_view ToString(BlackJackGameStates s) {
    switch (s) {
    case BlackJackGameStates::None: return "None";
    case BlackJackGameStates::Deal: return "Deal";
    case BlackJackGameStates::MainBet: return "MainBet";
    case BlackJackGameStates::PerfectBet: return "PerfectBet";
    case BlackJackGameStates::SideBet: return "SideBet";
    case BlackJackGameStates::DealersBet: return "DealersBet";
    case BlackJackGameStates::Hit: return "Hit";
    case BlackJackGameStates::Stand: return "Stand";
    case BlackJackGameStates::DoubleBet: return "DoubleBet";
    case BlackJackGameStates::Split: return "Split";
    case BlackJackGameStates::UndoBets: return "UndoBets";
    case BlackJackGameStates::ClearedBets: return "ClearedBets";
    case BlackJackGameStates::Rebet: return "Rebet";
    case BlackJackGameStates::RebetAndDeal: return "RebetAndDeal";
    case BlackJackGameStates::DoubleBetAndDeal: return "DoubleBetAndDeal";
    case BlackJackGameStates::LimitPopup: return "LimitPopup";
    case BlackJackGameStates::StandActionPopup: return "StandActionPopup";
    case BlackJackGameStates::StakeLimitPage: return "StakeLimitPage";
    case BlackJackGameStates::StakeSelected: return "StakeSelected";
    case BlackJackGameStates::MenuPage: return "MenuPage";
    case BlackJackGameStates::HelpPage: return "HelpPage";
    case BlackJackGameStates::Sound: return "Sound";
    case BlackJackGameStates::Insurance: return "Insurance";
    case BlackJackGameStates::EvenMoney: return "EvenMoney";
    }
    // Reached only by a number outside the enum, such as a cast from 99, which then reads the same
    // as None.
    return "None";
}
