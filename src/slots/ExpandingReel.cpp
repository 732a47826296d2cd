/*
 * Switches the slot machine between its base grid and the expanded one. Expanding writes the new
 * grid values first, collects one symbol per reel, then chains shake, frame growth and symbol drop
 * through completion callbacks, and ends by starting the free spins through the game UI. Going
 * back starts its tweens side by side, without a chain. SlotAnimations carries the collected
 * symbols from one step to the next. The callbacks hold a ref to the component and check that the
 * game was not left, since both can change while a tween runs.
 */
#include "slots/ExpandingReel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "screen/TransformChanger.h"
#include "slots/Information.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotSoundHandler.h"
#include "slots/SlotUI.h"

namespace Casino::Slots {

namespace {
engine::Ref<ExpandingReel> g_instance;
}

// Searches on the first call and again once the cached ref is empty; null means that no such
// component was found.
ExpandingReel *ExpandingReel::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<ExpandingReel>();
    return g_instance.get();
}

// The machine is the object the reel frame hangs under. Without a frame or a parent the result is
// null, and callers skip their machine tweens.
engine::GameObject *ExpandingReel::machine() const {
    auto *frame = ReelFrame.get();
    return frame ? frame->parent() : nullptr;
}

// Information checks spin replies against these shared row values, so they must be in place before
// a reply for the new grid arrives.
void ExpandingReel::applyGrid(const ReelFrameInfo &info) {
    if (auto *g = SlotGlobals::Instance()) {
        g->NumberOfRows = info.NumberOfRows;
        g->RowCountForTileMapping = info.RowCountForTileMapping;
        g->TopRowId = info.TopRowId;
        g->TileSizeOffset = info.Offset;
    }
    if (auto *ui = SlotGameUI::Instance())
        if (auto *text = ui->WinningWaysText.get()) text->text = std::to_string(info.WinningWays);
}

void ExpandingReel::ExtendedReelMode() {
    applyGrid(ExpandReelInfo);
    auto *m = machine();
    // The scale and the shake below run at the same time; the growth waits for the shake alone.
    if (m) engine::tween::scale(m->transform(), MachineMinScaleValue, ExpandReelInfo.MachineScaleDuration);
    SetSymbols();
    engine::Ref<ExpandingReel> self(this);
    auto grow = [self] {
        auto *e = self.get();
        if (!e || Information::GameLeft()) return;
        if (auto *ticker = e->BfsTickerPanel.get())
            engine::tween::anchorPosY(ticker->transform(), e->ExpandReelInfo.BfsTickerPosition.y,
                                      e->BaseReelInfo.ReelFrameDuration);
        if (auto *mask = e->Rect2D.get()) mask->padding = e->ExpandReelInfo.RectPadding;
        auto *frame = e->ReelFrame.get();
        if (!frame) {
            // With no frame there is no resize to wait for, so the drop starts here; otherwise the
            // chain would stop before the free spins.
            e->AnimateSymbols();
            return;
        }
        auto resize = engine::tween::size(frame->transform(), e->ExpandReelInfo.ReelFrameSize, e->ExpandReelInfo.ReelFrameDuration);
        resize->onComplete([self] {
            if (auto *r = self.get(); r && !Information::GameLeft()) r->AnimateSymbols();
        });
    };
    // With nothing to shake, the growth runs at once and the chain still reaches its end.
    if (!m) return grow();
    auto shake = engine::tween::shakePosition(m->transform(), ExpandReelInfo.Duration, ExpandReelInfo.Strength,
                                              ExpandReelInfo.Vibration, ExpandReelInfo.Randomnes, false, true);
    shake->setEase(engine::Ease::OutCubic);
    shake->onComplete(grow);
}

// The cell is counted back from the end: five cells and a LastIndexNo of 2 ask for cell 3. Symbols
// are appended, so BaseGameMode must empty the list before the next expansion, or they would be
// listed twice.
void ExpandingReel::SetSymbols() {
    for (auto &r : SlotLineUIs) {
        auto *reel = r.get();
        if (!reel) continue;
        SlotUI *cell = reel->CellAt(static_cast<int>(reel->slotCells.size()) - LastIndexNo);
        SlotAnimation *symbol = cell ? cell->slotAnimation.get() : nullptr;
        if (!symbol) continue;
        SlotAnimations.emplace_back(symbol);
        // Moved to the start of the drop now, before the mask's padding changes in
        // ExtendedReelMode.
        symbol->transform().setAnchoredPosition(SymbolPositionOnStart);
    }
}

