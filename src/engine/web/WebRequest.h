#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,   // no connection, name lookup, time-out, transfer cut short, abort
    ProtocolError,     // the server answered with an HTTP error status (400 and above)
};

const char *webResultName(WebResult r);

namespace detail {
// Ends a transfer when no byte has moved for `limit` seconds.
struct StallWatch {
    double limit = 0;
    std::chrono::steady_clock::time_point last{};
    std::int64_t moved = -1;
    bool stalled = false;
};
} // namespace detail

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// The outcome of a blocking GET.
struct WebResponse {
    WebResult result = WebResult::ConnectionError;
    long status = 0;
    std::string body;
    std::string error;
    bool ok() const { return result == WebResult::Success; }
};

// One HTTP(S) or file:// request, run by the engine's WebService (libcurl's multi interface on a
// worker thread); it completes, and its progress moves, on the main thread between frames. A routine waits for it
// with co_await engine::waitFor(request).
class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> get(std::string url);
    // The body is sent as given (UTF-8 text); contentType, when not empty, becomes the
    // "Content-Type" header after the ones set with setRequestHeader.
    static std::shared_ptr<WebRequest> post(std::string url, std::string body, std::string contentType = "");

    ~WebRequest() override;
    WebRequest(const WebRequest &) = delete;
    WebRequest &operator=(const WebRequest &) = delete;

    // Before send. Headers go out in the order they were set. A name or value that could break
    // the header block (line breaks, a ':' in the name) is refused with a logged warning.
    bool setRequestHeader(const std::string &name, const std::string &value);
    // The whole request may take at most this long (0: no limit).
    void setTimeout(double seconds) { timeout_ = seconds; }
    // The request fails when no byte arrives for this long (connecting included).
    void setStallTimeout(double seconds) { stallTimeout_ = seconds; }
    // The request fails when fewer than bytesPerSecond arrive for `seconds` on end (0: no limit).
    void setLowSpeedLimit(long bytesPerSecond, long seconds) {
        lowSpeedBytes_ = bytesPerSecond;
        lowSpeedSeconds_ = seconds;
    }
    void setMaxRedirects(int n) { maxRedirects_ = n; }
    // A body larger than this ends the request as a connection error (0: no limit).
    void setMaxBodyBytes(std::uint64_t n) { maxBody_ = n; }
    // Writes the body to this file instead of keeping it in memory.
    void setDownloadFile(std::string path) { downloadFile_ = std::move(path); }

    // Starts the transfer on the running engine. Returns this request, for chaining.
    std::shared_ptr<WebRequest> send();
    // Stops the transfer; the request completes as a connection error "Request aborted".
    void abort();

    bool isDone() const override { return done_; }
    // 0 to 1 as the body arrives when its length is known; 1 once done.
    float progress() const override;

    const std::string &url() const { return url_; }
    const std::string &method() const { return method_; }
    const WebHeaders &requestHeaders() const { return headers_; }
    WebResult result() const { return result_; }
    bool succeeded() const { return result_ == WebResult::Success; }
    long responseCode() const { return status_; }
    const std::string &error() const { return error_; }
    const std::string &text() const { return body_; }
    // Moves the body out, for a reader that keeps it (no copy of a large body).
    std::string takeText() { return std::move(body_); }
    std::vector<std::uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
    std::uint64_t downloadedBytes() const { return received_; }
    // -1 while unknown.
    std::int64_t contentLength() const { return contentLength_; }

    // A GET on the calling thread, for background threads. At most maxBodyBytes of the body are
    // kept; reaching that limit ends the transfer early and still counts as a success. Setting
    // *cancel (from any thread) ends the transfer within a few milliseconds, as "Request aborted".
    static WebResponse getBlocking(const std::string &url, const WebHeaders &headers, double timeoutSeconds,
                                   std::size_t maxBodyBytes = std::numeric_limits<std::size_t>::max(),
                                   const std::atomic<bool> *cancel = nullptr);

    // Internal: used by WebService.
    void *easyHandle() const { return easy_; }
    // After a finished transfer: true when it was a redirect to follow and the handle now points
    // at the next URL (the service starts it again).
    bool followRedirect(int curlCode);
    void finish(int curlCode);
    // Makes what the worker received so far visible to progress() and downloadedBytes().
    void takeProgress() {
        received_ = liveReceived_.load();
        contentLength_ = liveLength_.load();
    }
    void fail(WebResult result, std::string error);

private:
    WebRequest(std::string url, std::string method);
    bool prepare();
    static std::size_t onWrite(char *data, std::size_t size, std::size_t n, void *self);
    void startPrefault();
    void stopPrefault();

    std::string url_;
    std::string method_;
    std::string postBody_;
    WebHeaders headers_;
    double timeout_ = 0;
    double stallTimeout_ = 30;
    int maxRedirects_ = 5;
    std::uint64_t maxBody_ = 0;
    bool bodyTooLarge_ = false;
    long lowSpeedBytes_ = 0;
    long lowSpeedSeconds_ = 0;
    std::string downloadFile_;

    void *easy_ = nullptr;
    void *headerList_ = nullptr;
    std::FILE *file_ = nullptr;
    char errorBuffer_[256] = {};
    detail::StallWatch stall_;
    std::string originHost_;
    std::string redirectError_;
    int hops_ = 0;
    bool hopChecked_ = false;
    bool discardHop_ = false;
    bool sent_ = false;
    bool done_ = false;
    WebResult result_ = WebResult::InProgress;
    long status_ = 0;
    std::string error_;
    std::string body_;
    // As last taken up by the main thread; the live ones are the worker's.
    std::uint64_t received_ = 0;
    std::int64_t contentLength_ = -1;
    std::atomic<std::uint64_t> liveReceived_{0};
    std::atomic<std::int64_t> liveLength_{-1};
    // Maps in the reserved body's pages ahead of the writer (see startPrefault).
    std::thread prefault_;
    std::atomic<bool> prefaultStop_{false};
};

} // namespace engine
