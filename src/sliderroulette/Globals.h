#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace Casino::SliderGames::Roulette {

// The game-wide state, and the fan-out of every arrival to the screen controller.
class Globals : public engine::Component {
public:
    static Globals *Instance();

    bool isRoulette36 = true;
    std::int32_t betAmount = 0;
    std::int64_t totalBetAmount = 0;
    std::int64_t balanceAmount = 0;
    std::string nameOfGame;

    // How many pockets the active wheel has.
    int Pockets() const { return isRoulette36 ? 37 : 13; }

    void OnGameInfoAvailable();
    void OnBetLimitResponseInfoAvailable();
    void OnSpinResponseInfoAvailable();
    void OnErrorResponseInfoAvailable();

protected:
    void onDestroy() override;
};

} // namespace Casino::SliderGames::Roulette
