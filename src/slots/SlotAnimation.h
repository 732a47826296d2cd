#pragma once
#include "engine/Component.h"
#include "slots/SlotSymbols.h"

namespace Casino::Slots {

// The picture of one reel cell: the still symbol and the symbol's win animation.
class SlotAnimation : public engine::Component {
public:
    TileInfo TileInformation;
    bool IsCustomAnimation = false;

    void SetUI(int index, bool bFinalTile);
    void SetSymbolEnable(bool bEnable);
    void SetWildSymbolAttribute(int index);
    void OnStartPaylineAnimation();
    void OnStopPaylineAnimation();
    void OnGroupPaylineAnimation(bool bShowAnimation);
    float GetDuration() const { return TileInformation.Duration; }
    int GetSymbolId() const { return TileInformation.Id; }
    // The win animation is playing.
    bool IsAnimating() const { return animating_; }

private:
    bool animating_ = false;
};

} // namespace Casino::Slots
