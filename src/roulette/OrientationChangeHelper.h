#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "roulette/RouletteButtonOption.h"

// The landscape and portrait control bars; shows and hides their buttons by layout.
class OrientationChangeHelper : public engine::Component {
public:
    engine::Ref<engine::GameObject> landControlPanel, landClearObject, landUndoObject, landSpinObject;
    engine::Ref<engine::GameObject> landRebetPanel, landRebetButtonObject, landDoubleObject, landRebetSpinObject;
    engine::Ref<engine::GameObject> portControlPanel, portClearObject, portUndoObject, portSpinObject;
    engine::Ref<engine::GameObject> portRebetPanel, portRebetButtonObject, portDoubleObject, portRebetSpinObject;

    void OnSetUI(RouletteButtonOption buttonOption, bool isSpinCompleted, bool isLandScapeMode);
    // On the brand and jurisdiction that drop the double-and-spin rule the portrait double is hidden.
    static bool IsDoubleOffered();
};
