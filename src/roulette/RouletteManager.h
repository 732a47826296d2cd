#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "host/GameInfo.h"
#include "host/PlainRecord.h"
#include "host/TableGameRecords.h"
#include "roulette/RouletteBetState.h"

class RouletteUIManager;
class OrientationChangeHelper;
class RouletteSelectedNumbers;

// Classic roulette's game-flow controller: start-up, settings, the server protocol and the
// table's placement bookkeeping. One per scene.
class RouletteManager : public engine::Component {
public:
    static constexpr const char *NUMBER_00 = "00";
    static constexpr std::int32_t BETID_555 = 555;

    static RouletteManager *Instance();

    // Scene data.
    engine::Ref<engine::GameObject> amberjetRoulette;
    std::string JsonFilePath;
    std::int32_t totalNumbers = 37;
    std::vector<std::int32_t> neighbourBetNumberIds;
    engine::Ref<RouletteUIManager> uiManager;
    engine::Ref<OrientationChangeHelper> orientationHelper;
    RouletteGameInfo gameInfo;
    std::vector<std::int32_t> ReferanceBetIds;
    std::vector<BetLimitInfo> betLimitsInfo;

    // Set at start.
    std::map<std::string, std::int32_t> gamesDictionary;
    GameInfo loadData;
    bool hasLoadData = false;
    std::string gameName;
    bool enableTurboMode = true;
    bool IsTurboModeSpin = false;
    bool IsDragToBetOn = false;

    // The bets on the table, their history and the numbers they cover.
    RouletteBetState bets;
    std::vector<engine::Ref<engine::GameObject>> chipObjectsStack;
    engine::Ref<engine::GameObject> lastEnteredObject;
    engine::Ref<engine::GameObject> pointerDownObject;
    std::int32_t prevProgressCount = 0;
    engine::Event<std::int32_t> onBetPlaced;
    engine::Event<std::int32_t> onResetBetPlaced;

    std::optional<BetLimitResponseArgs> BetLimitResponseServer;
    bool IsNeighborsIndividual = false;
    bool CanSetRouletteTableView = false;
    bool IsPlacedRebet = false;
    // A spin request is out and its reply not yet taken.
    bool IsAwaitingSpinReply = false;

    // Bet types. Each gives the empty text for a row the table does not have.
    std::string GetBetTypeLocalizedText(std::int32_t betId) const;
    std::string GetBetTypeText(std::int32_t betId) const;
    // [minBet, maxBet] in minor units; [0, 0] for a row the table does not have.
    std::vector<float> GetMinAndMaxBetLimits(std::int32_t betId) const;
    const BetLimitInfo *betLimitRow(std::int32_t betId) const;
    std::int32_t GetGamesRulesIndex() const;

    // Protocol.
    void OnServerMessageReceived(const std::string &messageGroup, const OrderedJson &totalData,
                                 const std::string &messageType, const OrderedJson &messageData);
    void HubGamePlayMessage(const std::string &messageType, const OrderedJson &messageData,
                            const OrderedJson &totalData);
    void LoadBetLimitFromHub(const OrderedJson &args);
    void WinResponseFromHUB(const OrderedJson &args);
    void ShowErrorMessage(const OrderedJson *data);
    void OnClickOkButton();
    // Spot name to stake in minor units, in placement order.
    void SendNewRouletteSpinRequestToCore(const std::vector<std::pair<std::string, std::int64_t>> &betDict);
    static std::string BuildSpinRequest(const std::vector<std::pair<std::string, std::int64_t>> &betDict);
    static bool IsSpinResultZeroZero(std::int32_t result) { return result == 38 || result == -1; }
    void GoToLobbyButton();
    void OnNewGameResponse();
    std::string GetJsonResponseValue(const std::string &jsonFileName) const;
    void InitVariables(const std::string &name);

    // Placement bookkeeping (table and racetrack).
    void BetPlacedOn(RouletteSelectedNumbers &spot);
    void SetHighlightView(RouletteSelectedNumbers &spot);
    void ResetHighlightView(RouletteSelectedNumbers &spot);
    void UpdateProgressBar(bool bSpinCompleted, bool bRebet);
    void UpdateProgressBarWithDelay();

    // Table actions.
    void OnUndoAction();
    void OnClearSelectedNumbers(bool bClearButtonClicked);
    void RemoveCoin(engine::GameObject &spot);
    void OnRebetButtonAction(bool canSpin);
    void OnDoubleAndSpinAction();

    // Racetrack.
    void SetHighLightViewForNeighBours(const std::vector<std::int32_t> &numbers);
    void ResetHighLightViewForNeighBours(const std::vector<std::int32_t> &numbers);
    // The undo of a racetrack bet: its entry of the racetrack bets, by the marker's index.
    void RemoveNeighbourStack(std::size_t index);
    void RemoveNeighborsTextChips(std::size_t index);
    void UpdateNeighborsDictOnUndo(engine::GameObject &spot);

    static void PlaySound(const std::string &name);
    // The host bridge while the game may talk to it; null once the game was left.
    static class GameManager *Host();

    // Stops everything the game runs; after it the game sends nothing until the next load.
    void OnGameLeft();
    bool IsGameLeft() const { return gameLeft_; }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Takes the newest chip off the table spot of the newest history entry.
    void RemoveNewestCoin();
    void LoadDataFromHub();
    void UpdateBetLimit();
    void InitialLaunch();
    void OnSpinReplyOverdue();
    engine::Event<const std::string &, const OrderedJson &, const std::string &, const OrderedJson &>::Token
        serverToken_ = 0;
    bool subscribed_ = false;
    engine::Event<>::Token leftToken_ = 0;
    bool leftSubscribed_ = false;
    bool gameLeft_ = false;
    bool limitsReported_ = false;
};
