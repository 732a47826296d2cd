/*
 * Turns one reel step by step and lays the spin response's result on it. Each SpinReel call
 * recycles the bottom cell to the top, gives it a random strip symbol or, once the final switch is
 * on, the next result symbol, and then MoveSlots sends every cell to its new place. Reset must
 * come before each spin, or the reel would go on laying out the previous result. The first final
 * step also starts the landing routine, which picks its sound with IsSymbolIdInReel.
 */
#include "slots/SlotLineUI.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "slots/Information.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotSoundHandler.h"
#include "slots/SlotUI.h"

namespace Casino::Slots {

namespace {
// The second modulo brings negative indices back to the end of the strip: with 30 symbols, -1
// gives 29 and 30 gives 0. An empty strip also gives 0, so callers must test for emptiness before
// they index.
int wrap(long long i, std::size_t n) {
    if (n == 0) return 0;
    long long m = static_cast<long long>(n);
    return static_cast<int>(((i % m) + m) % m);
}
const std::vector<std::int32_t> &noStops() {
    static const std::vector<std::int32_t> none;
    return none;
}
const std::vector<std::int32_t> &stops() {
    auto *info = Information::Instance();
    return info ? info->SpinResponseInfo().ReelStopPositions.reelStopPos : noStops();
}
int stopOf(int column) {
    const auto &s = stops();
    return column >= 0 && static_cast<std::size_t>(column) < s.size() ? s[static_cast<std::size_t>(column)] : 0;
}
} // namespace

SlotUI *SlotLineUI::CellAt(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= slotCells.size()) return nullptr;
    return slotCells[static_cast<std::size_t>(k)].get();
}

void SlotLineUI::SetReelSets(int reelIndex) {
    columnIndex = reelIndex;
    for (auto &c : slotCells)
        if (auto *cell = c.get()) cell->SlotReelIndex = reelIndex;
}

// Callers get a reference rather than a copy, and the static empty vector keeps that reference
// valid when no strip is found.
const std::vector<std::int32_t> &SlotLineUI::GetReelSet() const {
    static const std::vector<std::int32_t> none;
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!info || !g) return none;
    const auto &sets = info->ReelSetInfo().reelsData;
    if (g->reelSetIndexId < 0 || static_cast<std::size_t>(g->reelSetIndexId) >= sets.size()) return none;
    const auto &strips = sets[static_cast<std::size_t>(g->reelSetIndexId)].reelSet;
    if (columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= strips.size()) return none;
    return strips[static_cast<std::size_t>(columnIndex)].reel;
}

void SlotLineUI::Reset() {
    hasSet = previousHasSet = false;
    auto *g = SlotGlobals::Instance();
    rowIndex = g ? g->TopRowId : 0;
    stopAtIndex = 0;
}

void SlotLineUI::SpinReel(int finalSwitch, float speed) {
    const auto &strip = GetReelSet();
    auto *g = SlotGlobals::Instance();
    if (finalSwitch == 1 && !hasSet) {
        hasSet = true;
        // Taken from the response once per spin. With 30 symbols, a stop of 28 and TopRowId 2, the
        // first index is 0 and the next steps give 29 and 28, so the highest row index is laid
        // first and row 0 last.
        stopAtIndex = wrap(static_cast<long long>(stopOf(columnIndex)) + (g ? g->TopRowId : 0), strip.size());
        rowIndex = g ? g->TopRowId : 0;
    }
    if (slotCells.empty()) return;
    // The bottom cell goes to the top, one place above the top cell.
    auto bottom = slotCells.front();
    // Rotating the array keeps a cell's index equal to its place counted from the bottom, which
    // MoveSlots and CellAt rely on.
    slotCells.erase(slotCells.begin());
    slotCells.push_back(bottom);
    int top = static_cast<int>(slotCells.size());
    if (auto *cell = bottom.get()) {
        cell->MoveToPosition(top);
        if (hasSet) {
            cell->SetSlotType(GetFinalSymbolId(), true);
            // After row 0 this goes negative, and GetFinalSymbolId then falls back to the strip
            // for the cells above the result.
            --rowIndex;
            stopAtIndex = wrap(static_cast<long long>(stopAtIndex) - 1, strip.size());
        } else if (!strip.empty()) {
            int pick = engine::Engine::get().random().range(0, static_cast<int>(strip.size()));
            cell->SetSlotType(strip[static_cast<std::size_t>(pick)], false);
        }
    }
    // The last argument is true on one step per spin, the first with final symbols, because
    // previousHasSet catches up just below.
    MoveSlots(finalSwitch == 1, speed, hasSet && !previousHasSet);
    previousHasSet = hasSet;
}

// The response's own view wins over the strip. slotViewIds maps a row of this reel to its place in
// that view; a row or place out of range falls through to the strip at stopAtIndex, and an empty
// strip gives 0.
int SlotLineUI::GetFinalSymbolId() const {
    auto *info = Information::Instance();
    const auto &strip = GetReelSet();
    if (info) {
        const auto &slots = info->SpinResponseInfo().SlotView.slots;
        if (!slots.empty() && rowIndex >= 0 && static_cast<std::size_t>(rowIndex) < slotViewIds.size()) {
            auto at = slotViewIds[static_cast<std::size_t>(rowIndex)];
            if (at >= 0 && static_cast<std::size_t>(at) < slots.size()) return slots[static_cast<std::size_t>(at)];
        }
    }
    if (strip.empty()) return 0;
    return strip[static_cast<std::size_t>(wrap(stopAtIndex, strip.size()))];
}

