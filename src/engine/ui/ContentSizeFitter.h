#pragma once
#include "engine/Component.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"

namespace engine::ui {

// Sizes its own rect to its content (a layout group on it, or its graphics) on each axis asked.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void fit();
    void awake() override;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::ContentSizeFitter::FitMode,
                  {"Unconstrained", engine::ui::ContentSizeFitter::FitMode::Unconstrained},
                  {"MinSize", engine::ui::ContentSizeFitter::FitMode::MinSize},
                  {"PreferredSize", engine::ui::ContentSizeFitter::FitMode::PreferredSize});
