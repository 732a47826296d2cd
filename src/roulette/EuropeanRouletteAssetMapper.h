/*
 * Declares an AssetMapper whose game prefab is chosen by a name held in registered data.
 */
#pragma once
#include <string>

#include "assets/AssetMapper.h"

// The single-zero scene's bundle loader.
class EuropeanRouletteAssetMapper : public AssetMapper {
public:
    std::string gamePrefabName;
    void LoadAssetsFromBundle() override;

protected:
    void onEnable() override;
};
