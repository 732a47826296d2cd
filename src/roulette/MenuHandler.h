#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"

namespace engine::ui {
class Image;
}

// The menu panel: sound on or off, the settings popup and the rules.
class MenuHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> settingsPopup;
    engine::Ref<engine::ui::Image> soundSymbol;
    std::shared_ptr<engine::Sprite> soundOnSprite, soundOffSprite;

    void OnClickSoundButton();
    void OnClickSettings();

protected:
    void onEnable() override;

private:
    void showSound(bool muted);
};
