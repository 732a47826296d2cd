/*
 * Loads the selected language's JSON sheet into an ordered list of key and text pairs, which the
 * lookups then search. Awake loads the host's locale silently; later changes can also redraw the
 * identifiers and raise the event. The instance is found in the scene on demand and cached until
 * it is destroyed.
 */
#include "services/LanguageSelectManager.h"
#include "engine/ParseJson.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "host/GameManager.h"
#include "services/Debug.h"
#include "services/LocalizationIdentifier.h"

engine::Event<> LanguageSelectManager::OnLanguageChange;

namespace {
engine::Ref<LanguageSelectManager> g_instance;
}

LanguageSelectManager *LanguageSelectManager::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<LanguageSelectManager>();
    return g_instance.get();
}

void LanguageSelectManager::setInstance(LanguageSelectManager *m) { g_instance = m; }

std::optional<LanguageSelectManager::DefaultLanguage> LanguageSelectManager::languageNamed(const std::string &code) {
    // The match is exact and case-sensitive: "DE" is found, "de" is not.
    for (auto &[name, value] : engine::EnumNames<DefaultLanguage>::values())
        if (name == code) return value;
    return std::nullopt;
}

void LanguageSelectManager::awake() { ChangeLanguage(GameManager::sLocale, false); }

void LanguageSelectManager::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

std::shared_ptr<engine::TextAsset> LanguageSelectManager::GetCurrentTextAsset() const {
    auto index = static_cast<std::size_t>(selectedLanguage);
    // A language beyond the end of the sheet list is treated like one with a null entry.
    return index < LanguageSheet.size() ? LanguageSheet[index] : nullptr;
}

void LanguageSelectManager::ChangeLanguage(const std::string &localLanguage, bool bChangeLanguage) {
    // An unknown code keeps the present selection, so its sheet is loaded again.
    if (auto lang = languageNamed(localLanguage)) selectedLanguage = *lang;
    auto sheet = GetCurrentTextAsset();
    // Without a sheet the table is a JSON null, which fails the object test below.
    auto table = sheet ? engine::parseJson<nlohmann::ordered_json>(sheet->text()) : nlohmann::ordered_json();
    if (!table.is_object()) {
        // The previous table stays; a broken sheet is scene data to fix, not a reason to go blank.
        Debug::LogErrorOnProd("LanguageSelectManager: no readable language table for " + localLanguage);
        return;
    }
    _dist_languageText.clear();
    _dist_languageText.reserve(table.size());
    for (auto &[key, value] : table.items()) {
        // Null becomes an empty text and other non-strings become their JSON text, so 5 reads as
        // "5". The replace handler keeps dump from throwing on invalid UTF-8.
        std::string v = value.is_string() ? value.get<std::string>()
                        : value.is_null() ? std::string()
                                          : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        _dist_languageText.emplace_back(key, std::move(v));
    }
    if (!bChangeLanguage) return;
    // The new table is complete before anything redraws, and the identifiers are updated before
    // event subscribers run.
    for (LocalizationIdentifier *li : engine::findObjectsOfType<LocalizationIdentifier>()) li->UpdateText();
    OnLanguageChange.raise();
}

// A linear scan in table order. The pointer refers into the table, so it must not be kept across a
// ChangeLanguage call.
const std::string *LanguageSelectManager::find(const std::string &key) const {
    for (auto &[k, v] : _dist_languageText)
        if (k == key) return &v;
    return nullptr;
}

std::string LanguageSelectManager::GetJsonFileText(const std::string &jsonKey) const {
    const std::string *v = find(jsonKey);
    return v ? *v : std::string();
}

std::string LanguageSelectManager::UpdateText(const std::string &keyId, const std::string &textInfo) const {
    const std::string *v = find(keyId);
    return v ? *v : textInfo;
}

std::string LanguageSelectManager::GetErrorKey(const std::string &keyId) const {
    return find(keyId) ? keyId : std::string("NOT FOUND");
}

ENGINE_REGISTER_COMPONENT(LanguageSelectManager, "LanguageSelectManager") {
    t.field("selectedLanguage", &LanguageSelectManager::selectedLanguage);
    t.field("LanguageSheet", &LanguageSelectManager::LanguageSheet);
}
