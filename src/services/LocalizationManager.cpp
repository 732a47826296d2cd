/*
 * Turns a locale or pack code into a table of key/text pairs and tells listeners to redraw. Both
 * load calls skip a code that is already current and hand the pack's text to apply, which replaces
 * the table, refreshes the listeners and then records the code. GetText reads that table, so keys
 * are missing until a first load succeeds. Listeners are held as raw pointers, so they must
 * unsubscribe before they are destroyed.
 */
#include "services/LocalizationManager.h"
#include "engine/ParseJson.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Locale.h"
#include "host/Constants.h"
#include "services/BuiltInText.h"
#include "services/Debug.h"
#include "services/ILocalizable.h"
#include "services/LanguageData.h"
#include "services/UpperCase.h"

namespace {
std::string lower(std::string s) {
    for (auto &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Written as GetAndroidLanguage builds its codes: language, underscore, country. "es_es" is not
// listed, so it passes through unchanged and PackForLocale handles it separately.
constexpr std::array<std::string_view, 28> kLatinAmericanSpanish = {
    "es_sr", "es_it", "es_ni", "es_sv", "es_mx", "es_pa", "es_pe", "es_ag", "es_ve", "es_uy",
    "es_py", "es_ar", "es_bs", "es_bb", "es_bz", "es_bo", "es_ky", "es_cl", "es_co", "es_cr",
    "es_dm", "es_do", "es_ec", "es_gf", "es_gd", "es_gt", "es_gy", "es_hn"};
} // namespace

LocalizationManager &LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::Subscribe(ILocalizable *listener) {
    if (!listener) return;
    // A listener subscribed twice is stored once, so a change refreshes it once and one
    // UnSubscribe removes it.
    if (std::find(m_pszListeners.begin(), m_pszListeners.end(), listener) == m_pszListeners.end())
        m_pszListeners.push_back(listener);
}

void LocalizationManager::UnSubscribe(ILocalizable *listener) {
    auto it = std::find(m_pszListeners.begin(), m_pszListeners.end(), listener);
    if (it != m_pszListeners.end()) m_pszListeners.erase(it);
}

std::string LocalizationManager::GetText(const std::string &key) const {
    auto it = m_LanguagePack.find(key);
    if (it != m_LanguagePack.end()) return toUpperText(it->second);
    Debug::Log("LocalizationManager: no text for key " + key);
    return m_eCurrentLanguage == Constants::ENGLISH ? "-NULL-" : "-Null-";
}

void LocalizationManager::LoadLanguage(const std::string &newLanguage) {
    // A failed load leaves the current code as it was, so the same language can be requested again
    // later.
    if (newLanguage == m_eCurrentLanguage) return;
    auto text = loadBuiltInText(Constants::LOCALIZATION_REFINED_FILES_PATH + "/" + newLanguage);
    if (!text) {
        Debug::LogErrorOnProd("LocalizationManager: no language pack for '" + newLanguage + "'");
        return;
    }
    apply(*text, newLanguage);
}

void LocalizationManager::LoadLanguageUsingAsset(const std::string &asset, const std::string &newLanguageVal) {
    if (newLanguageVal == m_eCurrentLanguage) return;
    apply(asset, newLanguageVal);
}

// A pack that does not read keeps the current one: blank texts everywhere would be worse.
void LocalizationManager::apply(const std::string &text, const std::string &code) {
    auto data = LanguageData::FromJson(engine::parseJson<nlohmann::json>(text));
    if (!data) {
        Debug::LogErrorOnProd("LocalizationManager: the language pack '" + code + "' does not read");
        return;
    }
    if (data->ValueList.size() < data->KeyList.size())
        Debug::LogWarningOnProd("LocalizationManager: the language pack '" + code + "' has fewer values than keys");
    m_LanguagePack.clear();
    // Only complete pairs are taken: 10 keys with 8 values give 8 entries, and the last two keys
    // count as missing. When a key repeats, try_emplace keeps its first value.
    std::size_t n = std::min(data->KeyList.size(), data->ValueList.size());
    for (std::size_t i = 0; i < n; ++i) m_LanguagePack.try_emplace(data->KeyList[i], data->ValueList[i]);
    // Listeners refresh before the code changes, so a font choice made during the change still sees
    // the previous language. A listener may unsubscribe while refreshing: walk a copy.
    auto listeners = m_pszListeners;
    // Looking each pointer up again skips a listener that an earlier Refresh unsubscribed, since
    // its object may be gone by then.
    for (ILocalizable *l : listeners)
        if (std::find(m_pszListeners.begin(), m_pszListeners.end(), l) != m_pszListeners.end()) l->Refresh();
    m_eCurrentLanguage = code;
}

std::string LocalizationManager::GetAndroidLanguage() {
    engine::DeviceLocale locale = engine::deviceLocale();
    std::string code = lower(locale.language) + "_" + lower(locale.country);
    for (auto es : kLatinAmericanSpanish)
        if (code == es) return "es_lam";
    return code;
}

std::string LocalizationManager::PackForLocale(const std::string &localeCode) {
    // The two Spanish codes are matched whole before the cut to two letters: "es_lam" becomes
    // "es-lam", while "pt_br" becomes "pt" and gives Portuguese. A string shorter than two
    // characters is taken as it is.
    std::string code = localeCode == "es_lam" ? "es-lam"
                       : localeCode == "es_es" ? "es-es"
                                               : lower(localeCode.substr(0, 2));
    if (code == "de" || code == "ge") return Constants::GERMAN;
    if (code == "pt" || code == "po" || code == "br") return Constants::PORTUGUES;
    if (code == "es" || code == "sp" || code == "es-es" || code == "es-lam") return Constants::SPANISH;
    if (code == "ru") return Constants::RUSSIAN;
    if (code == "fr") return Constants::FRENCH;
    return Constants::ENGLISH;
}

// An unreadable locale (no language) gives "_", which maps to English like any other unknown code.
void LocalizationManager::LoadUsingSystemLanguage() { LoadLanguage(PackForLocale(GetAndroidLanguage())); }
