/*
 * Picks the first entry whose brand and jurisdiction fit and invokes its event at start; without a
 * GameManager or a brand, nothing matches and nothing runs.
 */
#include "host/BrandSpecificAction.h"

#include <algorithm>
#include <cctype>

#include "host/GameManager.h"

const BrandActionData *BrandSpecificAction::matching() const {
    GameManager *gm = GameManager::instance();
    std::string brand = gm && gm->GameBrandId ? *gm->GameBrandId : std::string();
    bool hasBrand = gm && gm->GameBrandId;
    std::optional<std::string> jurisdiction = gm ? gm->GameState : std::nullopt;
    for (const auto &entry : brandSpecificActionData) {
        if (!hasBrand || entry.brandId != brand) continue;
        // An entry without a state fits any jurisdiction, so it hides later entries of the same
        // brand; more specific ones belong ahead of it.
        if (entry.state.empty()) return &entry;
        std::string lower = entry.state;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Only the entry's side is lowered: "NJ" there matches a GameState of "nj".
        if (jurisdiction && *jurisdiction == lower) return &entry;
    }
    return nullptr;
}

void BrandSpecificAction::start() {
    if (const BrandActionData *entry = matching()) entry->specificEvents.invoke();
}

ENGINE_REGISTER_COMPONENT(BrandSpecificAction, "BrandSpecificAction") {
    t.field("brandSpecificActionData", &BrandSpecificAction::brandSpecificActionData);
}
