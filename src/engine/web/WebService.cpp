/*
 * Carries transfers from the main thread to a libcurl worker and back. start() stores the request
 * in active_ and queues its raw easy handle; run() adds that to the multi handle, drives it and
 * queues the handle again with its result code. poll() matches the code to the request, then
 * either queues the handle anew for a redirect or finishes the request. The maps own the requests,
 * so an entry must outlast the worker's use of its handle. URLs that begin with "file:" skip the
 * worker: poll() drives them on a second multi handle.
 */
#include "engine/web/WebService.h"

#include <algorithm>
#include <unordered_set>

#include <curl/curl.h>

#include "engine/Log.h"
#include "engine/web/WebRequest.h"

namespace engine {

void ensureCurlInitialised() {
    static std::once_flag once;
    // call_once also makes a second caller wait until the set-up has finished, so neither goes on
    // with libcurl half set up.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebService::WebService() {
    ensureCurlInitialised();
    multi_ = curl_multi_init();
    localMulti_ = curl_multi_init();
    engine_ = Engine::current();
    if (engine_) hook_ = engine_->addFrameHook(FramePhase::EarlyUpdate, [this] { poll(); });
    // Started last, because run() reads multi_ at once and takes no lock for it.
    worker_ = std::thread([this] { run(); });
}

WebService::~WebService() {
    if (engine_ && hook_ >= 0) engine_->removeFrameHook(hook_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // run() looks at stop_ only inside the branch that commands_ opens, so stop_ alone could
        // leave the join below waiting. The wake-up then cuts short a poll that may last 1000 ms.
        commands_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM *>(multi_));
    worker_.join();
    // The worker is gone: the multi handle is this thread's now.
    auto active = std::move(active_);
    for (auto &[easy, request] : active) {
        // Detached before fail() and before the map lets go of the request, as easy handles should
        // be out of the multi handle when it is cleaned up.
        curl_multi_remove_handle(static_cast<CURLM *>(multi_), static_cast<CURL *>(easy));
        request->fail(WebResult::ConnectionError, "Request aborted");
    }
    curl_multi_cleanup(static_cast<CURLM *>(multi_));
    auto local = std::move(local_);
    for (auto &[easy, request] : local) {
        curl_multi_remove_handle(static_cast<CURLM *>(localMulti_), static_cast<CURL *>(easy));
        request->fail(WebResult::ConnectionError, "Request aborted");
    }
    curl_multi_cleanup(static_cast<CURLM *>(localMulti_));
}

void WebService::start(std::shared_ptr<WebRequest> request) {
    void *easy = request->easyHandle();
    if (!easy || active_.count(easy) || local_.count(easy)) return;
    const std::string &url = request->url();
    if (url.size() >= 5 && std::equal(url.begin(), url.begin() + 5, "file:", [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
        })) {
        CURLMcode rc = curl_multi_add_handle(static_cast<CURLM *>(localMulti_), static_cast<CURL *>(easy));
        if (rc != CURLM_OK) {
            request->fail(WebResult::ConnectionError, curl_multi_strerror(rc));
            return;
        }
        local_.emplace(easy, std::move(request));
        return;
    }
    // Stored before the handle is queued, so the service owns the request by the time the worker
    // can touch it.
    active_.emplace(easy, std::move(request));
    {
        std::lock_guard lock(mutex_);
        toAdd_.push_back(easy);
        commands_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM *>(multi_));
}

bool WebService::cancel(WebRequest *request) {
    if (auto l = local_.find(request->easyHandle()); l != local_.end()) {
        curl_multi_remove_handle(static_cast<CURLM *>(localMulti_), static_cast<CURL *>(l->first));
        local_.erase(l);
        return true;
    }
    auto it = active_.find(request->easyHandle());
    if (it == active_.end()) return false;
    void *easy = it->first;
    std::unique_lock lock(mutex_);
    // Not yet started, or already finished: the worker no longer touches it.
    if (auto a = std::find(toAdd_.begin(), toAdd_.end(), easy); a != toAdd_.end()) {
        toAdd_.erase(a);
    } else if (auto f = std::find_if(finished_.begin(), finished_.end(), [&](auto &p) { return p.first == easy; });
               f != finished_.end()) {
        finished_.erase(f);
    } else {
        toRemove_.push_back(easy);
        commands_ = true;
        curl_multi_wakeup(static_cast<CURLM *>(multi_));
        // wait() gives up mutex_ while it sleeps, which lets the worker take toRemove_ and report
        // back. The test looks for this very handle, so a wake-up for another removal goes back to
        // sleep.
        removed_.wait(lock, [&] {
            return std::find(removedDone_.begin(), removedDone_.end(), easy) != removedDone_.end();
        });
        // Left behind, the entry would let a later cancel of the same handle return before the
        // worker had let go.
        removedDone_.erase(std::find(removedDone_.begin(), removedDone_.end(), easy));
        // It may have ended just before: that ending is no one's now.
        std::erase_if(finished_, [&](auto &p) { return p.first == easy; });
    }
    lock.unlock();
    active_.erase(it);
    return true;
}

void WebService::run() {
    auto *multi = static_cast<CURLM *>(multi_);
    std::unordered_set<void *> running;
    std::vector<void *> add, remove;
    std::vector<std::pair<void *, int>> done;
    for (;;) {
        if (commands_.load() || !done.empty()) {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            add.swap(toAdd_);
            remove.swap(toRemove_);
            commands_ = false;
            if (!done.empty()) {
                // Endings go over under the same lock that takes the removals, so once a removal
                // is reported, cancel() can find an earlier ending in finished_ and drop it.
                finished_.insert(finished_.end(), done.begin(), done.end());
                anyFinished_ = true;
            }
        }
        done.clear();
        if (!remove.empty()) {
            for (void *easy : remove) {
                curl_multi_remove_handle(multi, static_cast<CURL *>(easy));
                running.erase(easy);
            }
            {
                std::lock_guard lock(mutex_);
                removedDone_.insert(removedDone_.end(), remove.begin(), remove.end());
            }
            removed_.notify_all();
            remove.clear();
        }
        for (void *easy : add) {
            // A handle that libcurl refuses is reported as an ended transfer, so its request still
            // completes through poll() instead of staying in active_.
            if (curl_multi_add_handle(multi, static_cast<CURL *>(easy)) == CURLM_OK) running.insert(easy);
            else done.emplace_back(easy, int(CURLE_FAILED_INIT));
        }
        add.clear();
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The handle and code are copied out first, because removing the handle ends the life
            // of msg.
            CURL *easy = msg->easy_handle;
            int code = int(msg->data.result);
            curl_multi_remove_handle(multi, easy);
            running.erase(easy);
            done.emplace_back(easy, code);
        }
        if (!done.empty()) continue;   // hand them over before waiting
        // Waits at most 1000 ms when idle or 100 ms with transfers; socket activity or
        // curl_multi_wakeup() ends it sooner. A wake-up sent before this call still counts, so a
        // command queued during the pass is not left waiting.
        curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 100, nullptr);
    }
}

