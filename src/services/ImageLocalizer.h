#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/ILocalizable.h"

namespace engine::ui { class Image; }

// Gives each image the built-in sprite whose path is its key's text in the current pack.
class ImageLocalizer : public engine::Component, public ILocalizable {
public:
    std::vector<engine::Ref<engine::ui::Image>> TargetImage;
    std::vector<std::string> TargetKeys{""};
    bool SelfTarget = true;

    void Refresh() override;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
};
