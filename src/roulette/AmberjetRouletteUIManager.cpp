/*
 * Puts this component's own sprites on the roulette table screen. SetUIBasedOnGameVariant hands
 * the sprites to the RouletteUIManager for every game name, and repaints the listed images for one
 * name alone.
 */
#include "roulette/AmberjetRouletteUIManager.h"

#include "engine/Registry.h"
#include "roulette/RouletteUIManager.h"

void AmberjetRouletteUIManager::SetUIBasedOnGameVariant(const std::string &gameName) {
    UpdateRouletteUIManagerReferences();
    if (gameName == "zudamberjetroulette") UpdateUI();
}

void AmberjetRouletteUIManager::UpdateRouletteUIManagerReferences() {
    RouletteUIManager *ui = rouletteUIManager.get();
    if (!ui) return;
    // A sprite left unset here leaves the table screen's own one in place.
    if (blackNumberBG_aj) ui->blackNumberBG = blackNumberBG_aj;
    if (zeroNumberBG_aj) ui->zeroNumberBG = zeroNumberBG_aj;
    if (redNumberBG_aj) ui->redNumberBG = redNumberBG_aj;
    if (TableBG_aj) ui->TableBG = TableBG_aj;
    if (neighborsBGSprite_aj) ui->neighborsBGSprite = neighborsBGSprite_aj;
    // The list is replaced whole, even by an empty one; in that case the side view below keeps the
    // sprite it has.
    ui->wheelResultInfo.ResultSprites = ResultSprites;
    if (ui->sideViewImage && !ResultSprites.empty()) ui->sideViewImage->sprite = ResultSprites.front();
}

void AmberjetRouletteUIManager::UpdateUI() {
    for (auto &entry : updateComponentsList) {
        if (!entry.image) continue;
        entry.image->sprite = entry.sprite;
        // Images without the flag keep their scene colour, so only the sprite changes.
        if (entry.canChangeImageColor) entry.image->color = engine::Color{0, 0, 0, 1};
    }
}

ENGINE_REGISTER_COMPONENT(AmberjetRouletteUIManager, "AmberjetRouletteUIManager") {
    using A = AmberjetRouletteUIManager;
    t.field("rouletteUIManager", &A::rouletteUIManager);
    t.field("updateComponentsList", &A::updateComponentsList);
    t.field("blackNumberBG_aj", &A::blackNumberBG_aj);
    t.field("zeroNumberBG_aj", &A::zeroNumberBG_aj);
    t.field("redNumberBG_aj", &A::redNumberBG_aj);
    t.field("TableBG_aj", &A::TableBG_aj);
    t.field("neighborsBGSprite_aj", &A::neighborsBGSprite_aj);
    t.field("ResultSprites", &A::ResultSprites);
}
