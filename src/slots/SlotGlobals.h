#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "slots/SlotRecords.h"

namespace Casino::Slots {

// The state every slot part shares while a slot game runs: the title's configuration (scene values),
// the bet and the balance shown, the round flags, auto-spin and gamble state, and the per-game
// settings kept in the settings store.
class SlotGlobals : public engine::Component {
public:
    static SlotGlobals *Instance();

    // Title configuration.
    std::int32_t noOfLines = 0;
    std::int32_t NumberOfReels = 5;
    std::int32_t NumberOfRows = 4;
    std::int32_t RowCountForTileMapping = 4;
    std::int32_t TotalNumberOfTiles = 0;
    std::int32_t TopRowId = 3;
    std::int32_t TileSize = 0;
    std::int32_t TileSizeOffset = 0;
    std::int32_t BigWinThreshold = 20;
    std::int32_t SuperBigWinThreshold = 40;
    std::int32_t Wild = 10;
    std::int32_t Scatter = 12;
    std::int32_t MinimumScatterSymbolCount = 4;
    std::int32_t Sym_Anticipation = -1;
    std::int32_t MinimumAnticipationSymbolCount = 2;
    std::int32_t numberOfBetLine = 1024;
    bool AutoSpinResponseWithStates = false;
    bool IsStickyWildFeatureAvaliable = false;
    bool IsScatterAnimation = false;
    bool IsScatterMultipleSymbols = false;
    bool IsAnticipationAvailable = false;
    bool DisableAnticipationOnSymbol = false;
    bool IsMultipleSoundsAvailable = true;
    std::string nameOfGame;

    // Bet, balance and round state.
    Money betPerLineAmount = 0;
    Money balanceAmount = 0;
    std::int32_t reelSetIndexId = 0;
    Money TotalFreeSpinWinAmount = 0;
    bool IsFreeSpinTriggered = false;
    bool IsDoingFreeSpin = false;
    bool IsDoingBonusFreeSpin = false;
    bool IsDoingBonusWinSpin = false;
    std::int32_t BonusFreeSpinId = -1;
    bool IsFreeSpinRoundFinished = false;
    bool IsDoingJackpot = false;
    bool IsBigWinAvailable = false;
    bool IsSuperBigWinAvailable = false;
    std::int32_t _iFeatureCurrentRound = 0;
    // Set while the load message gives a usable bet; without it the machine stays not ready.
    bool HasBetSteps = false;

    // Auto-spin state.
    bool IsAutoSpinning = false;
    std::int32_t autoSpinCount = 0;
    std::int32_t maxAutoSpinCount = 5;
    Money autoSpinWinTarget = -1;
    Money autoSpinLossLimit = 0;
    bool IsAutoSpinOnOkayClick = false;
    bool IsAutoSpinTillFeatureTrigger = false;

    // Gamble state.
    bool IsGambleFeatureAvaliable = false;
    std::function<void()> OnGambleResponseAction;
    std::int32_t gambleRound = 0, selectedCard = 0, collectType = 0, gambleType = 0;
    Money gambleAmount = 0, winAmount = 0, halfCollectedValue = 0, cappedValue = 0;
    std::int32_t lossValue = 0, winValue = 0;
    bool isHalfCollectEnabled = false, isMysteryEnabled = false, isInstantiated = false;
    std::vector<std::int32_t> previousCards;

    // Persisted per game id: key = nameOfGame + suffix.
    float VolumeLevel() const;
    void setVolumeLevel(float v);
    bool IsVolumeEnabled() const;
    void setIsVolumeEnabled(bool on);
    bool IsSoundEffectEnabled() const;
    void setIsSoundEffectEnabled(bool on);
    bool IsAmbientEffectEnabled() const;
    void setIsAmbientEffectEnabled(bool on);
    bool IsQuickSpinEnabled() const;
    void setIsQuickSpinEnabled(bool on);

    virtual Money GetTotalBetAmount() const;
    virtual std::int32_t GetCurrentFreeSpinRound();
    virtual void OnGameInfoAvailable();
    virtual void OnUnfinishedGameInfoAvailable();
    virtual void OnSpinResponseInfoAvailable();
    virtual void OnAutoSpinResponseInfoAvailable();
    bool IsCelebrationTrigger(Money WinAmount, std::int32_t iThresholdValue) const;

protected:
    void start() override;

private:
    int intSetting(const char *suffix, int fallback) const;
    void setIntSetting(const char *suffix, int v);
};

} // namespace Casino::Slots
