#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"

class RouletteUIManager;

// One image of the reskin: the sprite it takes, and whether it turns opaque black.
struct UpdateUIComponents {
    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<engine::Sprite> sprite;
    bool canChangeImageColor = false;

    static void describe(engine::RecordBuilder<UpdateUIComponents> &b) {
        b.field("image", &UpdateUIComponents::image)
            .field("sprite", &UpdateUIComponents::sprite)
            .field("canChangeImageColor", &UpdateUIComponents::canChangeImageColor);
    }
};

// The reskin of the single-zero table for "zudamberjetroulette": the table screen's number
// backgrounds, table and racetrack images and wheel close-ups, and a list of images to swap.
class AmberjetRouletteUIManager : public engine::Component {
public:
    engine::Ref<RouletteUIManager> rouletteUIManager;
    std::vector<UpdateUIComponents> updateComponentsList;
    std::shared_ptr<engine::Sprite> blackNumberBG_aj, zeroNumberBG_aj, redNumberBG_aj, TableBG_aj, neighborsBGSprite_aj;
    std::vector<std::shared_ptr<engine::Sprite>> ResultSprites;

    void SetUIBasedOnGameVariant(const std::string &gameName);
    void UpdateRouletteUIManagerReferences();
    void UpdateUI();
};
