#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/assets/Sprite.h"

class HTMLParser;

// A rules page text in one language.
struct HTMLLanguageData {
    std::string language;
    std::string htmlValue;

    static void describe(engine::RecordBuilder<HTMLLanguageData> &b) {
        b.field("language", &HTMLLanguageData::language).field("htmlValue", &HTMLLanguageData::htmlValue);
    }
};

// The rules pages of one game id and brand, with its logo.
struct GameHtmlInfo {
    std::string gameName;
    std::string brandLabel;
    std::shared_ptr<engine::Sprite> gameLogoSprite;
    std::vector<HTMLLanguageData> htmlLanguageData;

    static void describe(engine::RecordBuilder<GameHtmlInfo> &b) {
        b.field("gameName", &GameHtmlInfo::gameName)
            .field("brandLabel", &GameHtmlInfo::brandLabel)
            .field("gameLogoSprite", &GameHtmlInfo::gameLogoSprite)
            .field("htmlLanguageData", &GameHtmlInfo::htmlLanguageData);
    }
};

// A placeholder of the page and the text shown in its place.
struct ReplacementPair {
    std::string oldValue;
    std::string newValue;
};

// The HTML rules page: chosen by brand, game id and language, built from its text with the
// placeholders filled, shown and hidden. A rebuild keeps the page's visibility and scroll.
class HTMLGameRule : public engine::Component {
public:
    static HTMLGameRule *Instance();

    engine::Ref<engine::GameObject> gameRulePrefab;
    std::vector<GameHtmlInfo> gameHtmlInfo;
    std::vector<ReplacementPair> TextToReplace;
    bool doUseHtmlRules = false;
    engine::Ref<HTMLParser> htmlDataParser;
    std::function<void()> closeBtnCallback;
    std::string defaultHtml;
    std::shared_ptr<engine::Sprite> currentGameLogo;

    void UpdateDefaultHtml();
    void GenerateGameRule();
    void ShowGameRule();
    void HideGameRule();
    void OnCloseAction(std::function<void()> callback) { closeBtnCallback = std::move(callback); }
    void AddTextToReplace(const std::string &_oldVal, const std::string &_newVal);
    void UpdateHtmlReplacementText();
    // The page built last, when there is one.
    engine::GameObject *Page() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Event<>::Token languageToken_ = 0;
    bool subscribed_ = false;
};
