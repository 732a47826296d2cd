#pragma once
#include <string_view>

namespace Casino::SliderGames::Roulette {

// The game's own round states, sent by name beside the shared ones.
enum class RouletteGameStates { SpinStart = 0, SpinEnded = 1 };

constexpr std::string_view toString(RouletteGameStates s) {
    return s == RouletteGameStates::SpinStart ? "SpinStart" : "SpinEnded";
}

} // namespace Casino::SliderGames::Roulette
