#pragma once
#include <string>

#include "assets/AssetMapper.h"

// The bundle loader of every slot scene: picks the title's template from the bundle.
class SlotAssetMapper : public AssetMapper {
public:
    std::string prefabName;

    void LoadAssetsFromBundle() override;
    void LoadTextAssetsFromBundle() override {}

protected:
    void onEnable() override;
};
