/*
 * Runs web transfers over libcurl in two forms. A WebRequest is built by get or post, and send
 * prepares its easy handle and passes it to WebService; onWrite then collects the body in memory
 * or in a file, followRedirect sets up a further hop, and finish or fail settles the result.
 * getBlocking instead does everything on the calling thread and returns a WebResponse. Both forms
 * share the option setup, the header check and the redirect rules. Once done_ is set, finish,
 * fail, abort and followRedirect leave the request as it is.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cmath>

#include <curl/curl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/web/WebService.h"

namespace engine {

namespace {

// A larger receive buffer lets one poll a frame take in several megabytes on a fast link.
constexpr long kBufferSize = 512 * 1024;
// A Content-Length above this is not trusted for reserving memory up front.
constexpr std::int64_t kMaxReserve = 256ll * 1024 * 1024;
// A reserved body at least this large has its pages mapped in ahead of the writer.
constexpr std::size_t kPrefaultMin = 4u << 20;
// The stop flag is read between steps of this size, so stopPrefault waits for one step at most.
constexpr std::size_t kPrefaultStep = 2u << 20;
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23   // Linux 5.14; older kernels refuse it and nothing is mapped ahead
#endif

// A name must be non-empty and free of control characters, spaces and colons. A value may be empty
// but must not hold CR, LF or NUL, as a line break would start another header in the request.
bool validHeader(const std::string &name, const std::string &value) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c == ':' || c == 127) return false;
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == 0) return false;
    return true;
}

// Gives null for no headers. curl_slist_append copies each line, so the temporary may go, but
// libcurl does not copy the list: it must live until the transfer is over or the option is
// replaced.
curl_slist *buildHeaderList(const WebHeaders &headers) {
    curl_slist *list = nullptr;
    for (auto &[name, value] : headers) {
        // "Name;" is how libcurl is told to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    return list;
}

// Options shared by the frame-polled and the blocking requests.
int onTransferInfo(void *p, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto *watch = static_cast<detail::StallWatch *>(p);
    auto now = std::chrono::steady_clock::now();
    std::int64_t moved = std::int64_t(dlnow) + std::int64_t(ulnow);
    // Compares for a difference, not for growth, because the counts start again from zero on the
    // next hop.
    if (moved != watch->moved) {
        watch->moved = moved;
        watch->last = now;
        return 0;
    }
    // With a limit of 10, the clock restarts whenever the byte count changes, and the transfer is
    // stopped once 10 seconds pass without a change.
    if (std::chrono::duration<double>(now - watch->last).count() < watch->limit) return 0;
    // A nonzero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK; the flag lets the caller
    // report a stall rather than a plain abort.
    watch->stalled = true;
    return 1;
}

std::string stallMessage(double limit) {
    char text[64];
    std::snprintf(text, sizeof text, "Stalled: no data for %g s", limit);
    return text;
}

// The handle keeps the pointers to stall and errorBuffer, so both must outlive its transfers. The
// URL string is copied by libcurl.
void setCommonOptions(CURL *easy, const std::string &url, double timeout, detail::StallWatch *stall,
                      int maxRedirects, char *errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Redirects are followed here, not by libcurl, which would send the caller's headers (the
    // host's tracking values) to whatever host a redirect names.
    (void)maxRedirects;
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would not do in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferSize);
    // Rounded up because libcurl takes 0 as no timeout: 0.0004 s becomes 1 ms, where truncation
    // would switch the limit off. Each hop is a transfer of its own and gets the full time.
    if (timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::ceil(timeout * 1000)));
    if (stall->limit > 0) {
        // libcurl's own low-speed check averages over several seconds; this one is exact.
        stall->last = std::chrono::steady_clock::now();
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::ceil(stall->limit * 1000)));
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onTransferInfo);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, stall);
        // libcurl calls the progress function only when this is 0, so without it no stall would be
        // noticed.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }
}

std::string lowered(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The scheme and the host of a URL, lower-cased; empty parts when it does not parse.
std::pair<std::string, std::string> schemeAndHost(const std::string &url) {
    std::pair<std::string, std::string> out;
    CURLU *u = curl_url();
    if (!u) return out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) out.first = lowered(part);
        curl_free(part);
        part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) out.second = lowered(part);
        curl_free(part);
    }
    curl_url_cleanup(u);
    return out;
}

// Where a finished response redirects to: empty when it is no redirect. *error is set when the
// redirect must not be followed (too many, or not onto http/https).
std::string redirectTarget(CURL *easy, int hops, int maxRedirects, std::string *error) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // 304 answers a conditional request and names no new place, so it counts as a final response.
    if (status < 300 || status >= 400 || status == 304) return {};
    char *location = nullptr;
    // With following switched off, libcurl reports here the absolute URL it would have gone to. A
    // 3xx without one is a final response, not an error.
    if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) return {};
    if (hops >= maxRedirects) {
        *error = "Maximum (" + std::to_string(maxRedirects) + ") redirects followed";
        return {};
    }
    std::string scheme = schemeAndHost(location).first;
    // A server must not be able to redirect us onto the device's own files.
    if (scheme != "http" && scheme != "https") {
        *error = "Refused a redirect to a " + (scheme.empty() ? std::string("malformed") : scheme) + " URL";
        return {};
    }
    return location;
}

// The buffer holds the more specific message when libcurl wrote one; otherwise the general text
// for the code is used.
std::string curlError(CURLcode code, const char *buffer) {
    return buffer && buffer[0] ? std::string(buffer) : std::string(curl_easy_strerror(code));
}

} // namespace

const char *webResultName(WebResult r) {
    switch (r) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
    }
    return "?";
}

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::string body, std::string contentType) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "POST"));
    r->postBody_ = std::move(body);
    // With an empty contentType no header is added here, and libcurl sends its own default for a
    // POST.
    if (!contentType.empty()) r->headers_.emplace_back("Content-Type", std::move(contentType));
    return r;
}

// Mapping in a fresh page on first touch costs more than copying into it, and a large body has
// thousands of them; a helper thread maps them in (MADV_POPULATE_WRITE, which changes no byte)
// while the worker receives, so the worker only copies.
void WebRequest::startPrefault() {
    // A helper that is already running is left alone, and a small body is not worth a thread.
    if (prefault_.joinable() || body_.capacity() < kPrefaultMin) return;
    constexpr std::uintptr_t page = 4096;
    // madvise needs a page-aligned start, so begin is rounded up and end down to stay within the
    // buffer: data at 0x1010 begins at 0x2000.
    auto begin = (reinterpret_cast<std::uintptr_t>(body_.data()) + page - 1) & ~(page - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(body_.data()) + body_.capacity()) & ~(page - 1);
    // Clears the flag that a stop on an earlier hop may have left set.
    prefaultStop_ = false;
    prefault_ = std::thread([this, begin, end] {
        for (auto p = begin; p < end && !prefaultStop_.load(std::memory_order_relaxed); p += kPrefaultStep)
            if (::madvise(reinterpret_cast<void *>(p), std::min<std::uintptr_t>(kPrefaultStep, end - p),
                          MADV_POPULATE_WRITE) != 0)
                break;
    });
}

// Must run before body_ is moved, cleared for another hop or destroyed, as the helper works on its
// memory. Does nothing when no helper was started, so it can be called freely.
void WebRequest::stopPrefault() {
    if (!prefault_.joinable()) return;
    prefaultStop_ = true;
    prefault_.join();
}

// A running request is held by the web service, so it is never destroyed while on the multi handle.
WebRequest::~WebRequest() {
    // Comes first: the helper uses this object, and destroying a std::thread that is still
    // joinable ends the program.
    stopPrefault();
    if (easy_) curl_easy_cleanup(static_cast<CURL *>(easy_));
    if (headerList_) curl_slist_free_all(static_cast<curl_slist *>(headerList_));
    if (file_) std::fclose(file_);
}

// Returns false, with a warning, when the header is not taken. A repeated name is added again, not
// replaced.
bool WebRequest::setRequestHeader(const std::string &name, const std::string &value) {
    if (sent_) {
        Log::warning("WebRequest: header '" + name + "' set after send, ignored");
        return false;
    }
    if (!validHeader(name, value)) {
        Log::warning("WebRequest: refused a malformed request header '" + name + "'");
        return false;
    }
    // Content-Type given to post() stays last, after the caller's headers.
    auto pos = headers_.end();
    // With Content-Type from post(), adding A and then B gives A, B, Content-Type.
    if (method_ == "POST" && !headers_.empty() && headers_.back().first == "Content-Type") pos = headers_.end() - 1;
    headers_.emplace(pos, name, value);
    return true;
}

// Builds the easy handle from the request's settings. It is given pointers to members of this
// object, so the request must stay in place until the transfer is over.
bool WebRequest::prepare() {
    ensureCurlInitialised();
    CURL *easy = curl_easy_init();
    if (!easy) return false;
    easy_ = easy;
    stall_.limit = stallTimeout_;
    // Kept from the first URL, because url_ changes with each redirect and followRedirect compares
    // against the original host.
    originHost_ = schemeAndHost(url_).second;
    setCommonOptions(easy, url_, timeout_, &stall_, maxRedirects_, errorBuffer_);
    if (lowSpeedBytes_ > 0 && lowSpeedSeconds_ > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytes_);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds_);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Lets code that holds only the easy handle get back to this request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size allows zero bytes in the body. libcurl does not copy POSTFIELDS, so
        // postBody_ must stay unchanged while the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody_.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.data());
    }
    if (!headers_.empty()) {
        headerList_ = buildHeaderList(headers_);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist *>(headerList_));
    }
    return true;
}

// Needs the request to be held by a shared_ptr, as get and post return it. A second call has no
// effect, even after a failed start; such failures are reported through the result, not by a null
// return.
std::shared_ptr<WebRequest> WebRequest::send() {
    auto self = shared_from_this();
    if (sent_) return self;
    sent_ = true;
    Engine *engine = Engine::current();
    if (!engine) {
        fail(WebResult::ConnectionError, "no engine is running");
        return self;
    }
    if (!downloadFile_.empty()) {
        // "wb" empties an existing file at once, before any response has arrived.
        file_ = std::fopen(downloadFile_.c_str(), "wb");
        if (!file_) {
            fail(WebResult::ConnectionError, "cannot write " + downloadFile_);
            return self;
        }
    }
    if (!prepare()) {
        fail(WebResult::ConnectionError, "cannot create a transfer");
        return self;
    }
    engine->service<WebService>().start(self);
    return self;
}

void WebRequest::abort() {
    if (done_) return;
    if (!sent_) {
        // Marks an unsent request as sent, so that a later send() returns without starting it.
        sent_ = true;
        fail(WebResult::ConnectionError, "Request aborted");
        return;
    }
    // The service is told before fail closes file_, which onWrite uses while the transfer runs.
    if (auto *svc = Engine::current() ? Engine::current()->findService<WebService>() : nullptr) svc->cancel(this);
    fail(WebResult::ConnectionError, "Request aborted");
}

// Gives 0 while the length is unknown and 1 once done, even after a failure. In between, 256 of
// 1024 bytes gives 0.25, and the cap covers bodies longer than announced.
float WebRequest::progress() const {
    if (done_) return 1.f;
    if (contentLength_ <= 0) return 0.f;
    return std::min(1.f, float(double(received_) / double(contentLength_)));
}

// libcurl's write callback: returning fewer bytes than it was given ends the transfer with
// CURLE_WRITE_ERROR.
std::size_t WebRequest::onWrite(char *data, std::size_t size, std::size_t n, void *p) {
    auto *self = static_cast<WebRequest *>(p);
    std::size_t bytes = size * n;
    if (!self->hopChecked_) {
        // The body of a redirect that will be followed is not the request's body.
        self->hopChecked_ = true;
        std::string ignored;
        // Decided once per hop, at its first bytes, when the status is already known. The error
        // text is dropped because followRedirect works it out again; a refused redirect gives an
        // empty target, so its body is kept.
        self->discardHop_ = !redirectTarget(static_cast<CURL *>(self->easy_), self->hops_, self->maxRedirects_, &ignored).empty();
    }
    // Claims the bytes as taken, so the transfer can finish and followRedirect gets its turn.
    if (self->discardHop_) return bytes;
    std::uint64_t received = self->liveReceived_.load(std::memory_order_relaxed);
    // A limit of 0 means none. With a limit of 1000 and 900 received, a chunk of 100 still fits
    // and one of 101 stops the transfer before any of it is stored.
    if (self->maxBody_ > 0 && received + bytes > self->maxBody_) {
        self->bodyTooLarge_ = true;
        return 0;
    }
    if (received == 0) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(static_cast<CURL *>(self->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length >= 0) {
            self->liveLength_ = length;
            if (!self->file_) {
                // Reserved before the helper starts, as it works on the final address. A body
                // longer than the reserve still fits, since append grows the string.
                self->body_.reserve(std::size_t(std::min<std::int64_t>(length, kMaxReserve)));
                self->startPrefault();
            }
        }
    }
    if (self->file_) {
        if (std::fwrite(data, 1, bytes, self->file_) != bytes) return 0;
    } else {
        // The buffer being mapped in ahead must not move while that goes on.
        if (self->body_.size() + bytes > self->body_.capacity()) self->stopPrefault();
        self->body_.append(data, bytes);
    }
    self->liveReceived_.fetch_add(bytes, std::memory_order_relaxed);
    return bytes;
}

// Returns true when the handle is set up for another hop and must be run again, false when the
// response is final or the redirect failed. In the second case redirectError_ is set, and finish
// reports it.
bool WebRequest::followRedirect(int code) {
    if (done_ || code != CURLE_OK) return false;
    auto *easy = static_cast<CURL *>(easy_);
    std::string next = redirectTarget(easy, hops_, maxRedirects_, &redirectError_);
    if (next.empty()) return false;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    ++hops_;
    url_ = next;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // These three turn a POST into a GET without a body, as browsers do; 307 and 308 repeat the
    // POST with its body.
    if (method_ == "POST" && (status == 301 || status == 302 || status == 303)) {
        method_ = "GET";
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // The caller's headers go only to the host they were given for.
    if (headerList_) curl_slist_free_all(static_cast<curl_slist *>(headerList_));
    headerList_ = nullptr;
    WebHeaders hop;
    bool sameHost = schemeAndHost(url_).second == originHost_;
    for (auto &h : headers_)
        if (sameHost || (method_ == "POST" && h.first == "Content-Type")) hop.push_back(h);
    if (!hop.empty()) headerList_ = buildHeaderList(hop);
    // Set even when the list is null, because the handle still points at the list freed above.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist *>(headerList_));
    hopChecked_ = false;
    discardHop_ = false;
    // From here on the traces of the previous hop are cleared, so that counts, length and body
    // start afresh. The helper must be stopped before body_ is touched.
    stopPrefault();
    received_ = 0;
    contentLength_ = -1;
    liveReceived_ = 0;
    liveLength_ = -1;
    body_.clear();
    // Buffered bytes are flushed first, or they would land in the file after it was cut. The seek
    // then returns to the start, as ftruncate leaves the position where it was.
    if (file_ && (std::fflush(file_) != 0 || ::ftruncate(::fileno(file_), 0) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)) {
        redirectError_ = "cannot rewrite " + downloadFile_;
        return false;
    }
    return true;
}

// Settles the request from libcurl's code and the HTTP status. Later calls do nothing, so an abort
// that came first keeps its result.
void WebRequest::finish(int code) {
    if (done_) return;
    stopPrefault();
    takeProgress();
    auto *easy = static_cast<CURL *>(easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    status_ = status;
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        contentLength_ = length;
    if (file_) {
        bool flushed = std::fflush(file_) == 0;
        std::fclose(file_);
        file_ = nullptr;
        // A failed flush means the file is incomplete, so it turns a success into a write error
        // but does not hide an earlier one.
        if (!flushed && code == CURLE_OK) code = CURLE_WRITE_ERROR;
    }
    // The specific causes come first: a refused redirect can end with CURLE_OK, while an oversized
    // body and a stall would otherwise show only libcurl's general message.
    if (!redirectError_.empty()) {
        result_ = WebResult::ConnectionError;
        error_ = redirectError_;
    } else if (bodyTooLarge_) {
        result_ = WebResult::ConnectionError;
        error_ = "the response is larger than " + std::to_string(maxBody_) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK && stall_.stalled) {
        result_ = WebResult::ConnectionError;
        error_ = stallMessage(stall_.limit);
    } else if (code != CURLE_OK) {
        result_ = WebResult::ConnectionError;
        error_ = curlError(CURLcode(code), errorBuffer_);
    } else if (status_ >= 400) {
        result_ = WebResult::ProtocolError;
        error_ = "HTTP error " + std::to_string(status_);
    } else {
        // Reached for every status below 400, including 304 and the 0 of a file URL.
        result_ = WebResult::Success;
    }
    // Set last, after the result and error are in place.
    done_ = true;
}

// Ends the request without asking libcurl, so it also works before a handle exists. The handle, if
// there is one, is freed by the destructor.
void WebRequest::fail(WebResult result, std::string error) {
    if (done_) return;
    stopPrefault();
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    result_ = result;
    error_ = std::move(error);
    done_ = true;
}

namespace {
// Collects getBlocking's body up to limit bytes. full tells a stop made on purpose from a real
// write failure, as libcurl reports both alike.
struct BlockingSink {
    std::string *body;
    std::size_t limit;
    bool full = false;
};
std::size_t blockingWrite(char *data, std::size_t size, std::size_t n, void *p) {
    auto *sink = static_cast<BlockingSink *>(p);
    std::size_t bytes = size * n;
    // Cannot wrap below zero, since no more than room is ever appended.
    std::size_t room = sink->limit - sink->body->size();
    // With a limit of 100 and 90 stored, a chunk of 20 adds 10 and returns 0. A chunk of exactly
    // 10 is accepted whole, and the next one then finds no room and stops the transfer.
    if (bytes >= room) {
        sink->body->append(data, room);
        sink->full = true;
        return bytes == room ? bytes : 0;   // 0 stops the transfer: we have all we want
    }
    sink->body->append(data, bytes);
    return bytes;
}
} // namespace

namespace {

// curl_easy_perform that gives up soon after *cancel is set: the transfer runs on a multi handle
// of its own, polled a few milliseconds at a time.
CURLcode performUnlessCancelled(CURL *easy, const std::atomic<bool> *cancel, bool *cancelled) {
    // Without a flag to watch, the plain call does the job.
    if (!cancel) return curl_easy_perform(easy);
    CURLM *multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    for (;;) {
        if (cancel->load()) {
            *cancelled = true;
            // A stall gives this code too, so *cancelled tells the two apart.
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // On a multi handle the transfer's own result comes only through this message;
            // curl_multi_perform reports just the state of the multi handle.
            while (CURLMsg *msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            break;
        }
        // Wakes on network activity or after 20 ms, which bounds how long a cancel can go
        // unnoticed here.
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    // Detached before the multi handle goes; the easy handle stays the caller's, to be queried and
    // used for the next hop.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return result;
}

} // namespace

// Fetches url on the calling thread, following up to 5 redirects. A body over maxBodyBytes is cut
// to that size and still counts as success. Malformed headers are logged and left out, and the
// request goes ahead without them.
WebResponse WebRequest::getBlocking(const std::string &url, const WebHeaders &headers, double timeoutSeconds,
                                    std::size_t maxBodyBytes, const std::atomic<bool> *cancel) {
    ensureCurlInitialised();
    WebResponse out;
    CURL *easy = curl_easy_init();
    if (!easy) {
        out.error = "cannot create a transfer";
        return out;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    detail::StallWatch stall;
    stall.limit = timeoutSeconds;
    setCommonOptions(easy, url, timeoutSeconds, &stall, 5, errorBuffer);
    WebHeaders checked;
    for (auto &h : headers) {
        if (validHeader(h.first, h.second)) checked.push_back(h);
        else Log::warning("WebRequest: refused a malformed request header '" + h.first + "'");
    }
    curl_slist *list = buildHeaderList(checked);
    BlockingSink sink{&out.body, maxBodyBytes};
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &blockingWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    const std::string origin = schemeAndHost(url).second;
    std::string current = url, redirectError;
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    for (int hops = 0;; ++hops) {
        // The caller's headers go only to the host they were given for.
        curl_easy_setopt(easy, CURLOPT_URL, current.c_str());
        // Chosen anew for each hop, so a chain that returns to the first host gets the headers
        // again.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, schemeAndHost(current).second == origin ? list : nullptr);
        // Drops the body of the redirect just followed, which went into the same sink.
        out.body.clear();
        sink.full = false;
        code = performUnlessCancelled(easy, cancel, &cancelled);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &out.status);
        // The sink stopped the transfer because it had enough, so this is no failure.
        if (code == CURLE_WRITE_ERROR && sink.full) code = CURLE_OK;
        if (code != CURLE_OK) break;
        std::string next = redirectTarget(easy, hops, 5, &redirectError);
        if (next.empty()) break;
        current = next;
    }
    // Tested first, because a cancel shares its code with a stall.
    if (cancelled) {
        out.result = WebResult::ConnectionError;
        out.error = "Request aborted";
    } else if (!redirectError.empty()) {
        out.result = WebResult::ConnectionError;
        out.error = redirectError;
    } else if (code == CURLE_ABORTED_BY_CALLBACK && stall.stalled) {
        out.result = WebResult::ConnectionError;
        out.error = stallMessage(stall.limit);
    } else if (code != CURLE_OK) {
        out.result = WebResult::ConnectionError;
        out.error = curlError(code, errorBuffer);
    } else if (out.status >= 400) {
        out.result = WebResult::ProtocolError;
        out.error = "HTTP error " + std::to_string(out.status);
    } else {
        out.result = WebResult::Success;
    }
    // Freed only here, since any hop may have used it.
    curl_slist_free_all(list);
    curl_easy_cleanup(easy);
    return out;
}

} // namespace engine
