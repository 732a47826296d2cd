/*
 * Picks an HTML rules page by brand, game name and locale, and builds it from a prefab whose
 * HTMLParser lays out the text. UpdateDefaultHtml runs at start and on a language change; it
 * chooses text and logo, then calls GenerateGameRule, which replaces the earlier page.
 * ShowGameRule builds a page on demand when there is none. Replacement pairs are used during
 * parsing, so a pair added later appears only after the next build.
 */
#include "roulette/HTMLGameRule.h"

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "host/GameManager.h"
#include "roulette/HTMLParser.h"
#include "roulette/RouletteManager.h"
#include "services/Debug.h"
#include "services/LanguageSelectManager.h"

namespace {
engine::Ref<HTMLGameRule> g_instance;
}

HTMLGameRule *HTMLGameRule::Instance() {
    // Searches the scene when the cached reference is empty, so a caller may come before awake has
    // run.
    if (!g_instance) g_instance = engine::findObjectOfType<HTMLGameRule>();
    return g_instance.get();
}

void HTMLGameRule::awake() {
    g_instance = this;
    doUseHtmlRules = false;
    engine::Ref<HTMLGameRule> self(this);
    languageToken_ = LanguageSelectManager::OnLanguageChange.subscribe([self] {
        if (self) self->UpdateDefaultHtml();
    });
    subscribed_ = true;
}

void HTMLGameRule::start() { UpdateDefaultHtml(); }

void HTMLGameRule::onDestroy() {
    // The flag, not the token, tells whether there is a subscription to end.
    if (subscribed_) LanguageSelectManager::OnLanguageChange.unsubscribe(languageToken_);
    subscribed_ = false;
    // Another instance may have taken the slot since, and it must keep it.
    if (g_instance.get() == this) g_instance.reset();
}

engine::GameObject *HTMLGameRule::Page() const { return htmlDataParser ? htmlDataParser->gameObject() : nullptr; }

void HTMLGameRule::UpdateDefaultHtml() {
    auto *rm = RouletteManager::Instance();
    // Without load data the brand is empty and matches only entries whose label is empty too.
    std::string brand = rm && rm->hasLoadData ? rm->loadData.args.brandID : std::string();
    auto *gm = GameManager::instance();
    std::string game = gm ? gm->gameName.value_or("") : std::string();
    for (const GameHtmlInfo &entry : gameHtmlInfo) {
        if (entry.brandLabel != brand || entry.gameName != game) continue;
        // Set on a brand and game match, before the language is looked at, so it holds even when
        // no page fits the locale.
        doUseHtmlRules = true;
        currentGameLogo = entry.gameLogoSprite;
        for (const HTMLLanguageData &page : entry.htmlLanguageData) {
            if (page.language != GameManager::sLocale) continue;
            defaultHtml = page.htmlValue;
            // An empty page builds nothing (building would come back here for a page).
            if (!defaultHtml.empty()) GenerateGameRule();
            break;
        }
    }
}

void HTMLGameRule::GenerateGameRule() {
    // A first build starts hidden and at scroll position 1; a rebuild takes both from the page it
    // replaces.
    bool shown = false;
    float scroll = 1;
    if (engine::GameObject *old = Page()) {
        shown = old->activeSelf();
        if (htmlDataParser->scrollRect) scroll = htmlDataParser->scrollRect->verticalNormalizedPosition();
        engine::destroy(old);
        htmlDataParser = nullptr;
    }
    // UpdateDefaultHtml calls back here only with a text in hand, so the two methods cannot keep
    // calling each other.
    if (defaultHtml.empty()) {
        UpdateDefaultHtml();
        return;
    }
    if (!gameRulePrefab) return;
    engine::GameObject *page = engine::instantiate(gameRulePrefab.get(), gameObject(), false);
    if (!page) return;
    auto *parser = page->getComponent<HTMLParser>();
    if (!parser) {
        Debug::LogErrorOnProd("HTMLGameRule: the page template has no HTMLParser");
        engine::destroy(page);
        return;
    }
    htmlDataParser = parser;
    // Active for the build only; the remembered visibility is put back further down.
    page->setActive(true);
    // Has to precede the layout, because the parser looks the placeholders up while it walks the
    // text.
    UpdateHtmlReplacementText();
    if (parser->gameLogo && currentGameLogo) parser->gameLogo->sprite = currentGameLogo;
    parser->SetUpHtmlDisplay(defaultHtml, transform().size().x);
    if (parser->closeBtn) {
        // Drops the calls stored in the template as well as run-time listeners, leaving the one
        // added below.
        parser->closeBtn->onClick.persistentCalls.clear();
        parser->closeBtn->onClick.removeAllListeners();
        engine::Ref<HTMLGameRule> self(this);
        parser->closeBtn->onClick.addListener([self] {
            if (!self) return;
            self->HideGameRule();
            // The callback is read at click time, so OnCloseAction also works after the page is
            // built.
            if (self->closeBtnCallback) self->closeBtnCallback();
        });
    }
    page->setActive(shown);
    if (parser->scrollRect && shown) {
        // The new blocks are laid out first, so that the old position means the same place.
        engine::ui::Canvas::forceUpdateCanvases();
        parser->scrollRect->setVerticalNormalizedPosition(scroll);
    }
}

void HTMLGameRule::ShowGameRule() {
    if (!Page()) GenerateGameRule();
    engine::GameObject *page = Page();
    if (!page) return;
    page->setActive(true);
    // Opening starts from position 1 again, unlike a rebuild, which keeps the reader's place.
    if (htmlDataParser->scrollRect) htmlDataParser->scrollRect->setVerticalNormalizedPosition(1);
}

void HTMLGameRule::HideGameRule() {
    if (engine::GameObject *page = Page()) page->setActive(false);
}

void HTMLGameRule::AddTextToReplace(const std::string &_oldVal, const std::string &_newVal) {
    // Each placeholder is kept once: a repeated one takes the new value instead of adding a second
    // pair.
    for (auto &pair : TextToReplace)
        if (pair.oldValue == _oldVal) {
            pair.newValue = _newVal;
            return;
        }
    TextToReplace.push_back({_oldVal, _newVal});
}

void HTMLGameRule::UpdateHtmlReplacementText() {
    if (!htmlDataParser) return;
    for (const auto &pair : TextToReplace) htmlDataParser->ReplacementText[pair.oldValue] = pair.newValue;
}

ENGINE_REGISTER_COMPONENT(HTMLGameRule, "HTMLGameRule") {
    t.field("gameRulePrefab", &HTMLGameRule::gameRulePrefab);
    t.field("gameHtmlInfo", &HTMLGameRule::gameHtmlInfo);
}
