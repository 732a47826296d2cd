/*
 * Pairs a record of target values with the component that applies it, so a mode change is mostly a
 * matter of which record is read. ExtendedReelMode and BaseGameMode are the two ways in.
 * SetSymbols and AnimateSymbols are steps of the expansion and must run in that order, as the
 * second works on the list the first fills.
 */
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/ui/RectMask2D.h"
namespace Casino::Utilities {
class TransformChanger;
}

namespace Casino::Slots {

class SlotAnimation;
class SlotLineUI;

// One mode of the reel grid: its grid values and how the frame gets there.
struct ReelFrameInfo {
    // These three and Vibration shape the shake that ExtendedReelMode plays on the machine.
    float Duration = 0;
    float Strength = 0;
    float Randomnes = 0;
    // On expansion the frame grows by the expanded record's value, while the ticker moves by the
    // base record's.
    float ReelFrameDuration = 1;
    // On the way back this one time drives both the frame and the ticker.
    float MachineScaleDuration = 1;
    int Vibration = 0;
    engine::Vector2 ReelFrameSize;
    engine::ui::RectMask2D::Padding RectPadding;
    engine::Vector3 BfsTickerPosition;
    // TopRowId is the highest row index in use: with 3, Information checks up to four cells of a
    // reel.
    int NumberOfRows = 0, RowCountForTileMapping = 0, TopRowId = 0, Offset = 0, WinningWays = 0;
    static void describe(engine::RecordBuilder<ReelFrameInfo> &b) {
        b.field("Duration", &ReelFrameInfo::Duration)
            .field("Strength", &ReelFrameInfo::Strength)
            .field("Randomnes", &ReelFrameInfo::Randomnes)
            .field("ReelFrameDuration", &ReelFrameInfo::ReelFrameDuration)
            .field("MachineScaleDuration", &ReelFrameInfo::MachineScaleDuration)
            .field("Vibration", &ReelFrameInfo::Vibration)
            .field("ReelFrameSize", &ReelFrameInfo::ReelFrameSize)
            .field("RectPadding", &ReelFrameInfo::RectPadding)
            .field("BfsTickerPosition", &ReelFrameInfo::BfsTickerPosition)
            .field("NumberOfRows", &ReelFrameInfo::NumberOfRows)
            .field("RowCountForTileMapping", &ReelFrameInfo::RowCountForTileMapping)
            .field("TopRowId", &ReelFrameInfo::TopRowId)
            .field("Offset", &ReelFrameInfo::Offset)
            .field("WinningWays", &ReelFrameInfo::WinningWays);
    }
};

// The reel grid's two modes: the base grid, and the expanded one with a row more, reached by a
// shrink and shake of the machine, a grown frame and the new row's symbols dropping in.
class ExpandingReel : public engine::Component {
public:
    static ExpandingReel *Instance();

    engine::Ref<Casino::Utilities::TransformChanger> transformChanger;
    // The order here sets the order of the drops and the number in each landing sound's name.
    std::vector<engine::Ref<SlotLineUI>> SlotLineUIs;
    std::vector<engine::Ref<SlotAnimation>> SlotAnimations;
    int LastIndexNo = 2;
    engine::Vector2 TempTilePosition{0, 0};
    float TileAnimationDuration = 0.2f;
    float TileAnimationDelay = 0.2f;
    float MachineMinScaleValue = 0.8f;
    engine::Ref<engine::GameObject> ReelFrame;
    engine::Ref<engine::ui::RectMask2D> Rect2D;
    ReelFrameInfo ExpandReelInfo, BaseReelInfo;
    engine::Ref<engine::GameObject> BfsTickerPanel;
    // The drop changes y alone, so this x stays the symbol's x.
    engine::Vector2 SymbolPositionOnStart{0, 250};

    void ExtendedReelMode();
    void BaseGameMode();
    void SetSymbols();
    void AnimateSymbols();
    engine::Routine PlayLandingSounds(float waitTime, int tileId);
    engine::Routine MovetoFreeSpinGame(float delay);

private:
    void applyGrid(const ReelFrameInfo &info);
    engine::GameObject *machine() const;
};

} // namespace Casino::Slots
