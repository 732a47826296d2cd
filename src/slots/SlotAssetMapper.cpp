#include "slots/SlotAssetMapper.h"

#include "engine/Registry.h"

void SlotAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

void SlotAssetMapper::LoadAssetsFromBundle() { gamePrefab = GetPrefabFromBundle(prefabName); }

ENGINE_REGISTER_COMPONENT(SlotAssetMapper, "SlotAssetMapper") {
    t.base<AssetMapper>();
    t.field("prefabName", &SlotAssetMapper::prefabName);
}
