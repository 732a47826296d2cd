#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "host/GameInfo.h"
#include "host/PlainRecord.h"
#include "services/ErrorResponseInfo.h"
#include "slots/SlotConstants.h"
#include "slots/SlotRecords.h"

class GameManager;

namespace Casino::Slots {

// The slot game model: the slots' one link to the game server. Reads the load message, keeps the
// records of the last replies, builds and sends every slot request and hands each reply on through
// the router in a fixed order.
class Information : public engine::Component {
public:
    static Information *Instance();

    static constexpr const char *ReelSet = "reelset";
    static constexpr const char *Message = "message";
    static constexpr const char *Jackpot = "Jackpot";
    static constexpr const char *NewGameResponse = "NewGameResponse";
    static constexpr const char *GambleResponse = "GambleResponse";
    static constexpr const char *AutoPlayAllowed = "AutoPlayAllowed";
    static constexpr const char *Error = "error";
    static constexpr const char *FeatureTypeResponse = "FeatureType";
    static constexpr float MIN_RESPONSE_TIME = 0.0f;
    static constexpr float MAX_RESPONSE_TIME = 1.0f;

    // Records (the accessors give the part the other slot parts read).
    const ::GameInfo &GameInfo() const { return gameInfo; }
    const ReelSetInfoData &ReelSetInfo() const { return reelSetInfo.args.data; }
    const JackpotInfoData &JackpotInfo() const { return jackpotInfo.args.data; }
    const SpinResponseInfoData &SpinResponseInfo() const { return spinResponseInfo.args.data; }
    const AutoSpinResponseInfoData &AutoSpinResponseInfo() const { return autoSpinResponseInfo.args.data; }
    const BonusFreeSpinResponseData &BonusFreeSpinResponse() const { return bonusFreeSpinResponseInfo.args.data; }
    const ErrorResponseInfoData &ErrorResponseInfo() const { return errorResponseInfo.args.data; }
    const GambleResponseInfoData &GambleResponseInfo() const { return gambleResponseInfo.args.data; }

    // Optional sections of the last spin reply; empty when the section was absent.
    std::optional<Casino::Slots::FeatureTrigger> FeatureTrigger;
    std::optional<Casino::Slots::FeatureType> FeatureType;
    std::optional<Casino::Slots::GambleDetails> GambleDetails;
    std::optional<Casino::Slots::JackpotWinnerInfo> JackpotWinnerInfo;
    std::optional<Casino::Slots::GameOver> GameOver;
    std::optional<BonusSpinDetails> BonusSpinDetailsInfo;
    std::optional<Casino::Slots::PickFeatureResult> PickFeatureResult;
    std::optional<Casino::Slots::UnfinishedGameInfo> UnfinishedGameInfo;

    bool hasUnfinishedGame = false;
    bool IsUnfinishedGameSetup = false;
    std::optional<SlotGameData> SlotGameDataParams;
    std::string jsonSlotGameData = "SlotGameData";
    std::int32_t CurrentGameId = 0;
    bool _IsResponseNotAvailable = false;

    // Simulator fields (scene values).
    std::string JsonFilePath, FreeGameSpinData, PickaTileFeatureData;
    std::int32_t TotalFreeSpinCount = 0, PickaFeatureCount = 0;
    std::int32_t _iFreeSpinCounter = 0, _iPickaFeatureRounds = 0;
    ForceReelDataInfo forceReelDataInfos;
    std::vector<std::int32_t> reelStopPositionForPlexa;

    // The reel-set table: key (index into reelsData) to entry, in insertion order.
    const std::vector<std::pair<std::int32_t, ReelDataInfo>> &dict_ReelData() const { return dict_ReelData_; }
    std::int32_t GetReelsDataKey(std::int32_t reelSetNo, const std::string &reelSetIdentifier) const;
    // At least one usable reel set has arrived.
    bool HasReelSets() const { return !dict_ReelData_.empty(); }
    // A spin reply is expected: one was asked for and has not come yet.
    bool IsSpinResponseExpected() const { return spinResponseExpected_; }
    // A gamble request is out and its reply has not come yet; only one may be out at a time.
    bool IsGambleResponseExpected() const { return gambleResponseExpected_; }

