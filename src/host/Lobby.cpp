/*
 * Drives a tabbed page that requests games, and a component that replays a stored message. A game
 * button goes through LocalBridgeManager, which builds a host-style request for GameManager, while
 * LoadGameScene loads the scene directly. Tab choices are also recorded in GameManager when there
 * is one.
 */
#include "host/Lobby.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Camera.h"
#include "host/GameManager.h"
#include "host/LocalBridgeManager.h"
#include "services/Debug.h"

void Lobby::awake() {
    if (auto *cam = engine::ui::Camera::main()) {
        cam->clearFlags = engine::ui::Camera::ClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 0, 1};
    }
    if (auto *p = parentObject.get()) p->setActive(false);
}

void Lobby::LoadGame(const std::string &gameName) { LocalBridgeManager::Instance()->GetGameAvailableRequest(gameName); }

void Lobby::LoadGameScene(const std::string &gameName) { engine::SceneManager::loadScene(gameName); }

void Lobby::ClickTabOption(int iOptionId) {
    // Checked before anything changes, so a bad id leaves the open page, the button scales and
    // GameLabelId as they were.
    if (iOptionId < 0 || static_cast<std::size_t>(iOptionId) >= options.size()) {
        Debug::LogWarningOnProd("Lobby: no tab " + std::to_string(iOptionId));
        return;
    }
    // Closes all pages first, so the previously open one need not be remembered. With three tabs
    // and id 1, pages 0 to 2 close, then page 1 reopens and its button returns from 0.8 to full
    // width.
    for (auto &o : options) {
        if (auto *page = o.OptionWindow.get()) page->setActive(false);
        if (auto *tab = o.TabButton.get()) tab->transform().setLocalScale({0.8f, 1, 1});
    }
    auto &chosen = options[static_cast<std::size_t>(iOptionId)];
    if (auto *page = chosen.OptionWindow.get()) page->setActive(true);
    if (auto *tab = chosen.TabButton.get()) tab->transform().setLocalScale({1, 1, 1});
    if (GameManager *gm = GameManager::instance()) gm->GameLabelId = iOptionId;
}

void JsonTextAssetTester::onEnable() {
    if (!textAsset) return;
    if (GameManager *gm = GameManager::instance()) gm->messageFromNative(textAsset->text());
}

ENGINE_REGISTER_COMPONENT(Lobby, "Lobby") {
    t.builtInOnly();
    t.field("parentObject", &Lobby::parentObject).field("cameraColor", &Lobby::cameraColor);
    t.field("options", &Lobby::options);
    t.method("LoadGame", &Lobby::LoadGame).method("LoadGameScene", &Lobby::LoadGameScene);
    t.method("ClickTabOption", &Lobby::ClickTabOption);
}

ENGINE_REGISTER_COMPONENT(JsonTextAssetTester, "JsonTextAssetTester") {
    t.builtInOnly();
    t.field("textAsset", &JsonTextAssetTester::textAsset);
}
