#pragma once
#include <string>
#include <unordered_map>
#include <vector>

class ILocalizable;

// The process's one language pack, read from the built-in resources, and the listeners that
// redraw when it changes.
class LocalizationManager {
public:
    // Made on first use, kept for the process.
    static LocalizationManager &Instance();

    std::unordered_map<std::string, std::string> m_LanguagePack;
    std::string m_eCurrentLanguage = "None";
    std::vector<ILocalizable *> m_pszListeners;

    void Subscribe(ILocalizable *listener);
    void UnSubscribe(ILocalizable *listener);

    // The key's text in upper case; "-Null-" for a missing key ("-NULL-" while the pack is English).
    std::string GetText(const std::string &key) const;
    // Reads the pack <LOCALIZATION_REFINED_FILES_PATH>/<code> of the built-in resources.
    void LoadLanguage(const std::string &newLanguage);
    // The same with the pack's text given.
    void LoadLanguageUsingAsset(const std::string &asset, const std::string &newLanguageVal);
    // The device locale as "language_country" in lower case; 28 Spanish locales of the Americas
    // give "es_lam".
    static std::string GetAndroidLanguage();
    // Loads the pack that fits GetAndroidLanguage().
    void LoadUsingSystemLanguage();
    const std::string &GetCurrentLanguage() const { return m_eCurrentLanguage; }

    // The pack code that a locale code (as GetAndroidLanguage gives it) maps to.
    static std::string PackForLocale(const std::string &localeCode);

private:
    void apply(const std::string &text, const std::string &code);
};
