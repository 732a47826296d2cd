/*
 * Converts language packs between JSON and records. Reading is strict about types but lenient
 * about absent or null members, and one bad member rejects the record, just as one bad record
 * rejects the list.
 */
#include "services/LanguageData.h"

namespace {
bool readTexts(const nlohmann::json &j, const char *name, std::vector<std::string> &out) {
    auto it = j.find(name);
    // Success without touching out: FromJson passes a fresh record, so the list stays empty.
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    out.clear();
    out.reserve(it->size());
    for (const auto &v : *it) {
        // Texts already copied remain in out on failure, but FromJson then discards the whole
        // record.
        if (!v.is_string()) return false;
        out.push_back(v.get<std::string>());
    }
    return true;
}
} // namespace

std::optional<LanguageData> LanguageData::FromJson(const nlohmann::json &j) {
    if (!j.is_object()) return std::nullopt;
    LanguageData d;
    if (auto it = j.find("Language"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        d.Language = it->get<std::string>();
    }
    if (!readTexts(j, "Keys", d.KeyList) || !readTexts(j, "Values", d.ValueList)) return std::nullopt;
    return d;
}

nlohmann::ordered_json LanguageData::ToJson() const {
    nlohmann::ordered_json j;
    j["Language"] = Language;
    j["Keys"] = KeyList;
    j["Values"] = ValueList;
    return j;
}

std::optional<std::vector<LanguageData>> LanguageData::Array(const nlohmann::json &j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<LanguageData> out;
    out.reserve(j.size());
    for (const auto &item : j) {
        auto d = FromJson(item);
        if (!d) return std::nullopt;
        out.push_back(std::move(*d));
    }
    return out;
}
