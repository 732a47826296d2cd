/*
 * Lets the player pick a chip and keeps the chip's look and label. A press goes through
 * ChipButtonAction, which highlights the chip, copies its choice into RouletteUIManager and then
 * blocks further presses through _bClicked. The block is lifted when UpdateChipView(false) takes
 * the choice away.
 */
#include "roulette/RouletteChip.h"

#include "engine/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteUIManager.h"

void RouletteChip::awake() { _bClicked = false; }

void RouletteChip::BindButton() {
    auto *button = gameObject()->getComponent<engine::ui::Button>();
    if (!button || !chipAmountText) return;
    button->onClick.persistentCalls.clear();
    // Both listener lists are emptied first, so binding the same chip twice still gives one action
    // per press.
    button->onClick.removeAllListeners();
    engine::Ref<RouletteChip> self(this);
    button->onClick.addListener([self] {
        if (self) self->ChipButtonAction(true);
    });
}

void RouletteChip::ChipButtonAction(bool playSound) {
    if (_bClicked) return;
    auto *rm = RouletteManager::Instance();
    RouletteUIManager *ui = rm ? rm->uiManager.get() : nullptr;
    if (!ui) return;
    if (playSound) RouletteManager::PlaySound("chipSelectionRoulette");
    UpdateChipView(true);
    ui->selectedBetChip = gameObject();
    // -1 remains when this object is not in the rack list, so chipIndex never keeps the previous
    // chip's position.
    ui->chipIndex = -1;
    for (std::size_t i = 0; i < ui->_betSelectionChipList.size(); ++i)
        if (ui->_betSelectionChipList[i].get() == gameObject()) ui->chipIndex = static_cast<std::int32_t>(i);
    ui->selectedButtonText = chipAmountText ? chipAmountText->text : std::string();
    ui->chipSprite = sprite();
    ui->OnChipBetButtonAction(*this);
    _bClicked = true;
}

void RouletteChip::UpdateChipView(bool chosen) {
    if (chipGlow) chipGlow->setActive(chosen);
    engine::tween::scale(transform(), chosen ? 1.f : 0.9f, 0.1f);
    // Losing the choice re-arms the chip; without this, a chip chosen once would ignore later
    // presses.
    if (!chosen) _bClicked = false;
}

void RouletteChip::UpdateChipDetails(const std::string &label, const std::shared_ptr<engine::Sprite> &s) {
    if (chipAmountText) chipAmountText->text = label;
    if (chipImage && s) chipImage->sprite = s;
}

std::shared_ptr<engine::Sprite> RouletteChip::sprite() const { return chipImage ? chipImage->sprite : nullptr; }

ENGINE_REGISTER_COMPONENT(RouletteChip, "RouletteChip") {
    t.field("chipGlow", &RouletteChip::chipGlow);
    t.field("chipImage", &RouletteChip::chipImage);
    t.field("chipAmountText", &RouletteChip::chipAmountText);
    t.field("currentAmountText", &RouletteChip::currentAmountText);
}
