#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace Casino::Slots {

class SlotAnimation;

// One cell of a reel: where it rests and which symbol it shows.
class SlotUI : public engine::Component {
public:
    engine::Ref<SlotAnimation> slotAnimation;
    int SlotType = 0;
    int SlotReelIndex = 0;

    void SetSlotType(int iSlotType, bool bFinalTile);
    void MoveToPosition(int slotPosition);
    void MoveTo(int toColoumNo, bool bounce, float speed, bool bFirstSlotCell);
    void Move(int position, float speed);
    void Bounce(int upPos, int endPos, float speed, bool bFirstSlotCell);
    // The cell's resting height at array position k.
    static int HeightAt(int k);

private:
    void killMotion();
    engine::TweenPtr motion_;
};

} // namespace Casino::Slots
