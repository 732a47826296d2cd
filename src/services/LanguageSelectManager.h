/*
 * Declares the scene's language table, the selected language and the lookups over them. The enum
 * value ties the parts together: it is the sheet's index and the numeric id, and the name table at
 * the end maps text codes to it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Registry.h"
#include "engine/assets/TextAsset.h"

// Holds the current language's table of a scene and answers key lookups.
class LanguageSelectManager : public engine::Component {
public:
    // Order matters: the position is the index into LanguageSheet, so DE uses entry 4. Inserting a
    // value in the middle would shift the sheets of the languages after it.
    enum class DefaultLanguage {
        EN, BG, CS, DA, DE, EL, ES, ES419, FR, HR, HU, IT, NL, PL, PT, PTBR, RO, RU, SK, SL, SV, TR
    };

    // Searches the scene when nothing is cached; null when no manager exists.
    static LanguageSelectManager *Instance();
    static void setInstance(LanguageSelectManager *m);
    // Raised after a notified language change.
    static engine::Event<> OnLanguageChange;

    // Also a scene field, and it stays in force when the host's locale is not a known code.
    DefaultLanguage selectedLanguage = DefaultLanguage::EN;
    // One table per language, at the language's index (null where a language has none).
    std::vector<std::shared_ptr<engine::TextAsset>> LanguageSheet;
    // The current table in the order of its text.
    std::vector<std::pair<std::string, std::string>> _dist_languageText;

    // Pass true for bChangeLanguage to redraw the identifiers and raise OnLanguageChange; false
    // only loads the table.
    void ChangeLanguage(const std::string &localLanguage, bool bChangeLanguage);
    // Returns "" for a missing key, the same as for a key whose text is empty.
    std::string GetJsonFileText(const std::string &jsonKey) const;
    // Returns textInfo as the fallback when the key is missing.
    std::string UpdateText(const std::string &keyId, const std::string &textInfo) const;
    // Returns the key itself, not its text, or "NOT FOUND" when the table lacks it.
    std::string GetErrorKey(const std::string &keyId) const;
    std::int32_t GetCurrentLanguageId() const { return static_cast<std::int32_t>(selectedLanguage); }
    // The selected language's table; null when the scene gives none.
    std::shared_ptr<engine::TextAsset> GetCurrentTextAsset() const;

    static std::optional<DefaultLanguage> languageNamed(const std::string &code);

protected:
    void awake() override;
    void onDestroy() override;

private:
    const std::string *find(const std::string &key) const;
};

// languageNamed searches these names, so a new language needs an entry here as well as in the
// enum.
ENGINE_ENUM_NAMES(LanguageSelectManager::DefaultLanguage, {"EN", LanguageSelectManager::DefaultLanguage::EN},
                  {"BG", LanguageSelectManager::DefaultLanguage::BG}, {"CS", LanguageSelectManager::DefaultLanguage::CS},
                  {"DA", LanguageSelectManager::DefaultLanguage::DA}, {"DE", LanguageSelectManager::DefaultLanguage::DE},
                  {"EL", LanguageSelectManager::DefaultLanguage::EL}, {"ES", LanguageSelectManager::DefaultLanguage::ES},
                  {"ES419", LanguageSelectManager::DefaultLanguage::ES419},
                  {"FR", LanguageSelectManager::DefaultLanguage::FR}, {"HR", LanguageSelectManager::DefaultLanguage::HR},
                  {"HU", LanguageSelectManager::DefaultLanguage::HU}, {"IT", LanguageSelectManager::DefaultLanguage::IT},
                  {"NL", LanguageSelectManager::DefaultLanguage::NL}, {"PL", LanguageSelectManager::DefaultLanguage::PL},
                  {"PT", LanguageSelectManager::DefaultLanguage::PT},
                  {"PTBR", LanguageSelectManager::DefaultLanguage::PTBR},
                  {"RO", LanguageSelectManager::DefaultLanguage::RO}, {"RU", LanguageSelectManager::DefaultLanguage::RU},
                  {"SK", LanguageSelectManager::DefaultLanguage::SK}, {"SL", LanguageSelectManager::DefaultLanguage::SL},
                  {"SV", LanguageSelectManager::DefaultLanguage::SV}, {"TR", LanguageSelectManager::DefaultLanguage::TR});
