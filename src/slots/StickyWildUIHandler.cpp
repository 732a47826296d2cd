/*
 * Shows, hides and identifies the sticky-wild overlay of each grid tile. OnStartAnimation shows
 * the overlay and records an id, and OnStopAnimation undoes both. EnableStickyWildSymbol changes
 * only the visibility, so a hidden overlay keeps its id. A tile index outside Wilds is ignored.
 */
#include "slots/StickyWildUIHandler.h"

#include "engine/Registry.h"

namespace Casino::Slots {

void StickyWildUIHandler::OnStartAnimation(int iTileId, int iStickyWildId, const std::string &animationName) {
    if (!HasTile(iTileId)) return;
    auto &tile = Wilds[static_cast<std::size_t>(iTileId)];
    if (auto *anim = tile.WildAnimation.get()) {
        anim->initialize(true);
        if (!animationName.empty()) anim->setAnimation(0, animationName, false);
        anim->gameObject()->setActive(true);
    }
    // Stored even when the tile has no overlay to animate, so GetStickyWildId still reports the
    // wild.
    tile.StickyWildId = iStickyWildId;
}

void StickyWildUIHandler::EnableStickyWildSymbol(int iTileId, bool bEnable) {
    if (!HasTile(iTileId)) return;
    if (auto *anim = Wilds[static_cast<std::size_t>(iTileId)].WildAnimation.get()) anim->gameObject()->setActive(bEnable);
}

void StickyWildUIHandler::OnStopAnimation(int iTileId) {
    if (!HasTile(iTileId)) return;
    EnableStickyWildSymbol(iTileId, false);
    Wilds[static_cast<std::size_t>(iTileId)].StickyWildId = -1;
}

int StickyWildUIHandler::GetStickyWildId(int iTileId) const {
    return HasTile(iTileId) ? Wilds[static_cast<std::size_t>(iTileId)].StickyWildId : -1;
}

} // namespace Casino::Slots

using Casino::Slots::StickyWildUIHandler;
ENGINE_REGISTER_COMPONENT(StickyWildUIHandler, "Casino.Slots.StickyWildUIHandler") {
    t.field("Wilds", &StickyWildUIHandler::Wilds);
}
