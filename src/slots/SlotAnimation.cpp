/*
 * Dresses one reel cell and swaps it between its still symbol and its win animation. SetUI fills
 * TileInformation from the machine's symbols and the payline methods later play what it stored, so
 * a cell needs a SetUI call with bFinalTile before its own win can show. A symbol without a
 * skeleton is handed to SlotGameUI, which is given the cell's position to play it at.
 */
#include "slots/SlotAnimation.h"

#include "engine/Registry.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

void SlotAnimation::SetUI(int index, bool bFinalTile) {
    auto *machine = SlotMachineManagerUI::Instance();
    const SymbolInfo *symbol = machine ? machine->Symbol(index) : nullptr;
    if (!symbol) return;
    if (auto *image = TileInformation.Symbol.get()) image->sprite = symbol->Symbol;
    if (auto *tile = TileInformation.Tile.get()) {
        tile->transform().setSizeDelta(symbol->WeightHeight);
        tile->setSiblingIndex(TileInformation.DefaultLayer);
    }
    // Without bFinalTile just the look changes; id, animation name and duration stay those of the
    // last final tile.
    if (!bFinalTile) return;
    TileInformation.Id = index;
    TileInformation.AnimationName = symbol->Payline.empty() ? std::string() : symbol->Payline[0].Name;
    TileInformation.Duration = symbol->Payline.empty() ? 0.f : symbol->Payline[0].Duration;
    IsCustomAnimation = symbol->Skeleton.empty();
    if (auto *anim = TileInformation.WinningAnimation.get()) {
        anim->skeletonData = symbol->Skeleton;
        anim->initialize();
    }
}

void SlotAnimation::SetSymbolEnable(bool bEnable) {
    if (auto *image = TileInformation.Symbol.get()) image->gameObject()->setActive(bEnable);
    if (auto *anim = TileInformation.WinningAnimation.get()) anim->gameObject()->setActive(!bEnable);
    if (bEnable) animating_ = false;
}

void SlotAnimation::SetWildSymbolAttribute(int index) {
    auto *machine = SlotMachineManagerUI::Instance();
    auto *globals = SlotGlobals::Instance();
    const SymbolInfo *wild = machine && globals ? machine->Symbol(globals->Wild) : nullptr;
    // The index picks one of the wild's payline entries: with three entries, 0 to 2 are taken, and
    // 3 leaves the stored animation as it was.
    if (!wild || index < 0 || static_cast<std::size_t>(index) >= wild->Payline.size()) return;
    TileInformation.AnimationName = wild->Payline[static_cast<std::size_t>(index)].Name;
    TileInformation.Duration = wild->Payline[static_cast<std::size_t>(index)].Duration;
}

void SlotAnimation::OnStartPaylineAnimation() {
    animating_ = true;
    if (auto *image = TileInformation.Symbol.get()) image->gameObject()->setActive(false);
    if (IsCustomAnimation) {
        if (auto *ui = SlotGameUI::Instance()) ui->PlayCustomSymbolAnimation(TileInformation.Id, transform().position());
        return;
    }
    if (auto *anim = TileInformation.WinningAnimation.get()) {
        anim->gameObject()->setActive(true);
        anim->setAnimation(0, TileInformation.AnimationName, false);
    }
}

void SlotAnimation::OnStopPaylineAnimation() {
    animating_ = false;
    if (auto *image = TileInformation.Symbol.get()) image->gameObject()->setActive(true);
    if (IsCustomAnimation) {
        // Id still has to be the one the start was given; a final SetUI in between would make this
        // ask for a different symbol to be stopped.
        if (auto *ui = SlotGameUI::Instance()) ui->StopCustomSymbolAnimation(TileInformation.Id);
        return;
    }
    if (auto *anim = TileInformation.WinningAnimation.get()) {
        anim->gameObject()->setActive(false);
        anim->initialize();
    }
}

void SlotAnimation::OnGroupPaylineAnimation(bool bShowAnimation) {
    if (bShowAnimation) OnStartPaylineAnimation();
    else OnStopPaylineAnimation();
}

} // namespace Casino::Slots

using Casino::Slots::SlotAnimation;
ENGINE_REGISTER_COMPONENT(SlotAnimation, "Casino.Slots.SlotAnimation") {
    t.field("TileInformation", &SlotAnimation::TileInformation);
    t.field("IsCustomAnimation", &SlotAnimation::IsCustomAnimation);
}
