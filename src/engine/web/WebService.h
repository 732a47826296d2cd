#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace engine {

class WebRequest;

// Runs the engine's web requests: one libcurl multi handle on a worker thread of its own, which
// waits on the transfers' sockets, so bytes move whatever the frame rate. Completions and
// progress are handed to the main thread at the start of each frame, so requests complete there
// and routines waiting on them resume in the same frame, in the order the transfers ended.
class WebService : public Service {
public:
    WebService();
    ~WebService() override;

    void start(std::shared_ptr<WebRequest> request);
    // Takes a running request off the multi handle, waiting until the worker let go of it; false
    // when it was not running here.
    bool cancel(WebRequest *request);
    // Takes up what the worker finished; the engine calls it each frame.
    void poll();
    std::size_t activeCount() const { return active_.size() + local_.size(); }

private:
    void run();
    void pollLocal();

    void *multi_ = nullptr;
    // file:// requests read the device's own files; they stay on the main thread, completing
    // in the first frame after they were sent, as they always did.
    void *localMulti_ = nullptr;
    std::unordered_map<void *, std::shared_ptr<WebRequest>> local_;
    Engine *engine_ = nullptr;
    int hook_ = -1;
    // Main thread only: every request handed to the worker and not yet taken up again.
    std::unordered_map<void *, std::shared_ptr<WebRequest>> active_;

    // Between the threads, under mutex_.
    std::mutex mutex_;
    std::condition_variable removed_;
    std::vector<void *> toAdd_;
    std::vector<void *> toRemove_;
    std::vector<void *> removedDone_;
    std::vector<std::pair<void *, int>> finished_;
    bool stop_ = false;
    // Hints that let each side skip the lock when the other has nothing for it.
    std::atomic<bool> commands_{false};
    std::atomic<bool> anyFinished_{false};
    std::thread worker_;
};

// libcurl's process-wide set-up, done once from whichever thread gets there first.
void ensureCurlInitialised();

} // namespace engine
