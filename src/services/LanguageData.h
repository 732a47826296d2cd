#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A language pack: {"Language": code, "Keys": [texts], "Values": [texts]}, values by the position
// of their key.
struct LanguageData {
    std::string Language;
    std::vector<std::string> KeyList;
    std::vector<std::string> ValueList;

    // Absent members read as empty; nothing when j is not an object or a member has the wrong shape.
    static std::optional<LanguageData> FromJson(const nlohmann::json &j);
    // Members in the order "Language", "Keys", "Values".
    nlohmann::ordered_json ToJson() const;
    // Nothing when j is not a list or one of its items does not convert.
    static std::optional<std::vector<LanguageData>> Array(const nlohmann::json &j);
};
