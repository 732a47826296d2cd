/*
 * Declares an AssetMapper whose game prefab is chosen by a name held in registered data.
 */
#pragma once
#include <string>

#include "assets/AssetMapper.h"

// The double-zero scene's bundle loader.
class AmericanRouletteAssetMapper : public AssetMapper {
public:
    std::string gamePrefabName;
    void LoadAssetsFromBundle() override;

protected:
    void onEnable() override;
};
