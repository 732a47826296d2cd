#pragma once
// The post-spin entries 103 to 105 that the title screens add to the base screen's round queue.
namespace Casino::Slots {

class SlotGameUI;

namespace TitleRounds {
// Queues the trigger (104) or re-trigger (105) of the spin, then its celebration (103).
void QueueFeatureRounds(SlotGameUI &ui, float totalAmount, bool updateStickyWilds, bool celebrateInAutoSpin);
// Entry 103: the celebration template under the main canvas.
void InitCelebration(SlotGameUI &ui);
// The opening of 104 and 105: black overlay, line cue, the triggering symbols' win animations.
void ShowTriggeringSymbols(SlotGameUI &ui);
// The trigger's opening (104): the above, the free-spin counters reset and its message.
void StartFreeSpinTrigger(SlotGameUI &ui);
// Entry 104 leading to free spins: the above, then the free-spin popup after the symbols' animations.
void InitFreeSpinTrigger(SlotGameUI &ui);
// Entry 105: the more-free-spins popup after the symbols' animations.
void InitFreeSpinReTrigger(SlotGameUI &ui);
// Runs the title entries 103 to 105; the base ones run before.
void Dispatch(SlotGameUI &ui, int iBonusId, void (*trigger)(SlotGameUI &));
} // namespace TitleRounds

} // namespace Casino::Slots
