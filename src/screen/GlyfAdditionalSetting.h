#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class RichText;
}

// Gives a rich text an outline when created, from values set in the scene.
class GlyfAdditionalSetting : public engine::Component {
public:
    engine::Ref<engine::ui::RichText> text;
    bool IsOutline = false;
    float outlineWidth = 0.2f;
    engine::Color outlineColor = engine::Color::black();
    bool IsShadow = false;

    void awake() override;
};
