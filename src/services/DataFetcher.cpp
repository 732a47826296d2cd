/*
 * Builds CMS batch bodies and sends requests as routines. The GetJsonContent overloads turn
 * addresses into the text that the POST form of FetchData takes as its content. Both FetchData
 * forms set their headers and pass the request to run, which sends it, waits, and calls at most
 * one of the two callbacks.
 */
#include "services/DataFetcher.h"

#include <memory>

#include "engine/web/WebRequest.h"
#include "services/Data.h"

namespace {

// Ends a request still running when its routine is dropped (object destroyed, routine stopped).
struct ReleaseOnExit {
    std::shared_ptr<engine::WebRequest> request;
    ~ReleaseOnExit() {
        // A request that has finished is left alone, so the guard changes nothing on the normal
        // path.
        if (request && !request->isDone()) request->abort();
    }
};

std::string body(const std::vector<std::string> &addresses) {
    Data data;
    for (const auto &a : addresses) data.Entries.push_back({"GET", a});
    // The replace handler substitutes invalid UTF-8, where the default one would throw; -1 keeps
    // the text on one line.
    return data.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The parameters are taken by value so that they live in the coroutine's frame after the caller
// has returned.
engine::Routine run(std::shared_ptr<engine::WebRequest> request, bool headersOk, DataFetcher::Callback onDataFetched,
                    DataFetcher::Callback onError) {
    // A refused header is reported from inside the routine, so callers get it through onError like
    // other failures, and nothing is sent.
    if (!headersOk) {
        if (onError) onError("Invalid request header");
        co_return;
    }
    ReleaseOnExit guard{request};
    request->send();
    co_await engine::waitFor(request);
    if (!request->succeeded()) {
        if (onError) onError(request->error());
    } else if (onDataFetched) {
        onDataFetched(request->text());
    }
}

} // namespace

std::string DataFetcher::GetJsonContent(const std::string &address) const { return body({address}); }

std::string DataFetcher::GetJsonContent(const std::vector<std::string> &addresses) const { return body(addresses); }

std::string DataFetcher::GetJsonContent(const std::vector<nlohmann::json> &addresses) const {
    std::vector<std::string> texts;
    texts.reserve(addresses.size());
    // Dumping a text value would add quotes around it, so strings are taken as they are.
    for (const auto &a : addresses)
        texts.push_back(a.is_string() ? a.get<std::string>()
                                      : a.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return body(texts);
}

// Not a coroutine itself: the request and its headers are set up during the call, while sending is
// left to the returned routine.
engine::Routine DataFetcher::FetchData(std::string apiUrl, std::string accessId, std::string jsonContent,
                                       Callback onDataFetched, Callback onError) const {
    auto request = engine::WebRequest::post(apiUrl + "/V3/Batch.svc/", std::move(jsonContent));
    bool ok = request->setRequestHeader("x-oxbel-accessId", accessId) &&
              request->setRequestHeader("Content-Type", "application/json");
    return run(std::move(request), ok, std::move(onDataFetched), std::move(onError));
}

engine::Routine DataFetcher::FetchData(std::string apiUrl, std::string accessId, Callback onDataFetched,
                                       Callback onError) const {
    auto request = engine::WebRequest::get(std::move(apiUrl));
    // HTTP header names ignore case, so this spelling is equal to the one in the POST form.
    bool ok = request->setRequestHeader("x-oxbel-accessid", accessId);
    return run(std::move(request), ok, std::move(onDataFetched), std::move(onError));
}
