#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "host/PlainRecord.h"

// Plays the host without the host app: feeds stored host messages into GameManager, or, where no
// GameManager exists, hands a stored reply straight to a game's handler.
class LocalBridgeManager : public engine::Component {
public:
    // The shape of GameManager::OnServerMessageReceived's handlers.
    using Handler = std::function<void(const std::string &messageGroup, const OrderedJson &totalData,
                                       const std::string &messageType, const OrderedJson &messageData)>;

    // Made on first use on a persistent object named "LocalBridgeManager".
    static LocalBridgeManager *Instance();

    // GameManager.messageFromNative(message) and true; false when there is no GameManager.
    bool SendMessage(const std::string &message);
    // A "gameAvailable" for the game with the CDN handler's base URL and brand id.
    void GetGameAvailableRequest(const std::string &nameOfGame);
    // The stored load message of the game (built-in resource "<game>/JSONs/GameInfo"): null when there
    // is none or when it was delivered to GameManager; otherwise the parsed message.
    std::shared_ptr<OrderedJson> GetGameLoadResponse(const std::string &nameOfGame);
    // The offline reply path.
    void GetResponse(const std::string &jsonResponse, const Handler &handler);
};
