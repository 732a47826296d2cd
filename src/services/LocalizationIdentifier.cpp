#include "services/LocalizationIdentifier.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "services/LanguageSelectManager.h"

void LocalizationIdentifier::awake() {
    for (auto *t : gameObject()->getComponents<engine::ui::Text>()) {
        if (auto *rich = dynamic_cast<engine::ui::RichText *>(t)) {
            if (!mTextMesh) mTextMesh = rich;
        } else if (!mText) {
            mText = t;
        }
    }
}

void LocalizationIdentifier::onEnable() { UpdateText(); }

void LocalizationIdentifier::UpdateText() {
    if (!LanguageSelectManager::Instance()) return;
    if (auto *t = mText.get()) updateLabel(*t, shownText_);
    if (auto *t = mTextMesh.get()) updateLabel(*t, shownTextMesh_);
}

// A missing key keeps the text the label had before this component prefixed it, so extraText is put
// in front once however often the text is updated.
void LocalizationIdentifier::updateLabel(engine::ui::Text &label, std::optional<Shown> &shown) {
    const std::string &present = label.getText();
    std::string fallback = shown && shown->composed == present ? shown->base : present;
    std::string base = LanguageSelectManager::Instance()->UpdateText(keyId, fallback);
    std::string composed = extraText + base;
    label.setText(composed);
    shown = Shown{std::move(base), std::move(composed)};
}

ENGINE_REGISTER_COMPONENT(LocalizationIdentifier, "LocalizationIdentifier") {
    t.field("keyId", &LocalizationIdentifier::keyId);
    t.field("extraText", &LocalizationIdentifier::extraText);
}