void ExpandingReel::AnimateSymbols() {
    for (std::size_t i = 0; i < SlotAnimations.size(); ++i) {
        // With the default 0.2 seconds the symbols start at 0, 0.2, 0.4 and so on. For five of
        // them the hand-over below comes at 1 second, just as the last drop ends.
        float delay = TileAnimationDelay * static_cast<float>(i);
        if (auto *symbol = SlotAnimations[i].get()) {
            auto drop = engine::tween::anchorPosY(symbol->transform(), TempTilePosition.y, TileAnimationDuration);
            drop->setDelay(delay);
            drop->setEase(engine::Ease::OutBounce);
        }
        // The sound is started even if its symbol has gone, so the rhythm stays even.
        startRoutine(PlayLandingSounds(delay, static_cast<int>(i)));
    }
    startRoutine(MovetoFreeSpinGame(TileAnimationDelay * static_cast<float>(SlotAnimations.size())));
}

engine::Routine ExpandingReel::PlayLandingSounds(float waitTime, int tileId) {
    co_await engine::waitSeconds(waitTime);
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->ReelLanding + std::to_string(tileId));
}

engine::Routine ExpandingReel::MovetoFreeSpinGame(float delay) {
    co_await engine::waitSeconds(delay);
    // Tested after the wait, because the player can leave during it.
    if (Information::GameLeft()) co_return;
    // The flag goes up before OkClick, so that code run by the click already sees a free spin.
    if (auto *g = SlotGlobals::Instance()) g->IsDoingFreeSpin = true;
    if (auto *ui = SlotGameUI::Instance()) ui->OkClick(true);
}

void ExpandingReel::BaseGameMode() {
    applyGrid(BaseReelInfo);
    // Drops the refs, not the symbols, so the next expansion collects afresh.
    SlotAnimations.clear();
    if (auto *frame = ReelFrame.get())
        engine::tween::size(frame->transform(), BaseReelInfo.ReelFrameSize, BaseReelInfo.MachineScaleDuration);
    if (auto *ticker = BfsTickerPanel.get())
        engine::tween::anchorPosY(ticker->transform(), BaseReelInfo.BfsTickerPosition.y, BaseReelInfo.MachineScaleDuration);
    if (auto *mask = Rect2D.get()) mask->padding = BaseReelInfo.RectPadding;
    auto *changer = transformChanger.get();
    // The x of potraitScale serves as the scale for the whole machine. Without a changer the
    // machine keeps the scale it has.
    if (auto *m = machine(); m && changer) engine::tween::scale(m->transform(), changer->potraitScale.x, 0.5f);
}

} // namespace Casino::Slots

using Casino::Slots::ExpandingReel;
// SlotAnimations has no entry here: SetSymbols fills it at run time.
ENGINE_REGISTER_COMPONENT(ExpandingReel, "Casino.Slots.ExpandingReel") {
    t.field("transformChanger", &ExpandingReel::transformChanger);
    t.field("SlotLineUIs", &ExpandingReel::SlotLineUIs);
    t.field("LastIndexNo", &ExpandingReel::LastIndexNo);
    t.field("TempTilePosition", &ExpandingReel::TempTilePosition);
    t.field("TileAnimationDuration", &ExpandingReel::TileAnimationDuration);
    t.field("TileAnimationDelay", &ExpandingReel::TileAnimationDelay);
    t.field("MachineMinScaleValue", &ExpandingReel::MachineMinScaleValue);
    t.field("ReelFrame", &ExpandingReel::ReelFrame);
    t.field("Rect2D", &ExpandingReel::Rect2D);
    t.field("ExpandReelInfo", &ExpandingReel::ExpandReelInfo);
    t.field("BaseReelInfo", &ExpandingReel::BaseReelInfo);
    t.field("BfsTickerPanel", &ExpandingReel::BfsTickerPanel);
    t.field("SymbolPositionOnStart", &ExpandingReel::SymbolPositionOnStart);
}
