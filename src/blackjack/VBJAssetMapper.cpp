/*
 * Fetches the blackjack game's sprites and prefabs from its asset bundle by names held in
 * registered fields. Enabling the component starts the bundle's initialisation,
 * LoadAssetsFromBundle fills the asset members, and LoadGamePrefab finishes the table and hands
 * this mapper to the UI manager.
 */
#include "blackjack/VBJAssetMapper.h"

#include "blackjack/BJUIManager.h"
#include "blackjack/records/BJConstants.h"
#include "engine/Log.h"
#include "engine/Registry.h"

void VBJAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

void VBJAssetMapper::LoadAssetsFromBundle() {
    cards = GetSpritesFromBundle(cardsSpriteSheetName);
    // A short sheet only logs a warning and loading goes on, so code that indexes cards by card id
    // must not assume 52 entries.
    if (cards.size() < static_cast<std::size_t>(BJConstants::CARD_COUNT))
        engine::Log::warning("blackjack: the card sheet has " + std::to_string(cards.size()) + " faces");
    AM_Card = GetPrefabFromBundle(cardPrefabName);
    CheckingForBJ = GetPrefabFromBundle(checkingForBJName);
    gamePrefab = GetPrefabFromBundle(gamePrefabName);
}

void VBJAssetMapper::LoadGamePrefab() {
    // The base call has to come first, as the table instance is read right after it.
    AssetMapper::LoadGamePrefab();
    // The table is reached by its own name ("Canvas"), not as a clone.
    if (auto *table = instantiatedGamePrefab.get(); table && gamePrefab) table->setName(gamePrefab->tree().value("name", table->name()));
    if (auto *ui = BJUIManager::Instance()) ui->assetMapper = this;
}

ENGINE_REGISTER_COMPONENT(VBJAssetMapper, "VBJAssetMapper") {
    t.base<AssetMapper>();
    t.field("bundleName", &VBJAssetMapper::bundleName);
    t.field("gamePrefabName", &VBJAssetMapper::gamePrefabName);
    t.field("cardsSpriteSheetName", &VBJAssetMapper::cardsSpriteSheetName);
    t.field("cardPrefabName", &VBJAssetMapper::cardPrefabName);
    t.field("checkingForBJName", &VBJAssetMapper::checkingForBJName);
}
