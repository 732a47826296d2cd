/*
 * Declares a component that fills TextMesh objects with localized strings, matching TargetText to
 * TargetKeys by position.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/CustomFont.h"
#include "services/ILocalizable.h"

namespace engine::ui { class TextMesh; }

// TextLocalizer for texts placed in the world.
class TextMeshLocalizer : public engine::Component, public ILocalizable {
public:
    bool capitalize = true;
    std::vector<engine::Ref<engine::ui::TextMesh>> TargetText;
    std::vector<std::string> TargetKeys{""};
    bool SelfTarget = true;
    // Refresh uses the first entry whose Language is the current one; with no match the texts keep
    // their font.
    std::vector<CustomFont> Fonts;

    void TargetID(const std::string &value);
    void Refresh() override;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
};
