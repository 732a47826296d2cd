#pragma once
#include <string>

#include "assets/AssetMapper.h"

// The bundle loader of every slot scene: picks the title's template from the bundle.
class SlotAssetMapper : public AssetMapper {
public:
    std::string prefabName;

    void LoadAssetsFromBundle() override;
    void LoadTextAssetsFromBundle() override {}
    // A title left in mid-spin is built anew; one left between spins comes back as it was.
    bool ResumeGamePrefab() override;

protected:
    void onEnable() override;
};
