#pragma once
#include "screen/Execution.h"

namespace Casino::SliderGames::Roulette {

// The game's delayed-callback utility: the shared one's contract (Wait in scaled or unscaled time,
// Pause and Resume of the time scale) on an object of its own.
class Execution : public Casino::Utilities::Execution {
public:
    // Made with its persistent object "Execution" on first use, and again once destroyed.
    static Execution *Instance();
};

} // namespace Casino::SliderGames::Roulette
