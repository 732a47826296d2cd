#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

// The settings popup: drag-to-bet and turbo mode, kept in the popup until OK stores them.
class SettingsHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> dragtobetTickMark, turboModeTickMark;
    engine::Ref<engine::ui::Button> turboModeButton;
    engine::Ref<engine::ui::Text> turboModeText;
    bool IsTurbomodeOn = false;
    bool IsDragToBetOn = false;

    void OnSelectDragToBet();
    void OnSelectTurbomode();
    void OnClickOkButton();

protected:
    void start() override;
};
