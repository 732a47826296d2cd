#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/CustomFont.h"
#include "services/ILocalizable.h"

namespace engine::ui { class Text; }

// Shows its keys' texts of the current pack in its texts, with the font the pack's language asks for.
class TextLocalizer : public engine::Component, public ILocalizable {
public:
    bool capitalize = true;
    std::vector<engine::Ref<engine::ui::Text>> TargetText;
    std::vector<std::string> TargetKeys{""};
    bool SelfTarget = true;
    std::vector<CustomFont> Fonts;

    // With SelfTarget: the own text shows this key from now on.
    void TargetID(const std::string &value);
    void Refresh() override;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
};
