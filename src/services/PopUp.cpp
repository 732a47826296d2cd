/*
 * Fills a popup's title and rewires its three buttons on each call. Listeners from the previous
 * call are removed even from hidden buttons, so a reused popup does not run old callbacks.
 * UpdatePopUp does not activate the popup's own object, which CloseButtonAction hides.
 */
#include "services/PopUp.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
void show(const engine::Ref<engine::ui::Button> &b, bool visible) {
    if (auto *button = b.get()) button->gameObject()->setActive(visible);
}
} // namespace

void PopUp::UpdatePopUp(int buttonCount, const std::string &popUpTex, Callback yesButtonaction,
                        Callback noButtonAction, Callback okButtonAction) {
    if (auto *label = popupTitleText.get()) label->setText(popUpTex);
    if (buttonCount == 2) {
        show(yesButton, true);
        show(noButton, true);
        show(okButton, false);
    } else if (buttonCount == 1) {
        show(yesButton, false);
        show(noButton, false);
        show(okButton, true);
    }
    // The listeners keep this reference instead of a raw pointer: if the popup is gone when a
    // click arrives, closing is skipped and the action still runs.
    engine::Ref<PopUp> self(this);
    auto bind = [&self](const engine::Ref<engine::ui::Button> &b, Callback action) {
        auto *button = b.get();
        if (!button) return;
        button->onClick.removeAllListeners();
        button->onClick.addListener([self, action = std::move(action)] {
            // Closing comes first, so an action that shows this popup again is not undone by the
            // close.
            if (PopUp *p = self.get()) p->CloseButtonAction();
            if (action) action();
        });
    };
    bind(yesButton, std::move(yesButtonaction));
    bind(noButton, std::move(noButtonAction));
    bind(okButton, std::move(okButtonAction));
}

void PopUp::CloseButtonAction() { gameObject()->setActive(false); }

ENGINE_REGISTER_COMPONENT(PopUp, "PopUp") {
    t.field("popupTitleText", &PopUp::popupTitleText);
    t.field("yesButton", &PopUp::yesButton).field("noButton", &PopUp::noButton).field("okButton", &PopUp::okButton);
    t.method("CloseButtonAction", &PopUp::CloseButtonAction);
}
