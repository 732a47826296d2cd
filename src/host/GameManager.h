#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "host/HostMessageRecords.h"
#include "host/LifecycleHooks.h"
#include "host/PlainRecord.h"
#include "services/ErrorResponseInfo.h"

// The host bridge's dispatcher and the game lifecycle. Lives on the first scene's persistent object
// for the whole process; games reach it through instance().
class GameManager : public engine::Component {
public:
    // (message group, whole message, message type ("" unless the group is "message"), "args").
    using ServerMessageEvent =
        engine::Event<const std::string &, const OrderedJson &, const std::string &, const OrderedJson &>;
    static ServerMessageEvent OnServerMessageReceived;
    // Raised when the player or the host leaves the game (UnloadGame, ClosePlexa, and so a game-server
    // "unloadGame"), before any tween is completed and before the host is told. From then on a game sends
    // nothing and starts nothing (no request, no state, no tween or delayed call of its own) until the
    // next load message; tween callbacks completed right after must check for that themselves.
    static engine::Event<> OnGameLeft;
    // The host's language code, kept for the process.
    static std::string sLocale;

    static GameManager *instance();
    static void setInstance(GameManager *gm);
    static LifecycleHooks &hooks();

    // Instance state.
    engine::Event<bool> action;                      // true for landscape
    engine::Event<std::int64_t> OnWalletUpdator;     // balance in minor units
    std::optional<std::string> gameName = std::string();
    std::optional<std::string> GameBrandId;
    std::optional<std::string> GameState;            // jurisdiction code, not a play state
    std::int32_t GameLabelId = 0;
    bool IsSliderGameOpen = false;
    bool IsLossLimitBreached = false;
    std::shared_ptr<const OrderedJson> gameLoadData;
    std::shared_ptr<const OrderedJson> betLimitData;
    CloudFrontInfo _cloudFrontJsonResponseInfo;
    OrderedJson CloudFrontHeader = OrderedJson::object();
    GameAvailableInfo _gameAvailableResponseInfo;
    WalletInfo _walletInfoResponseInfo;
    bool IsBonusSpinFeatureActive = false;
    // Emptied in place when replaced, so holders of the old one see it empty.
    std::shared_ptr<OrderedJson> bonusFreeSpinsData = std::make_shared<OrderedJson>(OrderedJson::object());
    std::vector<std::string> availableSceneInBuild;
    std::optional<std::string> _sceneNameToLoad;
    bool _bGameAvailable = false;
    bool _bSceneAvailable = false;
    std::vector<std::string> availableGames = {
        "zudsliderperfectblackjackpro", "zudsliderblackjack", "zudslidereuroroulette", "zudminislidereuroroulette",
        "zudamericanroulettepa", "zudamericanroulette", "zudvelvetblackjackprosp", "zudmhvelvetblackjack",
        "zudmhvelvetblackjackes", "zudyakrage", "zudyakragepa", "zudqrvcrownmintspa", "zudqrvcrownmints",
        "zudhalvenorcoinwhirlpa", "zudhalvenorcoinwhirl", "zudeuroroulettepro", "zudamberjetroulette",
        "zudduneOrak", "zudblackjackpro", "zudblackjack", "zudblackjackluckwheel"};
    bool IsForceOrientation = false;

    const CloudFrontArgs &_cloudFrontJsonArgs() const { return _cloudFrontJsonResponseInfo.args; }
    const GameAvailableInfoArgs &_gameAvailableArgs() const { return _gameAvailableResponseInfo.args; }

    // Inbound.
    void messageFromNative(std::string_view jsonData);
    void OnServerMessageAvailable(const std::string &messageGroup, const OrderedJson &totalData,
                                  const std::string &messageType, const OrderedJson &messageData);
    // False when the message is dropped (its "args" has no "data").
    bool SetErrorResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData);
    // Appends the wire's button actions ({button name: action id}, in the order of the text).
    static void SetAdditionalErrorResponseInfos(ErrorResponseInfo &info, const OrderedJson &messageData);

    // Outbound.
    void SendMessageToHub(std::string_view jsonRequest);
    void SendGameState(std::string_view gameState);
    void SendGameLoadingStatus(std::string_view loadingType);
    void SendGameAvailabilityStatus(bool hasGame);
    void SendGameAvailabilityStatus(const std::string &requestedGame, bool hasGame);
    void SendBundleLoadingStatus(std::string_view bundleType, std::int32_t percentVal);
    void SendPlexaOpenStatus();
    void SendGameUnloadedStatus();
    void SendPlexaCloseStatus();
    void SendActiveGameStatus();
    void SendIdleGameStatus();
    void SendRequestForDepositeUrl();
    void UpdateAppBalance();
    void BalanceDetailReq();
    void SendReloadGame();
    void UnfinishedOkayButtonAction();
    void SendUnfinishedGameStartStatus();

    // Lifecycle.
    void InitLandscapeSupport();
    void ForceChangeOrientation(std::int32_t orientationId);
    static void setLocale(const std::string &locale);
    static const std::string &getLocale() { return sLocale; }
    void InitBuildSettingsInfo();
    static std::string GetSceneNameToLoad(const std::string &responseGameName);
    static bool IsValidateUrl(const std::string &urlPath, const std::string &versionId);
    void CheckGameAvailability(const std::string &gameAvailableGameName, const std::string &baseUrl,
                               const std::string &brandId);
    // The "gameAvailable" request whose scene is loading or whose bundle is on its way: 0 when none
    // waits. Each request gets one answer, for its own game id, in the order asked.
    std::uint64_t PendingAvailabilityRequest() const { return pendingAvailability_ ? pendingAvailability_->id : 0; }
    // The answer to that request; an id that no longer waits is ignored.
    void AnswerGameAvailability(std::uint64_t request, bool available);
    // What a newer request does to the one that waits: Cancel answers that one false at once and
    // drops its scene load; Wait takes the newer one up once that one is answered. More than
    // kMaxQueuedAvailability requests behind the waiting one cancel it, as Cancel does.
    enum class AvailabilityOverlap { Cancel, Wait };
    AvailabilityOverlap availabilityOverlap = AvailabilityOverlap::Cancel;
    static constexpr std::size_t kMaxQueuedAvailability = 32;
    void StartGame(const std::shared_ptr<const OrderedJson> &totalData);
    void UnloadGame();
    void ClosePlexa();
    void ResetBonusSpinFeature(bool bBonusSpinFeatureEnable);
    // Replays the current game's stored load message through the local host simulator.
    void RequestToReloadGame();
    static bool IsSoundEffectsEnabled();
    static void setIsSoundEffectsEnabled(bool on);

    // The text logged for an inbound message: request-header values of "trackingInformation" hidden.
    static std::string loggedInboundText(std::string_view jsonData, const OrderedJson *parsed);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct AvailabilityRequest {
        std::uint64_t id = 0;
        std::string gameName;
        std::optional<unsigned long long> sceneGeneration;   // its scene load was asked for then
    };
    void dispatch(std::string_view jsonData);
    void sendStatus(std::string_view type);
    static void send(const OrderedJson &message);
    bool duplicate_ = false;
    struct QueuedAvailability {
        std::string gameName, baseUrl, brandId;
    };
    void cancelPendingAvailability();
    void runQueuedAvailability();
    std::optional<AvailabilityRequest> pendingAvailability_;
    std::deque<QueuedAvailability> queuedAvailability_;
    bool runningQueue_ = false;
    std::uint64_t lastAvailabilityId_ = 0;
    // The game last answered available and not asked about since: the one a load may start.
    std::optional<std::string> availableGame_;
    bool startingGame_ = false;
};
