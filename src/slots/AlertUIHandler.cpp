/*
 * Shows a title and message and, on the button press, closes the alert and raises one event shared
 * by all alerts.
 */
#include "slots/AlertUIHandler.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots {

engine::Event<> AlertUIHandler::OnButtonAction;

void AlertUIHandler::Once(std::function<void()> fn) {
    // Held by shared pointer because the handler is created before subscribe returns the token it
    // needs to remove itself.
    auto token = std::make_shared<engine::Event<>::Token>();
    *token = OnButtonAction.subscribe([token, fn = std::move(fn)] {
        OnButtonAction.unsubscribe(*token);
        fn();
    });
}

void AlertUIHandler::SetDataOnUI(const std::string &title, const std::string &description) {
    if (auto *t = titleText.get()) t->text = title;
    if (auto *d = descriptionText.get()) d->text = description;
}

void AlertUIHandler::OkayAction() {
    // A second press while the alert is closing is ignored, so the event is not raised again.
    if (gameObject()->isDestroying()) return;
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->ButtonClick);
    engine::destroy(gameObject());
    OnButtonAction.raise();
}

} // namespace Casino::Slots

using Casino::Slots::AlertUIHandler;
ENGINE_REGISTER_COMPONENT(AlertUIHandler, "Casino.Slots.AlertUIHandler") {
    t.field("titleText", &AlertUIHandler::titleText);
    t.field("descriptionText", &AlertUIHandler::descriptionText);
    t.method("OkayAction", &AlertUIHandler::OkayAction);
}
