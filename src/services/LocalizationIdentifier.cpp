#include "services/LocalizationIdentifier.h"

#include "engine/Registry.h"
#include "services/LanguageSelectManager.h"

std::function<std::vector<LocalizationIdentifier::Label>(engine::GameObject &)> LocalizationIdentifier::findLabels;

void LocalizationIdentifier::awake() {
    if (findLabels && gameObject()) labels_ = findLabels(*gameObject());
    shown_.assign(labels_.size(), std::nullopt);
}

void LocalizationIdentifier::onEnable() { UpdateText(); }

// A missing key keeps the text the label had before this component prefixed it, so extraText is put
// in front once however often the text is updated.
void LocalizationIdentifier::UpdateText() {
    LanguageSelectManager *lm = LanguageSelectManager::Instance();
    if (!lm) return;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        Label &label = labels_[i];
        if (!label.get || !label.set) continue;
        std::string present = label.get();
        std::string fallback = shown_[i] && shown_[i]->composed == present ? shown_[i]->base : present;
        std::string base = lm->UpdateText(keyId, fallback);
        std::string composed = extraText + base;
        label.set(composed);
        shown_[i] = Shown{std::move(base), std::move(composed)};
    }
}

ENGINE_REGISTER_COMPONENT(LocalizationIdentifier, "LocalizationIdentifier") {
    t.field("keyId", &LocalizationIdentifier::keyId);
    t.field("extraText", &LocalizationIdentifier::extraText);
}
