#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

// A chip of the rack, or a chip laid on a spot.
class RouletteChip : public engine::Component {
public:
    engine::Ref<engine::GameObject> chipGlow;
    engine::Ref<engine::ui::Image> chipImage;
    engine::Ref<engine::ui::Text> chipAmountText;
    engine::Ref<engine::ui::Text> currentAmountText;
    bool _bClicked = false;

    void ChipButtonAction(bool playSound);
    void UpdateChipView(bool chosen);
    void UpdateChipDetails(const std::string &label, const std::shared_ptr<engine::Sprite> &sprite);
    std::shared_ptr<engine::Sprite> sprite() const;
    // Makes the chip's button choose it (rack chips only).
    void BindButton();

protected:
    void awake() override;
};
