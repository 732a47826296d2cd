/*
 * Holds the callbacks that link the engine to its embedding app and forwards text and queries
 * through them. The three slots share one static state, and reset() empties them all.
 */
#include "engine/Host.h"

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
struct HostState {
    Host::Outbound outbound;
    Host::Autorotate autorotate;
    Host::Inbound inbound;
};
HostState &hs() {
    static HostState s;
    return s;
}
} // namespace

void Host::setOutbound(Outbound fn) { hs().outbound = std::move(fn); }
void Host::setAutorotate(Autorotate fn) { hs().autorotate = std::move(fn); }
void Host::setInbound(Inbound fn) { hs().inbound = std::move(fn); }

bool Host::send(std::string_view text) {
    // The call goes through a copy, so a callback may replace or reset the slots while it runs.
    auto fn = hs().outbound;
    if (!fn) return false;
    fn(text);
    return true;
}

int Host::autorotateSetting() {
    auto fn = hs().autorotate;
    return fn ? fn() : 0;
}

bool Host::deliver(std::string_view text) {
    auto fn = hs().inbound;
    if (!fn) {
        Log::warning("host message dropped: nothing receives host messages yet");
        return false;
    }
    fn(text);
    return true;
}

void Host::reset() { hs() = HostState{}; }

} // namespace engine
