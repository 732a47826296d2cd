/*
 * Gives slider roulette tests a running engine, a loaded game and short helpers to play it. SetUp
 * builds a throwaway content folder, starts the engine, loads two scenes and opens the packed
 * bundle; a test then calls ready, or load and limits itself. From there it acts as the outside
 * world does, with native messages through send and pointer clicks through tap, and lets time pass
 * with tick. Outgoing texts gather in out until take removes them.
 */
#pragma once
// The game's template, packed from the shipped bundle folder, instantiated into a scene beside the
// first scene's persistent GameManager; the host's traffic is collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "support/TestSupport.h"

namespace sliderroulette_test {

namespace fs = std::filesystem;

// The shipped bundle folder, packed once per test program.
inline std::shared_ptr<engine::AssetBundle> packedBundle(const fs::path &out) {
    fs::path packer = fs::path(CASINO_BINARY_DIR) / "apps" / "bundle-packer" / "bundle-packer";
    // Single quotes keep paths with spaces in one piece for the shell, so the paths themselves
    // must not contain a single quote.
    std::string cmd = "'" + packer.string() + "' '" + std::string(CASINO_SOURCE_DIR) +
                      "/content/bundles/zudslidereuroroulette' '" + out.string() + "' >/dev/null";
    // A failed run returns null, which SetUp turns into a fatal failure with a message.
    if (std::system(cmd.c_str()) != 0) return nullptr;
    return engine::AssetBundle::openFile(out.string());
}

// The adjacent literals join into one message. Each entry sets the smallest and largest stake for
// a betId; ids 2 and 4 have no entry.
inline const char *kLimits =
    R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{"betLimits":[)"
    R"({"betId":0,"minBet":10,"maxBet":1000},{"betId":1,"minBet":10,"maxBet":2000},)"
    R"({"betId":3,"minBet":10,"maxBet":4000},{"betId":5,"minBet":10,"maxBet":20000},)"
    R"({"betId":6,"minBet":10,"maxBet":20000},{"betId":7,"minBet":10,"maxBet":50000},)"
    R"({"betId":8,"minBet":10,"maxBet":50000},{"betId":9,"minBet":10,"maxBet":50000}]}}})";

// A test that wants other table limits sets minBetAmount or maxBetAmount before load, because load
// writes them into the message. Cell lookups depend on mini, which ready sets from the game name.
class SliderGame : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "content" / "scenes");
        // Resources are linked rather than copied, while the scenes folder is a real one, so the
        // small Game scene below can be written without touching the source tree.
        fs::create_symlink(fs::path(CASINO_SOURCE_DIR) / "content" / "resources", dir.path() / "content" / "resources");
        fs::copy_file(fs::path(CASINO_SOURCE_DIR) / "content" / "scenes" / "0SplashScreen.json",
                      dir.path() / "content" / "scenes" / "0SplashScreen.json");
        testsupport::writeFile(dir.path() / "content" / "build-list.json", R"(["0SplashScreen","Game"])");
        testsupport::writeFile(dir.path() / "content" / "scenes" / "Game.json",
                               R"({"objects":[{"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]}]})");
        fs::create_directories(dir.path() / "data");
        // Screen, hooks and locale are static state shared by the tests in one program. Resetting
        // them before the engine is built keeps one test's changes out of the next.
        engine::Screen::reset();
        GameManager::hooks() = LifecycleHooks{};
        GameManager::sLocale = "EN";
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{(dir.path() / "content").string(), (dir.path() / "data").string()});
        // The callback holds this, so TearDown has to reset the host before the fixture is gone.
        engine::Host::setOutbound([this](std::string_view t) { out.emplace_back(t); });
        engine::SceneManager::reloadBuildList();
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("0SplashScreen"));
        tick(0.02);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Game"));
        bundle = packedBundle(dir.path() / "game.bundle");
        ASSERT_NE(bundle, nullptr) << "the bundle packer failed";
        // Drops what the two scene loads sent, so a test sees traffic from its own load onwards.
        out.clear();
    }
    void TearDown() override {
        // The engine goes first: anything it sends while shutting down can still reach the
        // callback and the out list, which are both alive at this point.
        engine_.reset();
        engine::Host::reset();
        GameManager::hooks() = LifecycleHooks{};
    }

    GameManager &gm() { return *GameManager::instance(); }

    // The load message of the game id, then the template: as "loadGame" does.
    void load(const std::string &game = "zudslidereuroroulette", std::int64_t balance = 100000,
              const std::string &chips = "[10,50,100,500,1000,5000]", const std::string &extra = "") {
        // Both chips and extra are spliced in as raw JSON. A non-empty extra must end with a
        // comma, because gameCurrencyDetails follows it directly.
        std::string msg = R"({"type":"loadGame","args":{"gameName":")" + game + R"(","brandID":"KTZA",)" +
                          R"("accountBalance":)" + std::to_string(balance) + R"(,"positionalParamters":)" + chips +
                          R"(,"minBetAmount":)" + std::to_string(minBetAmount) + R"(,"maxBetAmount":)" +
                          std::to_string(maxBetAmount) + R"(,"defaultErrorResponseTime":10,)" +
                          R"("extendedAttributes":{"MAX_BUY_IN_AMOUNT":"4711"},)" + extra +
                          R"("gameCurrencyDetails":{"code":"USD","defaultFractionDigits":2,"symbol":"$"}}})";
        // Name, brand and load data are set before the template is instantiated, so its components
        // can find them as soon as they start.
        gm().gameName = game;
        gm().GameBrandId = "KTZA";
        gm().gameLoadData = std::make_shared<const OrderedJson>(OrderedJson::parse(msg));
        auto prefab = bundle->load<engine::Prefab>("SliderRoulette");
        // A fatal check ends only load, not the calling test. root then stays as it was, and at
        // reports a failure if it is null.
        ASSERT_NE(prefab, nullptr);
        root = engine::instantiate(*prefab);
        ASSERT_NE(root, nullptr);
    }
    void send(const std::string &json) { gm().messageFromNative(json); }
    void limits(const char *json = kLimits) { send(json); }
    void spinReply(int result, std::int64_t win, std::int64_t balance) {
        send(R"({"type":"message","args":{"messageType":"RouletteNewGameResponse","data":{"spinResult":)" +
             std::to_string(result) + R"(,"totalWin":)" + std::to_string(win) + R"(,"tableBalance":)" +
             std::to_string(balance) + "}}}");
    }
    void tick(double seconds) {
        // The small slack absorbs rounding. 0.3 s should be 15 frames, but adding 0.02 repeatedly
        // may end a hair below 0.3 and would then run a sixteenth.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine_->tick(0.02);
    }
    engine::GameObject *at(const std::string &rel) const {
        // A missing object is a non-fatal failure that names the path, so callers have to handle
        // the null result themselves.
        engine::GameObject *go = root ? root->find(rel) : nullptr;
        EXPECT_NE(go, nullptr) << rel;
        return go;
    }
    // A tap at the centre of the object's rect on the screen, through the pointer events.
    void tap(const std::string &rel) {
        engine::GameObject *go = at(rel);
        if (!go) return;
        engine::Vector3 c[4];
        go->transform().worldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the rectangle.
        engine::ui::EventSystem::get().injectClick({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    void cell(const std::string &name) { tap(cellPath(name)); }
    std::string cellPath(const std::string &name) const {
        return mini ? "Canvas/Mini/Table12/Cells/" + name : "Canvas/GameplayUI/Table36/" + name;
    }
    std::string text(const std::string &rel) const {
        engine::GameObject *go = at(rel);
        auto *t = go ? go->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // The texts sent since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> t;
        t.swap(out);
        return t;
    }
    // Builds the exact text expected in out, so field order and spacing count, and the game
    // argument must match the id that was loaded.
    static std::string state(const std::string &s, const std::string &game = "zudslidereuroroulette") {
        return R"({"type":"GameState","args":{"state":")" + s + R"(","gameName":")" + game + R"("}})";
    }
    static std::string status(const std::string &type, const std::string &game = "zudslidereuroroulette") {
        return R"({"type":")" + type + R"(","args":{"gameName":")" + game + R"(","status":true}})";
    }
    // Loaded, limits applied, chip bar set up: ready for bets.
    void ready(const std::string &game = "zudslidereuroroulette", std::int64_t balance = 100000) {
        // Any id other than the default is treated as a mini table, which has its cells under a
        // different path.
        mini = game != "zudslidereuroroulette";
        load(game, balance);
        limits();
        tick(0.3);
        take();
    }
    // The chip of default place i chosen (the bar opened and closed around it).
    void choose(int i) {
        tap("Canvas/BottomHud/SelectedChip");   // opens the bar
        // 0.3 s lets the bar finish opening before a chip in it is tapped; the second wait lets it
        // close again.
        tick(0.3);
        tap("Canvas/BottomHud/ChipBar/Chip" + std::to_string(i));
        tick(0.3);
    }

    void undoTap() { tap("Canvas/BottomHud/Undo"); }

    std::int64_t minBetAmount = 100, maxBetAmount = 100000;
    // Declared before the engine and the bundle, so it is destroyed after them and the files they
    // opened outlive them.
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::AssetBundle> bundle;
    // Not owned here: the object belongs to the running scene, so the pointer must not be used
    // once TearDown has reset the engine.
    engine::GameObject *root = nullptr;
    std::vector<std::string> out;
    bool mini = false;
};

} // namespace sliderroulette_test
