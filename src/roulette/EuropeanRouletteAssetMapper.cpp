/*
 * On enable, passes the game's bundle to the base class's set-up; LoadAssetsFromBundle then
 * fetches the prefab by the name in gamePrefabName.
 */
#include "roulette/EuropeanRouletteAssetMapper.h"

#include "engine/Registry.h"

void EuropeanRouletteAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

void EuropeanRouletteAssetMapper::LoadAssetsFromBundle() { gamePrefab = GetPrefabFromBundle(gamePrefabName); }

ENGINE_REGISTER_COMPONENT(EuropeanRouletteAssetMapper, "EuropeanRouletteAssetMapper") {
    t.base<AssetMapper>();
    t.field("gamePrefabName", &EuropeanRouletteAssetMapper::gamePrefabName);
}
