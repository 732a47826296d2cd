#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace Casino::Slots {

// The slot alert: a title, a message and one button. Callers add a handler to OnButtonAction that
// removes itself when it runs.
class AlertUIHandler : public engine::Component {
public:
    static engine::Event<> OnButtonAction;
    // Adds a handler that runs once, at the next button press of any alert.
    static void Once(std::function<void()> fn);

    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;

    void SetDataOnUI(const std::string &title, const std::string &description);
    void OkayAction();
};

} // namespace Casino::Slots
