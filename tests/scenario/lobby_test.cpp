// The local lobby and host simulator driving the module as the host would.
#include <gtest/gtest.h>

#include "support/ModuleHarness.h"
#include "support/TestSupport.h"
#include "assets/CloudFrontUrlHandler.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "host/Lobby.h"
#include "host/LocalBridgeManager.h"

namespace {

bool anyLogContains(const ModuleHarness &h, const std::string &needle) {
    for (auto &l : h.logs)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

// Each lobby test starts from here. A failed ASSERT in SetUp ends it early and gtest then skips
// the test body, so the tests can use the module without checking it again.
struct LobbyScene : ::testing::Test {
    ModuleHarness h{ModuleHarness::realContent()};
    void SetUp() override {
        ASSERT_NE(h.module, nullptr);
        h.tick();
        // Drops the messages sent during start-up, so that a later take() shows what the test
        // itself caused.
        h.take();
        ASSERT_TRUE(engine::SceneManager::loadScene("Lobby"));
        h.tick();
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "Lobby");
        h.tick();
    }
};

} // namespace

TEST_F(LobbyScene, GameButtonAsksForTheGameWithTheCdnDetails) {
    auto *cdn = CloudFrontUrlHandler::Instance();
    ASSERT_NE(cdn, nullptr);
    // The address is set by hand so the expected text below is known. The brand is read back from
    // the same object instead, so the test holds for whichever brand the content carries.
    cdn->CloudFrontBaseUrl = "https://cdn.example.test/base";
    auto *button = engine::GameObject::findByName("Canvas/Pages/Slots/zudyakrage");
    ASSERT_NE(button, nullptr);
    button->getComponent<engine::ui::Button>()->onClick.invoke();
    // The comparison is textual: key order and spacing must match the logged message exactly, not
    // just the JSON values.
    std::string expected = R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","cloudFrontBaseUrl":)"
                           R"("https://cdn.example.test/base","brandID":")" + cdn->BrandID + R"("}})";
    EXPECT_TRUE(anyLogContains(h, "PlexaDebug: messageFromNative: " + expected));
    EXPECT_EQ(h.gm().gameName, std::optional<std::string>("zudyakrage"));
    // no such game is built in yet: the module answers as it would the host
    auto out = h.take();
    // Other messages may come before the answer, so the last one is compared. The emptiness check
    // has to be fatal because back() on an empty vector is undefined.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","status":false}})");
}

TEST_F(LobbyScene, TabsShowOnePageAndRecordTheTab) {
    auto *lobby = engine::findObjectOfType<Lobby>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(engine::GameObject::findByName("Canvas/Loading"));   // hidden when created
    lobby->ClickTabOption(2);
    EXPECT_EQ(h.gm().GameLabelId, 2);
    // Checks every tab, not just the chosen one: index 2 must have its window shown and its button
    // at full scale, while each other index must have its window hidden and its button at 0.8.
    for (std::size_t i = 0; i < lobby->options.size(); ++i) {
        auto &o = lobby->options[i];
        EXPECT_EQ(o.OptionWindow->activeSelf(), i == 2) << i;
        EXPECT_FLOAT_EQ(o.TabButton->transform().localScale().x, i == 2 ? 1.f : 0.8f) << i;
    }
    lobby->ClickTabOption(7);   // no such tab: nothing changes
    EXPECT_EQ(h.gm().GameLabelId, 2);
}

TEST_F(LobbyScene, OfflineRepliesGoThroughTheDispatcherWhenThereIsOne) {
    int viaEvent = 0, viaHandler = 0;
    // Counts only replies whose message type is NewGameResponse; the comparison adds 1 or 0.
    auto token = GameManager::OnServerMessageReceived.subscribe(
        [&](const std::string &, const OrderedJson &, const std::string &t, const OrderedJson &) {
            viaEvent += t == "NewGameResponse";
        });
    LocalBridgeManager::Instance()->GetResponse(
        R"({"type":"message","args":{"messageType":"NewGameResponse","data":{}}})",
        [&](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &) { ++viaHandler; });
    // The subscriber captures locals by reference and the event is static, so it must be removed
    // before this function returns.
    GameManager::OnServerMessageReceived.unsubscribe(token);
    EXPECT_EQ(viaEvent, 1);
    EXPECT_EQ(viaHandler, 0);
    EXPECT_EQ(LocalBridgeManager::Instance(), LocalBridgeManager::Instance());
    EXPECT_TRUE(LocalBridgeManager::Instance()->gameObject()->scene()->isPersistentScene());
    EXPECT_EQ(LocalBridgeManager::Instance()->GetGameLoadResponse("no-such-game"), nullptr);
}

// The counterpart of the dispatcher test: only an engine is created here, no module and no
// GameManager, so replies must reach the handler passed to GetResponse.
TEST(LocalBridge, WithoutGameManagerTheHandlerGetsTheFourValues) {
    testsupport::TempDir dir;
    engine::Engine e({dir.str(), dir.str()});
    std::string group, type;
    OrderedJson whole, args;
    int calls = 0;
    // Copies the four values out, so they can be checked after the call has returned.
    auto handler = [&](const std::string &g, const OrderedJson &w, const std::string &t, const OrderedJson &a) {
        ++calls;
        group = g, whole = w, type = t, args = a;
    };
    auto *local = LocalBridgeManager::Instance();
    local->GetResponse(R"({"type":"message","args":{"messageType":"NewGameResponse","data":{}}})", handler);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(group, "message");
    EXPECT_EQ(type, "NewGameResponse");
    EXPECT_EQ(args.dump(), R"({"messageType":"NewGameResponse","data":{}})");
    EXPECT_EQ(whole["type"], "message");
    // Here args is an array, not an object with a messageType. The handler is still called, with
    // an empty type and null args, which makes this the second call.
    local->GetResponse(R"({"type":"lobby","args":[1]})", handler);
    EXPECT_EQ(type, "");
    EXPECT_TRUE(args.is_null());
    // Text that does not parse and a null handler must both be harmless: neither raises the count,
    // so calls stays at 2.
    local->GetResponse("not json", handler);
    local->GetResponse(R"({"type":"x"})", nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(local->SendMessage("{}"));
}

TEST(LocalBridge, ReloadReplaysTheStoredLoadMessageOfTheCurrentGame) {
    ModuleHarness h;
    ASSERT_NE(h.module, nullptr);
    h.tick();
    h.take();
    // The name is set directly, without opening a game, because the reload picks its stored
    // message by gameName alone. A name with a stored message sends plexaOpen first; the unknown
    // name further down sends nothing at all.
    h.gm().gameName = "zudyakrage";
    h.gm().RequestToReloadGame();
    auto out = h.take();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), R"({"type":"plexaOpen","args":{"gameName":"zudyakrage","status":true}})");
    EXPECT_EQ(h.gm().GameState, std::optional<std::string>("nj"));
    h.gm().gameName = "no-stored-message";
    h.gm().RequestToReloadGame();
    EXPECT_TRUE(h.take().empty());
}
