#pragma once
#include <cstdint>
#include <string_view>

// Classic roulette's game states, sent by name.
enum class AmericanRouletteGameStates : std::int32_t {
    SpinStart = 0,
    SpinEnded = 1,
    UndoBets = 2,
    ClearedBets = 3,
    BetSelected = 4,
    Betplaced = 5,
    WheelNavigate = 6,
    NeighborsNavigate = 7,
    Rebet = 8,
    RebetandSpin = 9,
    DoubleBet = 10,
    MaxBetLimitReachedPopup = 11,
    OutOfFundsPopup = 12,
    Sound = 13,
    MenuPage = 14,
    SettingsPage = 15,
    DragtoBetTapped = 16,
    TurboModeTapped = 17,
    HelpPage = 18,
};

std::string_view toString(AmericanRouletteGameStates state);
// Sends the state through GameManager when one is present.
void SendRouletteState(AmericanRouletteGameStates state);
