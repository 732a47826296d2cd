#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The embedding app as the engine sees it: a text channel out (the host's message method), a
// query of the system's auto-rotation setting, and the receiver of the host's messages in.
class Host {
public:
    using Outbound = std::function<void(std::string_view)>;
    using Autorotate = std::function<int()>;
    using Inbound = std::function<void(std::string_view)>;

    static void setOutbound(Outbound fn);
    static void setAutorotate(Autorotate fn);
    static void setInbound(Inbound fn);
    // False when no host listens.
    static bool send(std::string_view text);
    // The host's answer; 0 when there is no host.
    static int autorotateSetting();
    // Delivers one host message to the receiver; false (and a log line) when none is set.
    static bool deliver(std::string_view text);
    static void reset();
};

} // namespace engine