void WebService::pollLocal() {
    auto *multi = static_cast<CURLM *>(localMulti_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    std::vector<std::pair<std::shared_ptr<WebRequest>, int>> finished;
    while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = local_.find(msg->easy_handle);
        if (it == local_.end()) continue;
        finished.emplace_back(std::move(it->second), int(msg->data.result));
        curl_multi_remove_handle(multi, msg->easy_handle);
        local_.erase(it);
    }
    // Kept apart from the message loop, so a start() or cancel() made from within finish() cannot
    // disturb the walk over the messages and local_.
    for (auto &[request, code] : finished) {
        request->takeProgress();
        request->finish(code);
    }
}

void WebService::poll() {
    if (!local_.empty()) pollLocal();
    if (active_.empty()) return;
    std::vector<std::pair<void *, int>> done;
    if (anyFinished_.load()) {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
        anyFinished_ = false;
    }
    std::vector<std::pair<std::shared_ptr<WebRequest>, int>> finished;
    bool restarted = false;
    for (auto &[easy, code] : done) {
        auto it = active_.find(easy);
        if (it == active_.end()) continue;
        // Taken here as well, since a finished request leaves active_ before the progress loop
        // below.
        it->second->takeProgress();
        if (it->second->followRedirect(code)) {
            // The request stays in active_ for its next hop, and the worker gets the same handle
            // again.
            std::lock_guard lock(mutex_);
            toAdd_.push_back(easy);
            commands_ = true;
            restarted = true;
            continue;
        }
        finished.emplace_back(std::move(it->second), code);
        active_.erase(it);
    }
    if (restarted) curl_multi_wakeup(static_cast<CURLM *>(multi_));
    // Comes before the finish() calls, so a request started or cancelled from there cannot change
    // active_ during this walk.
    for (auto &[easy, request] : active_) request->takeProgress();
    for (auto &[request, code] : finished) request->finish(code);
}

} // namespace engine
