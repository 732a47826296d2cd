#pragma once
#include <memory>
#include <string>

#include "blackjack/PopUpType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"

namespace engine::ui {
class Text;
class Image;
} // namespace engine::ui

// A hand's result popup: opens by widening, closes by itself or when asked.
class GamePopUp : public engine::Component {
public:
    PopUpType type = PopUpType::kBusted;
    engine::Ref<engine::ui::Text> popupText;
    engine::Ref<engine::ui::Image> background;
    std::shared_ptr<engine::Sprite> bustBkg, blackJackBkg, lostBkg;

    void ShowPopUpOfTypeWithText(PopUpType popupType, const std::string &text, bool bDoAutoClose);
    void ClosePopUp();
    const std::string &shownText() const { return text_; }

    void awake() override;

private:
    std::string text_;
    bool closing_ = false;
};
