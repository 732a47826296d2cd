#include "host/BridgeManager.h"

#include <string>

#include "engine/Host.h"
#include "engine/Registry.h"
#include "services/Debug.h"

void BridgeManager::SendMessageToIOS(std::string_view messageToHub) {
    std::string line = "PlexaDebug: messageToNative: ";
    line += messageToHub;
    Debug::LogOnProd(line);
    messageToAndroid(messageToHub);
}

// The host's answer is not used; a missing host is not retried.
void BridgeManager::messageToAndroid(std::string_view message) { engine::Host::send(message); }

void BridgeManager::messageFromNative(std::string_view message) { Debug::LogOnProd(message); }

ENGINE_REGISTER_COMPONENT(BridgeManager, "BridgeManager") {}