    virtual void InitVariables(const std::string &sceneName);
    // The player or the host left the game: nothing is sent or started until the next load message.
    static bool GameLeft() { return sGameLeft; }

    // Requests.
    void SendSpinRequest();
    void SendFreeSpinOrFeatureRequest(std::int32_t itemNo, Casino::Slots::FeatureRequest feature);
    void SendAutoSpinRequest(bool enable);
    void SendBonusFreeSpinsRequest();
    const bonusSpins *GetCurrentBonusSpins() const;
    void SendCardGambleRequest();
    void SendLadderGambleRequest();
    void SendUnloadGameRequest();
    void SendUnfinishedGameStartRequest();
    void SendRequestInfo(const std::string &requestJSON);
    void ClearFreeSpinCounter();

    // The reply handler (subscribed to GameManager::OnServerMessageReceived while enabled).
    void OnServerMessageReceived(const std::string &messageGroup, const OrderedJson &totalData,
                                 const std::string &messageType, const OrderedJson &messageData);
    void OnResponseNotAvailable();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    void SetGameInfo(const OrderedJson &gameLoadData);
    void SetBonusFreeSpinResponseInfo(const OrderedJson &totalData);
    void SetReelSetInfo(const OrderedJson &totalData);
    void SetSpinResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData);
    void SetAdditionalSpinResponseInfos(const OrderedJson &messageData);
    static std::optional<Casino::Slots::JackpotWinnerInfo> LoadJackpotWinnerInfo(const OrderedJson &data,
                                                                                 const std::string &key);
    void SetAutoSpinResponseInfo(const OrderedJson &totalData);
    void SetJackpotInfo(const OrderedJson &totalData);
    void SetErrorResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData);
    void SetFeatureTypeResponse(const OrderedJson &messageData);
    void SetGambleResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData, bool resumed = false);
    // resumed: the reply answers the unfinished-game request, so its unfinished section is read.
    void SetAdditionalGambleResponseInfos(const OrderedJson &messageData, bool resumed);
    static GambleResponseInfoExtendedAttributes LoadGambleResponseInfoExtendedAttributes(const OrderedJson &responseData,
                                                                                         const std::string &key);
    bool SendGambleRequest(const GambleRequestInfoData &data);
    void SetAutoSliderParamsInfo(const std::string &data);
    // Why a spin reply cannot be presented on this machine ("" when it can).
    std::string SpinReplyMismatch(const SpinResponseInfoData &reply) const;
    void ArmResponseTimeOut();
    void EndResponseTimeOut();
    void RefuseReply(const std::string &why);
    void Resume();

    engine::Ref<GameManager> gameManager;
    ::GameInfo gameInfo;
    Casino::Slots::ReelSetInfo reelSetInfo;
    std::vector<std::pair<std::int32_t, ReelDataInfo>> dict_ReelData_;
    Casino::Slots::SpinResponseInfo spinResponseInfo;
    Casino::Slots::JackpotInfo jackpotInfo;
    Casino::Slots::AutoSpinResponseInfo autoSpinResponseInfo;
    BonusFreeSpinResponseInfo bonusFreeSpinResponseInfo;
    ::ErrorResponseInfo errorResponseInfo;
    Casino::Slots::GambleResponseInfo gambleResponseInfo;
    bool spinResponseExpected_ = false;
    bool gambleResponseExpected_ = false;
    // The unfinished game was asked for: its reply may be a gamble reply.
    bool unfinishedReplyExpected_ = false;
    engine::Event<const std::string &, const OrderedJson &, const std::string &, const OrderedJson &>::Token
        subscription_{};
    bool subscribed_ = false;
    engine::Subscription leftSubscription_;
    static inline bool sGameLeft = false;
};

} // namespace Casino::Slots
