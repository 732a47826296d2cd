/*
 * Turns a state into the name reported for it, using the enum value as index: HelpPage is 18, the
 * last of 19 names, and a value outside gives an empty view.
 */
#include "slots/SlotGameStates.h"

#include <array>

namespace Casino::Slots {

std::string_view SlotGameStatesName(SlotGameStates state) {
    static constexpr std::array<std::string_view, 19> names = {
        "MenuPage", "GameStarted", "MaxBet", "GameRulePage", "PayoutsPage", "AutoSpinPage", "BetSettingsPage",
        "SoundEffects", "AmbientSound", "QuickSpin", "AutoSpin", "FreeSpinsPopup", "FreeSpinCompletedPopup",
        "FreeSpinMode", "ReSpinMode", "SpinStart", "Sound", "SettingsPage", "HelpPage"};
    auto i = static_cast<std::size_t>(state);
    return i < names.size() ? names[i] : std::string_view();
}

} // namespace Casino::Slots
