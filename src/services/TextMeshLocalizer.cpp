/*
 * Writes the current language's texts and font into TextMesh objects, with the same flow as
 * TextLocalizer but no handling of font size limits. It subscribes in awake, fills the texts
 * through Refresh on enabling or when TargetID changes the key, and unsubscribes in onDestroy so
 * that the manager is not left with a pointer to a destroyed object.
 */
#include "services/TextMeshLocalizer.h"

#include "engine/Registry.h"
#include "engine/ui/TextMesh.h"
#include "services/LocalizationManager.h"
#include "services/UpperCase.h"

void TextMeshLocalizer::awake() {
    LocalizationManager::Instance().Subscribe(this);
    if (SelfTarget) TargetText = {engine::Ref<engine::ui::TextMesh>(getComponent<engine::ui::TextMesh>())};
}

void TextMeshLocalizer::onEnable() { Refresh(); }

void TextMeshLocalizer::onDestroy() { LocalizationManager::Instance().UnSubscribe(this); }

void TextMeshLocalizer::TargetID(const std::string &value) {
    // Without SelfTarget the lists are configured from outside, so a single new key is ignored.
    if (!SelfTarget) return;
    if (TargetKeys.empty()) TargetKeys.push_back(value);
    else TargetKeys[0] = value;
    TargetText = {engine::Ref<engine::ui::TextMesh>(getComponent<engine::ui::TextMesh>())};
    Refresh();
}

void TextMeshLocalizer::Refresh() {
    // Index i joins a text to its key, so the sizes must match before the loop below may index
    // both.
    if (TargetText.size() != TargetKeys.size()) return;
    LocalizationManager &lm = LocalizationManager::Instance();
    for (const CustomFont &f : Fonts) {
        if (f.Language != lm.m_eCurrentLanguage) continue;
        for (auto &t : TargetText)
            if (engine::ui::TextMesh *text = t.get()) text->font = f.TargetFont;
        break;
    }
    if (TargetKeys.empty() || TargetKeys[0].empty()) return;
    for (std::size_t i = 0; i < TargetText.size(); ++i) {
        engine::ui::TextMesh *text = TargetText[i].get();
        // A lost text is skipped and the remaining pairs keep their indexes.
        if (!text) continue;
        std::string value = lm.GetText(TargetKeys[i]);
        text->text = capitalize ? toUpperText(value) : std::move(value);
    }
}

ENGINE_REGISTER_COMPONENT(TextMeshLocalizer, "TextMeshLocalizer") {
    t.field("capitalize", &TextMeshLocalizer::capitalize);
    t.field("TargetText", &TextMeshLocalizer::TargetText);
    t.field("TargetKeys", &TextMeshLocalizer::TargetKeys);
    t.field("SelfTarget", &TextMeshLocalizer::SelfTarget);
    t.field("Fonts", &TextMeshLocalizer::Fonts);
    t.method("TargetID", &TextMeshLocalizer::TargetID);
}
