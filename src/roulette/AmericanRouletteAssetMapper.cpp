/*
 * On enable, passes the game's bundle to the base class's set-up; LoadAssetsFromBundle then
 * fetches the prefab by the name in gamePrefabName.
 */
#include "roulette/AmericanRouletteAssetMapper.h"

#include "engine/Registry.h"

void AmericanRouletteAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

void AmericanRouletteAssetMapper::LoadAssetsFromBundle() { gamePrefab = GetPrefabFromBundle(gamePrefabName); }

ENGINE_REGISTER_COMPONENT(AmericanRouletteAssetMapper, "AmericanRouletteAssetMapper") {
    t.base<AssetMapper>();
    t.field("gamePrefabName", &AmericanRouletteAssetMapper::gamePrefabName);
}
