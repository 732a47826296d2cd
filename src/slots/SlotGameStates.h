#pragma once
#include <string_view>

namespace Casino::Slots {

// Menu screens, switches and modes the slot screens report by name.
enum class SlotGameStates {
    MenuPage = 0, GameStarted, MaxBet, GameRulePage, PayoutsPage, AutoSpinPage, BetSettingsPage, SoundEffects,
    AmbientSound, QuickSpin, AutoSpin, FreeSpinsPopup, FreeSpinCompletedPopup, FreeSpinMode, ReSpinMode, SpinStart,
    Sound, SettingsPage, HelpPage
};

std::string_view SlotGameStatesName(SlotGameStates state);

} // namespace Casino::Slots
