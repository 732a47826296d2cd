/*
 * Runs a slot title inside the test program and lets a test play the native side. SetUp() starts
 * the engine and collects outbound texts in a list; load() brings up a title from its bundle, and
 * ready() adds the reel sets. From there a test feeds messages with send() or reply(), lets time
 * pass with tick() or run(), and empties the list with take(). The title's screens and state are
 * reached through singletons, so their accessors work only after load(), and TearDown() clears the
 * process-wide hooks for the next test.
 */
#pragma once
// A slot title in-process: an engine over the shipped content, a GameManager whose outbound texts
// are kept, the title's template from its packed bundle, and replies from tests/fixtures/slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/SceneLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "host/GameManager.h"
#include "services/LanguageSelectManager.h"
#include "slots/Information.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/SlotUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

namespace slottest {

// Takes the name without its extension: "reelset" reads slots/reelset.json.
inline std::string fixture(const std::string &name) {
    return testsupport::readFile(std::filesystem::path(CASINO_FIXTURES) / "slots" / (name + ".json"));
}

// The shipped bundle of a title, packed once per program.
inline std::string packedBundle(const std::string &bundle) {
    // The function is inline, so the test files linked into one program share this map, and a
    // bundle is packed on first use only.
    static std::map<std::string, std::string> packed;
    auto it = packed.find(bundle);
    if (it != packed.end()) return it->second;
    namespace fs = std::filesystem;
    // The process id keeps test programs that run side by side from writing over each other's
    // bundle.
    fs::path out = fs::temp_directory_path() / ("casino-slots-" + std::to_string(::getpid()) + "-" + bundle + ".bundle");
    fs::path packer = fs::path(CASINO_BINARY_DIR) / "apps" / "bundle-packer" / "bundle-packer";
    std::string cmd = "'" + packer.string() + "' '" + std::string(CASINO_SOURCE_DIR) + "/content/bundles/" + bundle +
                      "' '" + out.string() + "' --name " + bundle + " >/dev/null";
    // Records the failure and goes on, because the ASSERT macros need a function that returns void
    // and this one returns a path.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "the bundle packer failed: " << cmd;
    packed[bundle] = out.string();
    return out.string();
}

// extraArgs takes raw JSON members without a leading comma; the comma is added here when the text
// isn't empty.
inline std::string loadMessage(const std::string &id, const std::string &extraArgs = "") {
    return R"({"type":"loadGame","args":{"gameName":")" + id +
           R"(","brandID":"KTZA","state_name":"default","positionalParamters":[10,20,50],"defaultBetIndex":1,)"
           R"("minBetAmount":25,"accountBalance":10000,"defaultErrorResponseTime":3,)"
           R"("gameCurrencyDetails":{"code":"USD","defaultFractionDigits":2,"symbol":"$"})" +
           (extraArgs.empty() ? "" : "," + extraArgs) + "}}";
}

struct SlotFixture : ::testing::Test {
    testsupport::TempDir data;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> out;
    // Not owned: the component sits on an object created in the engine, so the pointer is good
    // until TearDown().
    GameManager *gm = nullptr;
    // Kept as a member so the bundle stays open for the whole test and not just for the length of
    // load().
    std::shared_ptr<engine::AssetBundle> bundle;
    engine::GameObject *game = nullptr;

