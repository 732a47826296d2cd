/*
 * Plain records for a title's symbols, its grid tiles and its sticky-wild overlays, each with a
 * describe function that lists the fields a template can set. SymbolInfo holds SkeletonInfo
 * entries in its Payline list, so reading a symbol also relies on that record's description.
 * StickyWildUIHandler keeps one StickyWildTileInfo per tile and changes its id during play.
 */
#pragma once
// Symbol and tile descriptions set in a title's template.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"

namespace Casino::Slots {

struct SkeletonInfo {
    std::string Name;
    float Duration = 0;
    // The quoted name is the key of the field and is separate from the member, so renaming the
    // member alone does not change the key.
    static void describe(engine::RecordBuilder<SkeletonInfo> &b) {
        b.field("Name", &SkeletonInfo::Name).field("Duration", &SkeletonInfo::Duration);
    }
};

struct SymbolInfo {
    std::string Name;
    std::shared_ptr<engine::Sprite> Symbol;
    std::int32_t MinimumSymbolsRequiredToPlaySound = 0;
    engine::Vector2 WeightHeight{100, 100};
    bool IsSecondLayerSymbol = false;
    engine::SkeletonData Skeleton;
    std::vector<SkeletonInfo> Payline;
    static void describe(engine::RecordBuilder<SymbolInfo> &b) {
        b.field("Name", &SymbolInfo::Name)
            .field("Symbol", &SymbolInfo::Symbol)
            .field("MinimumSymbolsRequiredToPlaySound", &SymbolInfo::MinimumSymbolsRequiredToPlaySound)
            .field("WeightHeight", &SymbolInfo::WeightHeight)
            .field("IsSecondLayerSymbol", &SymbolInfo::IsSecondLayerSymbol)
            .field("Skeleton", &SymbolInfo::Skeleton)
            .field("Payline", &SymbolInfo::Payline);
    }
};

// Five fields are described for the template. Id, AnimationName and Duration are not, so they
// start from the defaults here until code sets them.
struct TileInfo {
    engine::Ref<engine::GameObject> GrandParent;
    engine::Ref<engine::GameObject> Tile;
    engine::Ref<engine::ui::Image> Symbol;
    std::int32_t DefaultLayer = 0;
    engine::Ref<engine::SkeletonGraphic> WinningAnimation;
    std::int32_t Id = 0;
    std::string AnimationName;
    float Duration = 0;
    static void describe(engine::RecordBuilder<TileInfo> &b) {
        b.field("GrandParent", &TileInfo::GrandParent)
            .field("Tile", &TileInfo::Tile)
            .field("Symbol", &TileInfo::Symbol)
            .field("DefaultLayer", &TileInfo::DefaultLayer)
            .field("WinningAnimation", &TileInfo::WinningAnimation);
    }
};

struct StickyWildTileInfo {
    engine::Ref<engine::SkeletonGraphic> WildAnimation;
    // Starts at -1, the value that stands for no sticky wild, which leaves 0 free as a real id.
    std::int32_t StickyWildId = -1;
    static void describe(engine::RecordBuilder<StickyWildTileInfo> &b) {
        b.field("WildAnimation", &StickyWildTileInfo::WildAnimation).field("StickyWildId", &StickyWildTileInfo::StickyWildId);
    }
};

} // namespace Casino::Slots
