/*
 * Writes the current language's texts and font into UI Text objects. Refresh does the work,
 * pairing TargetText with TargetKeys by index, and runs on enabling and after a key change.
 * LocalizationManager is handed this object's raw pointer in awake, so the matching call in
 * onDestroy must stay.
 */
#include "services/TextLocalizer.h"

#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/UpperCase.h"

void TextLocalizer::awake() {
    LocalizationManager::Instance().Subscribe(this);
    // Replaces any configured list with the object's own Text, so exactly one key is then
    // expected.
    if (SelfTarget) TargetText = {engine::Ref<engine::ui::Text>(getComponent<engine::ui::Text>())};
}

void TextLocalizer::onEnable() { Refresh(); }

void TextLocalizer::onDestroy() { LocalizationManager::Instance().UnSubscribe(this); }

void TextLocalizer::TargetID(const std::string &value) {
    if (!SelfTarget) return;
    if (TargetKeys.empty()) TargetKeys.push_back(value);
    else TargetKeys[0] = value;
    TargetText = {engine::Ref<engine::ui::Text>(getComponent<engine::ui::Text>())};
    Refresh();
}

void TextLocalizer::Refresh() {
    // Unequal lists have no valid pairing, so neither font nor text is touched.
    if (TargetText.size() != TargetKeys.size()) return;
    LocalizationManager &lm = LocalizationManager::Instance();
    for (const CustomFont &f : Fonts) {
        if (f.Language != lm.m_eCurrentLanguage) continue;
        for (auto &t : TargetText) {
            engine::ui::Text *text = t.get();
            if (!text) continue;
            text->font = f.TargetFont;
            // A zero in either bound leaves both of the text's own size limits alone.
            if (f.FontSizeMax != 0 && f.FontSizeMin != 0) {
                text->resizeTextMaxSize = f.FontSizeMax;
                text->resizeTextMinSize = f.FontSizeMin;
            }
        }
        // The first entry for the language wins.
        break;
    }
    // An empty first key stops every text from being written, but the font above has already been
    // applied.
    if (TargetKeys.empty() || TargetKeys[0].empty()) return;
    for (std::size_t i = 0; i < TargetText.size(); ++i) {
        engine::ui::Text *text = TargetText[i].get();
        if (!text) continue;
        std::string value = lm.GetText(TargetKeys[i]);
        text->setText(capitalize ? toUpperText(value) : std::move(value));
    }
}

ENGINE_REGISTER_COMPONENT(TextLocalizer, "TextLocalizer") {
    t.field("capitalize", &TextLocalizer::capitalize);
    t.field("TargetText", &TextLocalizer::TargetText);
    t.field("TargetKeys", &TextLocalizer::TargetKeys);
    t.field("SelfTarget", &TextLocalizer::SelfTarget);
    t.field("Fonts", &TextLocalizer::Fonts);
    t.method("TargetID", &TextLocalizer::TargetID);
}
