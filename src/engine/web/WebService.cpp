#include "engine/web/WebService.h"

#include <mutex>
#include <vector>

#include <curl/curl.h>

#include "engine/Log.h"
#include "engine/web/WebRequest.h"

namespace engine {

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebService::WebService() {
    ensureCurlInitialised();
    multi_ = curl_multi_init();
    engine_ = Engine::current();
    if (engine_) hook_ = engine_->addFrameHook(FramePhase::EarlyUpdate, [this] { poll(); });
}

WebService::~WebService() {
    if (engine_ && hook_ >= 0) engine_->removeFrameHook(hook_);
    auto active = std::move(active_);
    for (auto &[easy, request] : active) {
        curl_multi_remove_handle(static_cast<CURLM *>(multi_), static_cast<CURL *>(easy));
        request->fail(WebResult::ConnectionError, "Request aborted");
    }
    curl_multi_cleanup(static_cast<CURLM *>(multi_));
}

void WebService::start(std::shared_ptr<WebRequest> request) {
    void *easy = request->easyHandle();
    if (!easy || active_.count(easy)) return;
    CURLMcode rc = curl_multi_add_handle(static_cast<CURLM *>(multi_), static_cast<CURL *>(easy));
    if (rc != CURLM_OK) {
        request->fail(WebResult::ConnectionError, curl_multi_strerror(rc));
        return;
    }
    active_.emplace(easy, std::move(request));
}

bool WebService::cancel(WebRequest *request) {
    auto it = active_.find(request->easyHandle());
    if (it == active_.end()) return false;
    curl_multi_remove_handle(static_cast<CURLM *>(multi_), static_cast<CURL *>(it->first));
    active_.erase(it);
    return true;
}

void WebService::poll() {
    if (active_.empty()) return;
    auto *multi = static_cast<CURLM *>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> finished;
    while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        CURL *easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi, easy);
        if (it->second->followRedirect(int(code))) {
            if (curl_multi_add_handle(multi, easy) == CURLM_OK) continue;
            it->second->fail(WebResult::ConnectionError, "cannot follow a redirect");
        }
        finished.emplace_back(std::move(it->second), code);
        active_.erase(it);
    }
    for (auto &[request, code] : finished) request->finish(int(code));
}

} // namespace engine
