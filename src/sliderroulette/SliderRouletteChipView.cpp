/*
 * Passes a tap on a chip to GameUI and shows or hides the chip's selection mark; the tap itself
 * changes nothing here.
 */
#include "sliderroulette/SliderRouletteChipView.h"

#include "engine/Registry.h"
#include "sliderroulette/GameUI.h"

namespace Casino::SliderGames::Roulette {

// Without a GameUI instance the tap is dropped. The mark moves only when SetSelected is called.
void SliderRouletteChipView::OnBetChipButtonAction() {
    if (auto *ui = GameUI::Instance()) ui->OnBetChipTapped(this);
}

void SliderRouletteChipView::SetSelected(bool shown) {
    if (auto *mark = selectionObject.get()) mark->setActive(shown);
}

ENGINE_REGISTER_COMPONENT(SliderRouletteChipView, "Casino.SliderGames.Roulette.SliderRouletteChipView") {
    t.field("selectionObject", &SliderRouletteChipView::selectionObject);
    t.field("chipImage", &SliderRouletteChipView::chipImage);
    t.field("chipAmountText", &SliderRouletteChipView::chipAmountText);
    t.method("OnBetChipButtonAction", &SliderRouletteChipView::OnBetChipButtonAction);
}

} // namespace Casino::SliderGames::Roulette