    void SetUp() override {
        engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{std::string(CASINO_SOURCE_DIR) + "/content", data.str()});
        // The hooks are shared by the whole process, so they are cleared before the GameManager is
        // created and again in TearDown().
        GameManager::hooks() = LifecycleHooks{};
        // The handler holds this fixture, so it must not outlive the test; Host::reset() in
        // TearDown() ends it.
        engine::Host::setOutbound([this](std::string_view t) { out.emplace_back(t); });
        auto *root = engine::GameObject::create("GameManager");
        gm = root->addComponent<GameManager>();
        // The scene's language table: the shipped English one.
        auto *texts = engine::GameObject::create("Texts");
        // The sheet is added while the object is inactive, and activation comes last, so the
        // manager starts with its table in place.
        texts->setActive(false);
        auto *lm = texts->addComponent<LanguageSelectManager>();
        lm->LanguageSheet.push_back(std::make_shared<engine::TextAsset>(
            "EN", testsupport::readFile(std::string(CASINO_SOURCE_DIR) + "/content/resources/Languages/EN.json")));
        texts->setActive(true);
        engine->tick(0.02);
        // Drops what the start itself sent, so a test's first take() begins with its own texts.
        out.clear();
    }
    void TearDown() override {
        // The engine goes first, while the outbound handler is still set, so a text sent during
        // the shutdown still finds a valid list.
        engine.reset();
        engine::Host::reset();
        GameManager::hooks() = LifecycleHooks{};
    }

    // Instantiates the title's template as the load message would.
    void load(const std::string &id = "zudyakrage", const std::string &message = "",
              const std::string &bundleName = "zudyakrage") {
        std::string error;
        bundle = engine::AssetBundle::openFile(packedBundle(bundleName), &error);
        // A failed ASSERT leaves load() but not the test that called it; code after the call still
        // runs.
        ASSERT_TRUE(bundle) << error;
        auto prefab = bundle->load<engine::Prefab>(bundleName);
        ASSERT_TRUE(prefab);
        // The name and the load data must be in place before the template is instantiated, since
        // its components may read them as they come up.
        gm->gameName = id;
        gm->gameLoadData = std::make_shared<const OrderedJson>(
            OrderedJson::parse(message.empty() ? loadMessage(id) : message));
        game = engine::instantiate(*prefab);
        ASSERT_TRUE(game);
    }
    void send(const std::string &text) { gm->messageFromNative(text); }
    void reply(const std::string &fixtureName) { send(fixture(fixtureName)); }
    // The seconds count for each frame: tick(0.5) is one long frame, while run(0.5) is 25 frames
    // of 0.02. Use run() where motion or timers need to advance in small steps.
    void tick(double seconds = 0.02, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->tick(seconds);
    }
    void run(double seconds, double dt = 0.02) {
        // The small allowance absorbs rounding in the sum. Without it, a sum that ends a hair
        // below the target would add a frame.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine->tick(dt);
    }
    std::vector<std::string> take() {
        std::vector<std::string> t;
        // The swap hands over the texts and leaves the list empty, so two calls in a row don't
        // return the same text twice.
        t.swap(out);
        return t;
    }
    // The texts sent, with the GameState states and other types shortened to their names.
    static std::string kind(const std::string &text) {
        // Parses without exceptions, so a text that isn't a JSON object comes back unchanged and
        // stays visible in a failed comparison.
        auto j = OrderedJson::parse(text, nullptr, false);
        if (!j.is_object()) return text;
        std::string type = j.value("type", "");
        // A GameState text with the state SpinStart becomes "GameState SpinStart"; a message is
        // named by its messageType, and anything else by its type.
        if (type == "GameState") return "GameState " + j["args"].value("state", "");
        if (type == "message") return j["args"].value("messageType", "");
        return type;
    }
    std::vector<std::string> takeKinds() {
        std::vector<std::string> k;
        for (auto &t : take()) k.push_back(kind(t));
        return k;
    }

    Casino::Slots::Information &info() { return *Casino::Slots::Information::Instance(); }
    Casino::Slots::SlotGlobals &globals() { return *Casino::Slots::SlotGlobals::Instance(); }
    Casino::Slots::SlotGameUI &ui() { return *Casino::Slots::SlotGameUI::Instance(); }
    Casino::Slots::SlotMachineManagerUI &machine() { return *Casino::Slots::SlotMachineManagerUI::Instance(); }
    // The symbol shown in visible row r (0 = top) of reel c.
    int shown(int c, int r) {
        auto *reel = machine().slotReels[static_cast<std::size_t>(c)].get();
        // The reel counts its cells from the bottom, so the row is turned round: with three rows,
        // row 0 at the top is cell 3 and row 2 is cell 1.
        return reel->CellAt(globals().NumberOfRows - r)->SlotType;
    }
    // Ready: the template loaded, a frame run and the reel sets in.
    void ready(const std::string &id = "zudyakrage") {
        // Passes on the id alone, so the default bundle is loaded whatever the id. A title with
        // another bundle has to call load() itself.
        load(id);
        tick();
        reply("reelset");
        take();
    }
    // Taps spin and runs until the reels have stopped and the stop sequence has handed over.
    void spinAndAnswer(const std::string &fixtureName, double seconds = 6) {
        machine().StartSlotMachine();
        // Gives the request a frame to go out before its answer arrives.
        tick();
        reply(fixtureName);
        run(seconds);
    }
};

} // namespace slottest
