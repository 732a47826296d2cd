#pragma once
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetMapper.h"

// The velvet blackjack bundle loader: card faces, the flip card, the checking-for-blackjack
// template and the table template.
class VBJAssetMapper : public AssetMapper {
public:
    std::string gamePrefabName;
    std::string cardsSpriteSheetName;
    std::string cardPrefabName;
    std::string checkingForBJName;

    std::vector<std::shared_ptr<engine::Sprite>> cards;
    std::shared_ptr<engine::Prefab> AM_Card;
    std::shared_ptr<engine::Prefab> CheckingForBJ;

    void LoadAssetsFromBundle() override;
    void LoadGamePrefab() override;

protected:
    void onEnable() override;
};