void SlotLineUI::MoveSlots(bool bounce, float speed, bool bFirstSlotCell) {
    for (std::size_t k = 0; k < slotCells.size(); ++k)
        if (auto *cell = slotCells[k].get()) cell->MoveTo(static_cast<int>(k), bounce, speed, bFirstSlotCell && k == 0);
    if (bounce && bFirstSlotCell) startRoutine(QueueHandleReelLandedEvent());
}

engine::Routine SlotLineUI::QueueHandleReelLandedEvent() {
    co_await engine::waitSeconds(0.3f);
    auto *g = SlotGlobals::Instance();
    auto *sounds = SlotSoundHandler::Instance();
    if (!g || !sounds) co_return;
    if (IsSymbolIdInReel(g->Wild, false)) {
        SlotSoundHandler::Play(sounds->WildOnReel);
    } else if (IsSymbolIdInReel(g->Scatter, g->IsScatterMultipleSymbols)) {
        auto *ui = SlotGameUI::Instance();
        int count = ui ? ++ui->ScatterCount : 0;
        SlotSoundHandler::Play(g->IsMultipleSoundsAvailable ? sounds->ScatterOnReel + std::to_string(count)
                                                            : sounds->ScatterOnReel);
        if (g->IsScatterAnimation && count < g->MinimumScatterSymbolCount) {
            // Copied before the wait because any later IsSymbolIdInReel call on this reel
            // overwrites iRowid.
            int row = iRowid;
            co_await engine::waitSeconds(0.2f);
            if (auto *cell = CellAt(row))
                if (auto *a = cell->slotAnimation.get()) a->OnStartPaylineAnimation();
        }
    } else {
        SlotSoundHandler::Play(GetReelLandingSound());
    }
}

std::string SlotLineUI::GetReelLandingSound() const {
    auto *sounds = SlotSoundHandler::Instance();
    if (!sounds) return {};
    return sounds->IsMultipleLandingSound ? sounds->ReelLanding + std::to_string(columnIndex) : sounds->ReelLanding;
}

// Searches the strip from the stop position downwards, not the response's view, so the stops must
// have arrived. With bMultipleSymbolIds every id from SymbolId upwards matches. As a side effect
// iRowid holds the cell of the first match, or the default when there is none.
bool SlotLineUI::IsSymbolIdInReel(int SymbolId, bool bMultipleSymbolIds) {
    iRowid = DefauliRowid;
    auto *g = SlotGlobals::Instance();
    const auto &strip = GetReelSet();
    if (!g || strip.empty()) return false;
    int stop = stopOf(columnIndex);
    for (int r = 0; r < g->NumberOfRows; ++r) {
        int id = strip[static_cast<std::size_t>(wrap(static_cast<long long>(stop) + r, strip.size()))];
        if (id == SymbolId || (bMultipleSymbolIds && id >= SymbolId)) {
            // Rows count from the top and cells from the bottom: with 3 rows, row 0 is cell 3 and
            // row 2 is cell 1.
            iRowid = g->NumberOfRows - r;
            return true;
        }
    }
    return false;
}

// Places a finished result at once, without a spin. Each row uses the response's view first and
// the strip from topStopIndex second; if neither has a symbol, id stays -1 and the cell keeps the
// one it had.
void SlotLineUI::SetUnfinishedSlots(int topStopIndex) {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (!g || !info) return;
    const auto &strip = GetReelSet();
    const auto &slots = info->SpinResponseInfo().SlotView.slots;
    for (int r = 0; r < g->NumberOfRows; ++r) {
        SlotUI *cell = CellAt(g->NumberOfRows - r);
        if (!cell) continue;
        cell->MoveToPosition(g->NumberOfRows - r);
        int id = -1;
        if (!slots.empty() && static_cast<std::size_t>(r) < slotViewIds.size()) {
            auto at = slotViewIds[static_cast<std::size_t>(r)];
            if (at >= 0 && static_cast<std::size_t>(at) < slots.size()) id = slots[static_cast<std::size_t>(at)];
        }
        if (id < 0 && !strip.empty())
            id = strip[static_cast<std::size_t>(wrap(static_cast<long long>(topStopIndex) + r, strip.size()))];
        if (id >= 0) cell->SetSlotType(id, true);
    }
}

} // namespace Casino::Slots

using Casino::Slots::SlotLineUI;
// The row and stop counters and the hasSet flags are not registered, since Reset and SpinReel
// write them anew for each spin.
ENGINE_REGISTER_COMPONENT(SlotLineUI, "Casino.Slots.SlotLineUI") {
    t.field("slotCells", &SlotLineUI::slotCells);
    t.field("slotViewIds", &SlotLineUI::slotViewIds);
    t.field("columnIndex", &SlotLineUI::columnIndex);
}
