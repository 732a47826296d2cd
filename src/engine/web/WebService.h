#pragma once
#include <memory>
#include <unordered_map>

#include "engine/Engine.h"

namespace engine {

class WebRequest;

// Runs the engine's web requests: one libcurl multi handle, advanced once a frame at the start of
// the frame, so requests complete on the main thread and routines waiting on them resume in the
// same frame.
class WebService : public Service {
public:
    WebService();
    ~WebService() override;

    void start(std::shared_ptr<WebRequest> request);
    // Takes a running request off the multi handle; false when it was not running here.
    bool cancel(WebRequest *request);
    // One step of every transfer; the engine calls it each frame.
    void poll();
    std::size_t activeCount() const { return active_.size(); }

private:
    void *multi_ = nullptr;
    Engine *engine_ = nullptr;
    int hook_ = -1;
    std::unordered_map<void *, std::shared_ptr<WebRequest>> active_;
};

// libcurl's process-wide set-up, done once from whichever thread gets there first.
void ensureCurlInitialised();

} // namespace engine
