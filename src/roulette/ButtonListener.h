#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class NeighboursSelectedNumbers;
class RouletteSelectedNumbers;

// Turns clicks on the spots below it into placements.
class ButtonListener : public engine::Component {
public:
    // Set on the racetrack's listener.
    engine::Ref<NeighboursSelectedNumbers> allSelectedNumbers;

    void ButtonClicked(engine::GameObject &spot);
    void Betplacement(RouletteSelectedNumbers &spot);
    void OnNeighborsTextAction(std::int32_t type);

protected:
    void start() override;
};
