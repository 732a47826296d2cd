#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Casino::Slots {

class SlotUI;

// One reel: its cells (bottom first; the order turns at every step), its strip and its final symbols.
class SlotLineUI : public engine::Component {
public:
    std::vector<engine::Ref<SlotUI>> slotCells;
    std::vector<std::int32_t> slotViewIds;
    int columnIndex = 0;
    int rowIndex = 0;
    int stopAtIndex = 0;
    int iRowid = -1;
    int DefauliRowid = -1;
    bool hasSet = false;
    bool previousHasSet = false;

    void SetReelSets(int reelIndex);
    // The strip of the reel set in use; empty when there is none for this column.
    const std::vector<std::int32_t> &GetReelSet() const;
    void Reset();
    void SpinReel(int finalSwitch, float speed);
    int GetFinalSymbolId() const;
    void MoveSlots(bool bounce, float speed, bool bFirstSlotCell);
    engine::Routine QueueHandleReelLandedEvent();
    std::string GetReelLandingSound() const;
    bool IsSymbolIdInReel(int SymbolId, bool bMultipleSymbolIds);
    void SetUnfinishedSlots(int topStopIndex);
    // The cell at array position k, or null.
    SlotUI *CellAt(int k) const;
};

} // namespace Casino::Slots
