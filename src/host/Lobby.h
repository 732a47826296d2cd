#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/assets/TextAsset.h"

// One tab of the lobby: its page and its button.
struct LobbyUI {
    engine::Ref<engine::GameObject> OptionWindow;
    engine::Ref<engine::GameObject> TabButton;
    static void describe(engine::RecordBuilder<LobbyUI> &r) {
        r.field("OptionWindow", &LobbyUI::OptionWindow).field("TabButton", &LobbyUI::TabButton);
    }
};

// A scene of tabs with game buttons that asks for a game the way the host would.
class Lobby : public engine::Component {
public:
    engine::Ref<engine::GameObject> parentObject;
    engine::Color cameraColor{0, 0, 0, 1};
    std::vector<LobbyUI> options;

    void LoadGame(const std::string &gameName);
    void LoadGameScene(const std::string &gameName);
    void ClickTabOption(int iOptionId);

    void awake() override;
};

// Replays one stored host message whenever it is enabled.
class JsonTextAssetTester : public engine::Component {
public:
    std::shared_ptr<engine::TextAsset> textAsset;
    void onEnable() override;
};
