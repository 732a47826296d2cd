/*
 * Checks host-side helpers in two ways. Plain tests call static functions on literal input, while
 * tests on the fixture start an engine over a content folder and a per-process data folder, so
 * that settings and game objects exist. The current GameManager, the stored settings and the
 * Screen model outlive a single call, which is why the engine is rebuilt for each fixture test and
 * the screen test resets its model at both ends. The closing test parses the same template text
 * twice and compares how it instantiates with and without the downloaded mark.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "host/BrandSpecificAction.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"

using engine::DeviceOrientation;
using engine::Screen;
using engine::ScreenOrientation;

namespace {

// Several game ids can share one scene, so the lookup maps those ids to the shared name and hands
// back an id it has no mapping for unchanged.
TEST(SceneNames, SharedScenesAndIdsThatAreNotScenes) {
    EXPECT_EQ(GameManager::GetSceneNameToLoad("zudamberjetroulette"), "zudeuroroulettepro");
    EXPECT_EQ(GameManager::GetSceneNameToLoad("zudmhvelvetblackjackes"), "zudvelvetblackjack");
    EXPECT_EQ(GameManager::GetSceneNameToLoad("zudminislidereuroroulette"), "zudslidereuroroulette");
    EXPECT_EQ(GameManager::GetSceneNameToLoad("zudsliderblackjack"), "zudsliderblackjack");
    EXPECT_EQ(GameManager::GetSceneNameToLoad("ZUDYAKRAGEPA"), "ZUDYAKRAGEPA");   // exact match only
    // Built on the stack with no engine started in this test, so the list of games has to be
    // filled by construction alone.
    GameManager probe;
    EXPECT_EQ(probe.availableGames.size(), 21u);
    // This name is the scene another id loads, as shown above, and is not itself offered as a
    // game.
    EXPECT_EQ(std::count(probe.availableGames.begin(), probe.availableGames.end(), "zudvelvetblackjack"), 0);
    EXPECT_EQ(toString(SliderStates::GameOver), "GameOver");
    EXPECT_EQ(toString(BundleStates::PlexaGameBundleDownloaded), "PlexaGameBundleDownloaded");
}

// A message that parses keeps its header names and has each value replaced by "***". One that does
// not parse cannot be masked value by value, so it is cut right after the key. If the key there
// contains an escape, the cut comes before the escape, which leaves "tracking***".
TEST(InboundLog, TrackingHeaderValuesAreHidden) {
    struct Case {
        const char *text;
        const char *logged;
    } cases[] = {
        {R"({"type":"x","args":{"a":1}})", R"({"type":"x","args":{"a":1}})"},
        {R"({"type":"cloudFrontDetails","args":{"trackingInformation":{"Cookie":"c=1","X":"y"},"u":2}})",
         R"({"type":"cloudFrontDetails","args":{"trackingInformation":{"Cookie":"***","X":"***"},"u":2}})"},
        {R"({"type":"cloudFrontDetails","args":{"trackingInformation":"token"}})",
         R"({"type":"cloudFrontDetails","args":{"trackingInformation":"***"}})"},
        // Where the key is only text, the message is logged as it came.
        {R"({"type":"x","args":{"note":"trackingInformation"}})", R"({"type":"x","args":{"note":"trackingInformation"}})"},
        {R"({"type":"x","args":{"trackingInformation":{"Cookie":"c=1")", R"({"type":"x","args":{"trackingInformation***)"},
        // A key written with escapes is the same key.
        {R"({"type":"x","args":{"tracking\u0049nformation":{"Cookie":"c=1"}}})",
         R"({"type":"x","args":{"trackingInformation":{"Cookie":"***"}}})"},
        {R"({"type":"x","args":{"tracking\u0049nformation":{"Cookie":"c=1")", R"({"type":"x","args":{"tracking***)"},
    };
    for (auto &c : cases) {
        // The false argument makes a parse failure yield a discarded value instead of an
        // exception. The truncated cases depend on that, because the function needs both the raw
        // text and the outcome of the parse.
        auto parsed = OrderedJson::parse(c.text, nullptr, false);
        EXPECT_EQ(GameManager::loggedInboundText(c.text, &parsed), std::string("PlexaDebug: messageFromNative: ") + c.logged);
    }
}

class WithEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side from sharing stored settings.
        data_ = std::filesystem::temp_directory_path() / ("casino-host-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{std::string(CASINO_FIXTURES) + "/host/content", data_.string()});
        // The manager is a component on an ordinary object, so the engine is started before it is
        // created.
        gm = engine::GameObject::create("GM")->addComponent<GameManager>();
    }
    void TearDown() override {
        // The engine goes first, while its data folder still exists. Removing the folder
        // afterwards lets the next test begin without stored settings.
        engine_.reset();
        std::filesystem::remove_all(data_);
    }
    std::filesystem::path data_;
    std::unique_ptr<engine::Engine> engine_;
    // Borrowed, not owned: the pointer is dead once the GM object is destroyed, as one test does
    // on purpose.
    GameManager *gm = nullptr;
};

// An entry matches when its brand equals the current one exactly and its state, lower-cased,
// equals the current state. Only the entry's side is lower-cased. An empty state also matches, so
// such an entry serves as the fallback and has to stand after the specific ones.
TEST_F(WithEngine, BrandActionsRunTheFirstEntryThatMatches) {
    auto *b = engine::GameObject::create("Brand")->addComponent<BrandSpecificAction>();
    auto entry = [](std::string brand, std::string state) {
        BrandActionData d;
        d.brandId = std::move(brand);
        d.state = std::move(state);
        return d;
    };
    b->brandSpecificActionData = {entry("KTZA", "NJ"), entry("KTZA", "nj"), entry("KTZA", ""), entry("WYNJ", "")};
    EXPECT_EQ(b->matching(), nullptr);   // no load message yet
    gm->GameBrandId = "KTZA";
    gm->GameState = "nj";
    EXPECT_EQ(b->matching(), &b->brandSpecificActionData[0]);   // "NJ" lower-cased matches "nj"
    gm->GameState = "NJ";
    EXPECT_EQ(b->matching(), &b->brandSpecificActionData[2]);   // "nj" does not match "NJ"
    // Brands are compared with their case, so not even the entry with the empty state applies.
    gm->GameBrandId = "ktza";
    EXPECT_EQ(b->matching(), nullptr);
}

TEST_F(WithEngine, SoundEffectsSettingIsOnUnlessStoredOff) {
    EXPECT_TRUE(GameManager::IsSoundEffectsEnabled());
    GameManager::setIsSoundEffectsEnabled(false);
    EXPECT_FALSE(GameManager::IsSoundEffectsEnabled());
    // A stored 2 reads as off, so the getter does not take every non-zero number for on.
    engine::Engine::get().settings().setInt("SOUND_EFFECTS", 2);
    EXPECT_FALSE(GameManager::IsSoundEffectsEnabled());
    GameManager::setIsSoundEffectsEnabled(true);
    EXPECT_TRUE(GameManager::IsSoundEffectsEnabled());
}

// The accessor must not return a stale pointer: with the only manager destroyed it gives null, and
// it picks up a manager created later without being told.
TEST_F(WithEngine, InstanceIsFoundAgainAfterTheCachedOneIsDestroyed) {
    EXPECT_EQ(GameManager::instance(), gm);
    engine::destroyImmediate(gm->gameObject());
    EXPECT_EQ(GameManager::instance(), nullptr);
    auto *second = engine::GameObject::create("GM2")->addComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(), second);
}

TEST(ScreenModel, AutoRotationFollowsTheDeviceIntoPermittedOrientations) {
    Screen::reset();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_LT(Screen::width(), Screen::height());
    // The device orientation is remembered even while the screen is fixed. Switching to
    // auto-rotation below applies it at once, with no new device event.
    Screen::setDeviceOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);   // fixed until auto-rotation
    Screen::setOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 1920);
    Screen::setAutorotateToPortraitUpsideDown(false);
    // A forbidden orientation leaves the screen in the last permitted one instead of falling back
    // to portrait.
    Screen::setDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // Lying flat says nothing about which edge is up, so the screen stays as it was.
    Screen::setDeviceOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // Choosing a fixed orientation also ends auto-rotation, and the width returns to the short
    // side.
    Screen::setOrientation(ScreenOrientation::Portrait);
    EXPECT_FALSE(Screen::autoRotation());
    EXPECT_EQ(Screen::width(), 1080);
    Screen::setFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    Screen::reset();
    EXPECT_TRUE(Screen::fullScreen());
}

} // namespace

#include "engine/Asset.h"
#include "engine/SceneLoader.h"

namespace {

// Developer and host-simulator components and the app's own services come only from the app's own
// scenes; a downloaded template that carries one does not load.
TEST_F(WithEngine, DownloadedTemplatesCantCarryBuiltInOnlyComponents) {
    for (const char *type : {"JsonTextAssetTester", "Lobby", "LocalBridgeManager", "LanguageChangeTest",
                             "InternetValidator", "XMLParsingURL", "GameManager", "CloudFrontUrlHandler"}) {
        SCOPED_TRACE(type);
        std::string text = std::string(R"({"name":"T","components":[{"type":")") + type + R"("}]})";
        auto own = engine::Prefab::parse("T", text, "own.json");
        ASSERT_TRUE(own);
        // Same text as above; only the source name and the mark set below differ, so the refusal
        // can come from nothing else.
        auto downloaded = engine::Prefab::parse("T", text, "bundle:T.json");
        downloaded->markDownloaded();
        std::string error;
        EXPECT_EQ(engine::instantiate(*downloaded, nullptr, &error), nullptr);
        // The message has to name both the component type and the source, so that a bad bundle can
        // be traced from the log.
        EXPECT_NE(error.find(std::string("'") + type + "' is for the app's own scenes"), std::string::npos) << error;
        EXPECT_NE(error.find("bundle:T.json"), std::string::npos) << error;
        // The refusal has already been checked for these two; only building them is skipped.
        if (std::string(type) == "InternetValidator" || std::string(type) == "XMLParsingURL") continue;   // reach out
        engine::GameObject *built = engine::instantiate(*own);
        EXPECT_NE(built, nullptr);
        if (built) engine::destroyImmediate(built);
    }
    // Counterpart to the loop: the mark alone does not block a template, only the component types
    // it carries.
    auto plain = engine::Prefab::parse("T", R"({"name":"T","components":[{"type":"BrandSpecificAction"}]})", "b:T");
    plain->markDownloaded();
    EXPECT_NE(engine::instantiate(*plain), nullptr);
}

} // namespace
