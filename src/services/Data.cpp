/*
 * Builds the batch body with ordered_json, which keeps insertion order where plain json sorts
 * keys; no entries gives {"Entries":[]}.
 */
#include "services/Data.h"

nlohmann::ordered_json Data::ToJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Entry &e : Entries) {
        nlohmann::ordered_json j;
        j["method"] = e.method;
        j["relativeUri"] = e.relativeUri;
        entries.push_back(std::move(j));
    }
    nlohmann::ordered_json j;
    j["Entries"] = std::move(entries);
    return j;
}
