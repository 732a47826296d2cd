/*
 * Places and moves one reel cell vertically, turning array positions into local heights and
 * keeping one motion at a time in motion_. Each placement or move first kills the running motion,
 * then either sets the height at once or stores a new tween. A bounce of a reel's first cell also
 * schedules a check that, on the last reel, tells the machine it has stopped.
 */
#include "slots/SlotUI.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "screen/Execution.h"
#include "slots/Information.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

// Position NumberOfRows rests at TileSizeOffset, and each further position is one TileSize higher.
// With 3 rows, a tile size of 200 and an offset of 50, position 5 gives 50 + 200 * 2 = 450 and
// position 0 gives -550.
int SlotUI::HeightAt(int k) {
    auto *g = SlotGlobals::Instance();
    if (!g) return 0;
    return g->TileSizeOffset + g->TileSize * (k - g->NumberOfRows);
}

void SlotUI::SetSlotType(int iSlotType, bool bFinalTile) {
    SlotType = iSlotType;
    if (auto *a = slotAnimation.get()) a->SetUI(iSlotType, bFinalTile);
}

void SlotUI::killMotion() {
    if (motion_ && motion_->isActive()) motion_->kill(false);
    motion_.reset();
}

void SlotUI::MoveToPosition(int slotPosition) {
    killMotion();
    auto p = transform().localPosition();
    p.y = static_cast<float>(HeightAt(slotPosition));
    transform().setLocalPosition(p);
}

// Reel motion runs on the fixed step and ignores the time scale, so that it keeps its pace.
static engine::TweenPtr heightTween(engine::Transform &t, float y, float seconds) {
    auto tw = engine::tween::localMoveY(t, y, seconds);
    tw->setEase(engine::Ease::Linear);
    tw->setUpdate(engine::UpdateType::Fixed, true);
    return tw;
}

// Here position is already a height, not an array position, and speed is a duration in seconds.
// Zero or less places the cell at once.
void SlotUI::Move(int position, float speed) {
    killMotion();
    if (speed <= 0) {
        auto p = transform().localPosition();
        p.y = static_cast<float>(position);
        transform().setLocalPosition(p);
        return;
    }
    motion_ = heightTween(transform(), static_cast<float>(position), speed);
}

void SlotUI::MoveTo(int toColoumNo, bool bounce, float speed, bool bFirstSlotCell) {
    int y = HeightAt(toColoumNo);
    // The cell overshoots by 100 and returns in three times the step time: for y = 450 and a speed
    // of 0.1, it takes 0.1 s to 350 and 0.3 s back.
    if (bounce) Bounce(y - 100, y, speed, bFirstSlotCell);
    else Move(y, speed);
}

void SlotUI::Bounce(int upPos, int endPos, float speed, bool bFirstSlotCell) {
    killMotion();
    auto seq = engine::tween::sequence();
    seq->append(heightTween(transform(), static_cast<float>(upPos), speed));
    seq->append(heightTween(transform(), static_cast<float>(endPos), speed * 3));
    seq->setUpdate(engine::UpdateType::Fixed, true);
    motion_ = seq;
    if (!bFirstSlotCell) return;
    // The bounce of a reel's first final step: once it has settled, plus three steps, the last reel
    // starts the stop sequence. Timed apart from the tween, which the next step may replace.
    int reel = SlotReelIndex;
    // The two legs take four steps, so a speed of 0.1 fires this after 0.4 + 0.3 = 0.7 s. The reel
    // index is copied beforehand, so the callback reads nothing from the cell.
    Casino::Utilities::Execution::Instance()->Wait(
        speed * 4 + speed * 3,
        [reel] {
            auto *machine = SlotMachineManagerUI::Instance();
            auto *g = SlotGlobals::Instance();
            if (Information::GameLeft()) return;
            if (machine && g && reel == g->NumberOfReels - 1) machine->OnSlotMachineStopped();
        },
        false, this);
}

} // namespace Casino::Slots

using Casino::Slots::SlotUI;
ENGINE_REGISTER_COMPONENT(SlotUI, "Casino.Slots.SlotUI") {
    t.field("slotAnimation", &SlotUI::slotAnimation);
    t.field("SlotType", &SlotUI::SlotType);
    t.field("SlotReelIndex", &SlotUI::SlotReelIndex);
}
