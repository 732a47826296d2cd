/*
 * Lets the player pick a chip and shows the pick by lifting, enlarging and lighting it. A tap runs
 * from the button listener to ChipButtonAction, which stores the chip and its value in
 * AnimationManager, where Hand reads the value when a bet is placed. OnResetClick undoes the pick,
 * and IsClicked ties the two together so that a lift is matched by one drop. Chips in a stack skip
 * this path: they are made inert and carry amounts that can be taken off their hand.
 */
#include "blackjack/Chip.h"

#include "blackjack/AnimationManager.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/Hand.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Chip::awake() {
    if (!glowObject) glowObject = gameObject()->find("Glow");
}

void Chip::start() {
    IsClicked = false;
    if (auto *b = gameObject()->getComponent<engine::ui::Button>()) {
        // Cleared first, so one tap can't run the action twice if a listener is already attached.
        b->onClick.removeAllListeners();
        engine::Ref<Chip> self(this);
        b->onClick.addListener([self] {
            if (Chip *c = self.get()) {
                if (auto *am = AnimationManager::Instance()) am->PlaySound("chipselection");
                c->ChipButtonAction();
            }
        });
    }
    if (auto *t = ChipAmt.get()) t->color = engine::Color{0, 0, 0, 1};
}

void Chip::ChipButtonAction() {
    // A picked chip ignores more taps; otherwise it would rise another 1.5.
    if (IsClicked) return;
    AnimationManager *am = chipAnimationReff ? chipAnimationReff.get() : AnimationManager::Instance();
    if (!am) return;
    // Comes before IsClicked is set, so a reset that reaches this chip doesn't lower it by 1.5.
    am->ResetChipPosition();
    am->selectedChip = gameObject();
    am->selectedChipValue = chipAmount;
    IsClicked = true;
    if (auto *g = glowObject.get()) g->setActive(true);
    engine::tween::scale(transform(), 1.2f, 0.1f);
    engine::tween::moveY(transform(), transform().position().y + 1.5f, 0.2f);
}

void Chip::OnResetClick() {
    if (IsClicked) {
        // Stopped before scale and position are written, because a running tween would overwrite
        // both.
        engine::tweens().kill(transform());
        transform().setLocalScale({1, 1, 1});
        auto p = transform().position();
        transform().setPosition({p.x, p.y - 1.5f, p.z});
    }
    if (auto *g = glowObject.get()) g->setActive(false);
    IsClicked = false;
}

void Chip::MakeInert(engine::GameObject *chip) {
    if (!chip) return;
    for (auto *g : chip->getComponentsInChildren<engine::ui::Graphic>(true)) g->raycastTarget = false;
    if (auto *b = chip->getComponent<engine::ui::Button>()) b->setInteractable(false);
    if (auto *c = chip->getComponent<Chip>()) c->setEnabled(false);
}

void Chip::UpdateText(const std::string &text) {
    if (auto *t = ChipAmt.get()) t->setText(text);
}

void Chip::OnReduceHandAmount() {
    if (auto *h = parentHandInstance.get()) h->UpdateBetAmounts(chipAmount, sideBetAmount, perfectPairAmount);
    // The table total moves by the negative sum: 500 main and 100 side give -600.
    if (auto *ui = BJUIManager::Instance()) ui->UpdateBet(-(chipAmount + sideBetAmount + perfectPairAmount), false, true);
}

ENGINE_REGISTER_COMPONENT(Chip, "Chip") {
    t.field("chipAmount", &Chip::chipAmount);
    t.field("ChipAmt", &Chip::ChipAmt);
    t.field("CoinImage", &Chip::CoinImage);
    t.field("chipAnimationReff", &Chip::chipAnimationReff);
    t.field("sideBetAmount", &Chip::sideBetAmount);
    t.field("perfectPairAmount", &Chip::perfectPairAmount);
    t.field("parentHandInstance", &Chip::parentHandInstance);
    t.field("glowObject", &Chip::glowObject);
    t.method("ChipButtonAction", &Chip::ChipButtonAction);
    t.method("OnReduceHandAmount", &Chip::OnReduceHandAmount);
}
