#pragma once
#include <memory>

#include "engine/RegistryFwd.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite drawn in the rect: whole, sliced, tiled or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;   // which edge or corner the fill starts from, per method
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void setFillAmount(float v);
    // Sizes the rect to the sprite's pixel size.
    void setNativeSize();
    Vector2 preferredSize() const override;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Image::Type, {"Simple", engine::ui::Image::Type::Simple},
                  {"Sliced", engine::ui::Image::Type::Sliced}, {"Tiled", engine::ui::Image::Type::Tiled},
                  {"Filled", engine::ui::Image::Type::Filled});
ENGINE_ENUM_NAMES(engine::ui::Image::FillMethod, {"Horizontal", engine::ui::Image::FillMethod::Horizontal},
                  {"Vertical", engine::ui::Image::FillMethod::Vertical},
                  {"Radial90", engine::ui::Image::FillMethod::Radial90},
                  {"Radial180", engine::ui::Image::FillMethod::Radial180},
                  {"Radial360", engine::ui::Image::FillMethod::Radial360});
