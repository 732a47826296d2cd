#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "slots/SlotSymbols.h"

namespace Casino::Slots {

// The sticky-wild overlays, one per grid tile (indexed by the tile's grid position).
class StickyWildUIHandler : public engine::Component {
public:
    std::vector<StickyWildTileInfo> Wilds;

    void OnStartAnimation(int iTileId, int iStickyWildId, const std::string &animationName);
    void EnableStickyWildSymbol(int iTileId, bool bEnable);
    void OnStopAnimation(int iTileId);
    // -1 for no sticky wild, and for a tile the screen does not have.
    int GetStickyWildId(int iTileId) const;
    bool HasTile(int iTileId) const { return iTileId >= 0 && static_cast<std::size_t>(iTileId) < Wilds.size(); }
};

} // namespace Casino::Slots
