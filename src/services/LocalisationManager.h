#pragma once
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Object.h"

// A flat key/text table read from a JSON file of the app's streaming assets (<content>/streaming-assets).
// The first one made survives scene loads; later copies remove their objects.
class LocalisationManager : public engine::Component {
public:
    static engine::Ref<LocalisationManager> instance;

    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";

    // Replaces the table with the file's members; a file that is missing (or lies outside the
    // folder) leaves it empty. Ready either way.
    void LoadLocalizedText(const std::string &fileName);
    std::string GetLocalizedValue(const std::string &key) const;
    bool GetIsReady() const { return isReady; }

    void awake() override;
    void onDestroy() override;
};
