#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "host/GameInfo.h"
#include "host/PlainRecord.h"
#include "services/ErrorResponseInfo.h"
#include "sliderroulette/BetLimitResponseInfo.h"
#include "sliderroulette/SpinResponseInfo.h"

class GameManager;

namespace Casino::SliderGames::Roulette {

// Cell name to amount in minor units (integer text), in the order of each cell's first bet.
using BetMap = std::vector<std::pair<std::string, std::string>>;

// The host link: reads the load message at creation, applies bet limits, takes the server's replies,
// sends the spin request and leaves the game. Everything the game sends goes through here, so that
// nothing goes out once the game was left.
class Information : public engine::Component {
public:
    static constexpr float MIN_RESPONSE_TIME = 0;
    static constexpr float MAX_RESPONSE_TIME = 1;
    static constexpr float kStoredLimitDelay = 3;

    static Information *Instance();

    engine::Ref<GameManager> gameManager;
    ::GameInfo gameInfo;
    BetLimitResponseInfo betLimitResponseInfo;
    SpinResponseInfo spinResponseInfo;
    ErrorResponseInfo errorResponseInfo;
    std::string JsonFilePath;

    const GameInfoArgs &GameInfo() const { return gameInfo.args; }
    const BetLimitResponseInfoArgs &GetBetLimitResponseInfo() const { return betLimitResponseInfo.args; }
    const SpinResponseInfoArgs &GetSpinResponseInfoArgs() const { return spinResponseInfo.args; }
    const ErrorResponseInfoData &GetErrorResponseInfo() const { return errorResponseInfo.args.data; }

    void OnServerMessageReceived(const std::string &messageGroup, const OrderedJson &totalData,
                                 const std::string &messageType, const OrderedJson &messageData);
    void SendNewRouletteSpinRequestToCore(const BetMap &betDict);
    void SendUnloadGameRequest();
    void OnBetLimitData();

    // A spin request is out and its reply not yet taken.
    bool IsAwaitingSpinReply() const { return awaitingReply_; }
    // The game was left: nothing more goes out until the next load message.
    bool HasLeft() const { return left_; }
    void OnGameLeft();

    // Outbound, each dropped once the game was left or without a host.
    void SendGameState(std::string_view state);
    void SendActiveGameStatus();
    void SendUpdateAppBalance();
    void SendRequestForDepositeUrl();
    void SendReloadGame();

    // Offline replies from the built-in resources (JsonFilePath + name), after a random delay.
    void GetSpinResponse() { GetResponseInfo("SpinInfo"); }
    void GetBetLimitResponse() { GetResponseInfo("BetLimitInfo"); }
    void GetErrorResponse() { GetResponseInfo("ErrorInfo"); }
    void GetResponseInfo(const std::string &name);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    GameManager *host() const;
    void SetGameInfo(const OrderedJson &gameLoadData);
    bool SetBetLimitResponseInfo(const OrderedJson &args, const char *source);
    void SetSpinResponseInfo(const OrderedJson &totalData);
    void SetErrorResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData);
    void SendRequestInfo(const std::string &requestJSON);
    void OnSpinReplyOverdue();

    std::uint64_t serverToken_ = 0, leftToken_ = 0;
    bool subscribed_ = false;
    bool liveLimitsApplied_ = false;
    bool awaitingReply_ = false;
    bool left_ = false;
};

} // namespace Casino::SliderGames::Roulette
