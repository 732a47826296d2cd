#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Text;
}

// A generic popup with a title and yes/no or ok buttons; each button hides the popup, then runs its
// callback.
class PopUp : public engine::Component {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::Text> popupTitleText;
    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;
    engine::Ref<engine::ui::Button> okButton;

    // buttonCount 2 shows yes and no, 1 shows ok; any other count leaves the buttons as they are.
    void UpdatePopUp(int buttonCount, const std::string &popUpTex, Callback yesButtonaction, Callback noButtonAction,
                     Callback okButtonAction);
    void CloseButtonAction();
};
