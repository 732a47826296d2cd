#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// Shows the language screen until the text table is ready, then the main screen.
class StartupManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> languageCanvas;

    void start() override;

private:
    engine::Routine waitForTable();
};
