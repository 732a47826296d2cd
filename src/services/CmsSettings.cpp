/*
 * Gathers the CMS settings by reading cms.json, if there is one, and then letting environment
 * variables override it value by value. With no current engine there is no data folder, so only
 * the environment counts.
 */
#include "services/CmsSettings.h"
#include "engine/ParseJson.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "services/Debug.h"

namespace {
// A non-object file, an absent key and a non-string value all give an empty string.
std::string fromFile(const nlohmann::json &file, const char *key) {
    auto it = file.is_object() ? file.find(key) : file.end();
    return it != file.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

CmsSettings CmsSettings::Load() {
    nlohmann::json file;
    if (engine::Engine *e = engine::Engine::current()) {
        std::ifstream in(std::filesystem::path(e->dataDir()) / "cms.json", std::ios::binary);
        // A missing file passes silently; only one that opens but holds no JSON object is warned
        // about.
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            file = engine::parseJson<nlohmann::json>(ss.str());
            if (!file.is_object()) Debug::LogWarningOnProd("CmsSettings: cms.json does not read");
        }
    }
    auto value = [&](const char *env, const char *key) {
        const char *v = std::getenv(env);
        // A variable set to an empty string still wins over the file, since only an unset one is
        // null.
        return v ? std::string(v) : fromFile(file, key);
    };
    return {value("CASINO_CMS_HOST", "host"), value("CASINO_CMS_API_URL", "apiUrl"),
            value("CASINO_CMS_ACCESS_ID", "accessId")};
}
