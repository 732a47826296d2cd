#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One request of a CMS batch.
struct Entry {
    std::string method;
    std::string relativeUri;
};

// A CMS batch request: {"Entries":[{"method":..., "relativeUri":...}, ...]}, members in that order.
struct Data {
    std::vector<Entry> Entries;

    nlohmann::ordered_json ToJson() const;
};
