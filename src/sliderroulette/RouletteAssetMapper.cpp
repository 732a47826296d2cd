/*
 * Starts loading the game's bundle as soon as the component is enabled, and later takes gamePrefab
 * out of it by the configured prefabName.
 */
#include "sliderroulette/RouletteAssetMapper.h"

#include "engine/Registry.h"

namespace Casino::SliderGames::Roulette {

void RouletteAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

void RouletteAssetMapper::LoadAssetsFromBundle() { gamePrefab = GetPrefabFromBundle(prefabName); }

ENGINE_REGISTER_COMPONENT(RouletteAssetMapper, "Casino.SliderGames.Roulette.RouletteAssetMapper") {
    t.base<AssetMapper>();
    t.field("prefabName", &RouletteAssetMapper::prefabName);
}

} // namespace Casino::SliderGames::Roulette
