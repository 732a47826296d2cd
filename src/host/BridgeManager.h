#pragma once
#include <string_view>

#include "engine/Component.h"

// The module's only door out to the host.
class BridgeManager : public engine::Component {
public:
    // Logs the text and hands it to the host's message method.
    static void SendMessageToIOS(std::string_view messageToHub);
    static void messageToAndroid(std::string_view message);
    static void messageFromNative(std::string_view message);
};
