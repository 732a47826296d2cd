#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Routine.h"

// Requests to the CMS batch service. The service address and the access id are the caller's (see
// CmsSettings); the access id goes out only as a request header and is never logged.
class DataFetcher {
public:
    using Callback = std::function<void(const std::string &)>;

    // The batch request body: one {"method":"GET","relativeUri":address} per address, in order.
    std::string GetJsonContent(const std::string &address) const;
    std::string GetJsonContent(const std::vector<std::string> &addresses) const;
    // Objects in their text form (a JSON text value as the text itself).
    std::string GetJsonContent(const std::vector<nlohmann::json> &addresses) const;

    // POSTs jsonContent to <apiUrl>/V3/Batch.svc/; onDataFetched gets the reply body, onError the
    // request's error text on a network error or an HTTP error status. Run it as a routine.
    engine::Routine FetchData(std::string apiUrl, std::string accessId, std::string jsonContent,
                              Callback onDataFetched, Callback onError) const;
    // GETs apiUrl itself.
    engine::Routine FetchData(std::string apiUrl, std::string accessId, Callback onDataFetched, Callback onError) const;
};
