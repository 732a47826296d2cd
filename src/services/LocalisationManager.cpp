/*
 * Loads a key and text table from a JSON file in the streaming-assets folder and answers lookups
 * from it. The first manager to awake becomes the shared instance and survives scene loads; later
 * ones destroy their own objects. Each load replaces the previous table.
 */
#include "services/LocalisationManager.h"
#include "engine/ParseJson.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "services/Debug.h"

namespace fs = std::filesystem;

engine::Ref<LocalisationManager> LocalisationManager::instance;

namespace {
// The file name comes from scene data, which may arrive in a downloaded bundle: it must stay inside
// the folder.
std::optional<fs::path> streamingAsset(const std::string &fileName) {
    if (fileName.empty() || fileName.find('\0') != std::string::npos || fileName.find('\\') != std::string::npos)
        return std::nullopt;
    fs::path rel(fileName);
    // Joining an absolute path would discard the content folder in front of it.
    if (rel.is_absolute()) return std::nullopt;
    // Refuses "../a.json", while "texts/a.json" resolves below streaming-assets.
    for (const auto &part : rel)
        if (part == ".." || part == ".") return std::nullopt;
    return fs::path(engine::Engine::get().contentDir()) / "streaming-assets" / rel;
}
} // namespace

void LocalisationManager::awake() {
    if (!instance) {
        instance = this;
        engine::dontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::destroy(gameObject());
    }
}

void LocalisationManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving manager.
    if (instance.get() == this) instance.reset();
}

void LocalisationManager::LoadLocalizedText(const std::string &fileName) {
    // The old texts go before the file is checked, so after a failed load lookups return
    // missingTextString.
    localizedText.clear();
    auto path = streamingAsset(fileName);
    std::error_code ec;
    // The error_code overload reports file system errors as false instead of throwing.
    if (!path || !fs::is_regular_file(*path, ec)) {
        Debug::LogError("Cannot find file!");
        isReady = true;
        return;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    auto table = engine::parseJson<nlohmann::ordered_json>(ss.str());
    if (table.is_object()) {
        for (auto &[key, value] : table.items())
            localizedText[key] = value.is_string() ? value.get<std::string>()
                                                   : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
        Debug::LogError("Cannot read file!");
    }
    // Set after failures too: it means that a load attempt has ended, not that texts are present.
    isReady = true;
}

std::string LocalisationManager::GetLocalizedValue(const std::string &key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

ENGINE_REGISTER_COMPONENT(LocalisationManager, "LocalisationManager") {
    t.field("missingTextString", &LocalisationManager::missingTextString);
    t.method("LoadLocalizedText", &LocalisationManager::LoadLocalizedText);
}
