#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Casino::SliderGames::Roulette {

// Binds the click of every cell button among its children to the table.
class RouletteNumbersButtonHandler : public engine::Component {
public:
    void ButtonClicked(engine::GameObject *cell);

protected:
    void start() override;
};

} // namespace Casino::SliderGames::Roulette
