/*
 * Fills the error dialog from a server reply and carries out the action of the pressed button.
 * SetData and SetErrorMessageData both store the reply and callback, then SetDataOnUI shows the
 * message and as many buttons as there are actions. OnErrorButtonClick looks up the action by
 * index, closes the dialog and acts on the id. All dialogs share one list, kept by awake and
 * onDestroy, which limits how many are open at once.
 */
#include "services/ErrorUIHandler.h"

#include <deque>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "host/GameManager.h"
#include "host/PlainRecord.h"
#include "services/ExtensionMethods.h"

namespace {
// The open dialogs, oldest first.
std::deque<engine::Ref<ErrorUIHandler>> &openDialogs() {
    static std::deque<engine::Ref<ErrorUIHandler>> open;
    return open;
}
// Drops dialogs that are gone or already on their way out, as destruction takes effect later than
// the call.
void forgetClosed() {
    auto &open = openDialogs();
    std::erase_if(open, [](const engine::Ref<ErrorUIHandler> &d) { return !d || d->gameObject()->isDestroying(); });
}
} // namespace

void ErrorUIHandler::awake() {
    // Done before counting; otherwise a closing dialog would use up a place and a live one could
    // be closed for it.
    forgetClosed();
    auto &open = openDialogs();
    // New dialogs join at the back, which keeps the oldest at the front for the loop below.
    open.emplace_back(this);
    while (open.size() > kMaxOpenDialogs) {
        engine::Log::warning("error dialog: more than " + std::to_string(kMaxOpenDialogs) +
                             " open; the oldest is closed");
        engine::destroy(open.front()->gameObject());
        // Removed here without waiting for onDestroy, which comes later; the loop needs the size
        // to shrink now.
        open.pop_front();
    }
}

void ErrorUIHandler::onDestroy() {
    // Clears empty references as well as this dialog; finding no entry is fine, since awake may
    // have removed it.
    std::erase_if(openDialogs(), [this](const engine::Ref<ErrorUIHandler> &d) { return !d || d.get() == this; });
}

void ErrorUIHandler::SetData(const ErrorResponseInfoData &errorResponseInfo, const std::string &gameSymbol,
                             Callback callback) {
    // The reply is stored before the UI is filled, because SetDataOnUI and later clicks read the
    // stored copy.
    _errorResponseInfo = errorResponseInfo;
    _callback = std::move(callback);
    SetDataOnUI(gameSymbol);
}

// Same result as SetData, but starting from raw JSON: the plain reader fills the simple fields and
// the actions are added separately.
void ErrorUIHandler::SetErrorMessageData(const nlohmann::ordered_json &errorData, const std::string &gameSymbol,
                                         Callback callback) {
    ErrorResponseInfoData data;
    PlainRecord::read(errorData, data);
    if (errorData.is_object()) {
        auto it = errorData.find("actions");
        if (it != errorData.end()) data.AddActions(*it);
    }
    _errorResponseInfo = std::move(data);
    _callback = std::move(callback);
    SetDataOnUI(gameSymbol);
}

void ErrorUIHandler::SetDataOnUI(const std::string &gameSymbol) {
    const auto &data = _errorResponseInfo;
    if (auto *label = messageText.get())
        label->setText(ExtensionMethods::GetLocalizedValue(data.message, data.amountObj, gameSymbol));
    const auto &actions = data.actions;
    // With three actions and two buttons, both buttons show and the third action is only logged.
    if (actions.size() > buttons.size())
        engine::Log::warning("error dialog: " + std::to_string(actions.size()) + " actions, " +
                             std::to_string(buttons.size()) + " buttons; the rest are not shown");
    // A button without an action would do nothing, so it is not shown.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto *b = buttons[i].get()) b->gameObject()->setActive(i < actions.size());
    // Labels are matched to actions by position, so buttonsText must be in the same order as
    // buttons.
    for (std::size_t i = 0; i < actions.size() && i < buttonsText.size(); ++i)
        if (auto *label = buttonsText[i].get()) label->setText(actions[i].buttonName);
}

// The index is the button's position in the actions list; one outside it is logged and leaves the
// dialog open.
void ErrorUIHandler::OnErrorButtonClick(int index) {
    // Pressed already: the dialog goes at the end of this frame.
    if (gameObject()->isDestroying()) return;
    const auto &actions = _errorResponseInfo.actions;
    if (index < 0 || static_cast<std::size_t>(index) >= actions.size()) {
        engine::Log::warning("error dialog: button " + std::to_string(index) + " has no action");
        return;
    }
    GameManager *gm = GameManager::instance();
    // Returns before the destroy, so without a GameManager the dialog stays open and can be
    // pressed again.
    if (!gm) return;
    // The id comes from the reply and may match no enumerator; the dialog then closes and the
    // default case does nothing more.
    auto id = static_cast<ErrorButtonId>(actions[static_cast<std::size_t>(index)].buttonActionID);
    // The callback may outlive the dialog, so take it before the object goes.
    Callback callback = _callback;
    engine::destroy(gameObject());
    switch (id) {
    case ErrorButtonId::RELOAD: gm->SendReloadGame(); break;
    case ErrorButtonId::DISMISS:
        // Only DISMISS runs the callback; reload and close go to the GameManager instead.
        if (callback) callback();
        break;
    case ErrorButtonId::CLOSE: gm->ClosePlexa(); break;
    default: break;
    }
}

ENGINE_REGISTER_COMPONENT(ErrorUIHandler, "ErrorUIHandler") {
    t.field("messageText", &ErrorUIHandler::messageText);
    t.field("buttons", &ErrorUIHandler::buttons).field("buttonsText", &ErrorUIHandler::buttonsText);
    t.method("OnErrorButtonClick", &ErrorUIHandler::OnErrorButtonClick);
}
