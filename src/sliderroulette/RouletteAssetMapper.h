#pragma once
#include <string>

#include "assets/AssetMapper.h"

namespace Casino::SliderGames::Roulette {

// The game's bundle loader: downloads when switched on and takes its template by name.
class RouletteAssetMapper : public AssetMapper {
public:
    std::string prefabName;

    void LoadAssetsFromBundle() override;

protected:
    void onEnable() override;
};

} // namespace Casino::SliderGames::Roulette
