/*
 * Shows a hand's result in a banner that widens from nothing, and destroys its own object once it
 * has narrowed again. The closing starts either from the opening tween's completion, when auto
 * close is asked for, or from ClosePopUp. Callbacks hold a Ref and test it, since the popup may be
 * destroyed while a tween is still pending.
 */
#include "blackjack/GamePopUp.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Zero width hides the banner until ShowPopUpOfTypeWithText widens it.
void GamePopUp::awake() { transform().setLocalScale({0, 1, 1}); }

void GamePopUp::ShowPopUpOfTypeWithText(PopUpType popupType, const std::string &text, bool bDoAutoClose) {
    type = popupType;
    text_ = text;
    if (auto *bg = background.get()) {
        // Types other than busted and lost, kPush among them, get the blackjack background.
        bg->sprite = popupType == PopUpType::kBusted ? bustBkg : popupType == PopUpType::kLost ? lostBkg : blackJackBkg;
    }
    if (auto *t = popupText.get()) t->setText(text);
    engine::Ref<GamePopUp> self(this);
    auto open = engine::tween::scaleX(transform(), 1, 0.5f);
    open->setDelay(0.05f);
    if (bDoAutoClose) {
        open->onComplete([self] {
            auto *p = self.get();
            if (!p) return;
            auto close = engine::tween::scaleX(p->transform(), 0.1f, 0.5f);
            // The wait starts once the banner is fully open, so it stays readable for a second
            // before it narrows.
            close->setDelay(1.0f);
            close->onComplete([self] {
                if (auto *q = self.get()) engine::destroy(q->gameObject());
            });
        });
    }
}

void GamePopUp::ClosePopUp() {
    // A second call would start another closing tween on the same transform.
    if (closing_) return;
    closing_ = true;
    engine::Ref<GamePopUp> self(this);
    engine::tween::scaleX(transform(), 0.1f, 0.5f)->onComplete([self] {
        if (auto *p = self.get()) engine::destroy(p->gameObject());
    });
}

ENGINE_ENUM_NAMES(PopUpType, {"kBusted", PopUpType::kBusted}, {"kBlackJack", PopUpType::kBlackJack},
                  {"kPush", PopUpType::kPush}, {"kLost", PopUpType::kLost});

ENGINE_REGISTER_COMPONENT(GamePopUp, "GamePopUp") {
    t.field("type", &GamePopUp::type);
    t.field("popupText", &GamePopUp::popupText);
    t.field("background", &GamePopUp::background);
    t.field("bustBkg", &GamePopUp::bustBkg).field("blackJackBkg", &GamePopUp::blackJackBkg);
    t.field("lostBkg", &GamePopUp::lostBkg);
}
