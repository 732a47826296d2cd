/*
 * Turns a game state into its name and sends that name through the GameManager, doing nothing
 * without one.
 */
#include "roulette/AmericanRouletteGameStates.h"

#include <array>
#include <string>

#include "host/GameManager.h"
#include "roulette/RouletteManager.h"

std::string_view toString(AmericanRouletteGameStates state) {
    // Indexed by the enum's value, so the order must match the header: Rebet is 8 and names[8] is
    // "Rebet".
    static constexpr std::array<std::string_view, 19> names = {
        "SpinStart",  "SpinEnded",    "UndoBets",    "ClearedBets",  "BetSelected",
        "Betplaced",  "WheelNavigate", "NeighborsNavigate", "Rebet",  "RebetandSpin",
        "DoubleBet",  "MaxBetLimitReachedPopup", "OutOfFundsPopup", "Sound", "MenuPage",
        "SettingsPage", "DragtoBetTapped", "TurboModeTapped", "HelpPage"};
    // A negative value becomes a huge index here, so the single bound check covers both ends.
    auto i = static_cast<std::size_t>(state);
    return i < names.size() ? names[i] : std::string_view();
}

void SendRouletteState(AmericanRouletteGameStates state) {
    if (auto *gm = RouletteManager::Host()) gm->SendGameState(toString(state));
}
