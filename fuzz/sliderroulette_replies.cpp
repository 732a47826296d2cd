// Plays the slider roulette from its shipped template with input bytes as the host and the player:
// server replies of every shape (limits, spin results, errors, wallet updates, unload) between button
// presses and frames. Nothing may crash or trip a sanitizer, whatever arrives when.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "host/GameManager.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

#include "FuzzBytes.h"

namespace {

// Removed when the run ends.
scratch::Dir scratchDir("casino-fuzz-sroulette");

namespace fs = std::filesystem;

const fs::path kBundle = fs::path(CASINO_SOURCE_DIR) / "content/bundles/zudslidereuroroulette";

// The engine and the parsed template serve all inputs; root is the one instance in play, which
// load() replaces.
struct World {
    engine::Engine *engine = nullptr;
    std::shared_ptr<engine::Prefab> game;
    engine::Ref<engine::GameObject> root;
};

// Built on the first call and kept for the whole process, so later inputs pay for no engine start,
// scene load or template parse. Nothing deletes the object, so its destructor does not run at
// exit. State held outside the game instance can carry over from one input to the next.
World &world() {
    static World *w = [] {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        bundlefolder::makeStage(dir, fs::path(CASINO_SOURCE_DIR) / "content");
        auto *out = new World;
        out->engine = new engine::Engine({(dir / "content").string(), (dir / "data").string()});
        engine::Host::setOutbound([](std::string_view) {});
        engine::SceneManager::reloadBuildList();
        engine::SceneManager::loadSceneNow("0SplashScreen");
        out->engine->tick(0.02);
        engine::SceneManager::loadSceneNow("Game");
        out->game = engine::Prefab::parse("SliderRoulette", bundlefolder::readFile(kBundle / "templates/SliderRoulette.json"),
                                          "SliderRoulette", bundlefolder::resolver(kBundle));
        return out;
    }();
    return *w;
}

// One JSON value, as text, for a place where a number belongs. Case 0 gives -2 to 37, a little
// past both ends of the wheel's 0 to 36. The fixed values include a quoted number, a fraction,
// null, both 64-bit extremes and 2147483648, one more than a 32-bit int holds.
std::string number(Bytes &b) {
    switch (b.next(8)) {
    case 0: return std::to_string(static_cast<int>(b.next(40)) - 2);
    case 1: return "\"17\"";
    case 2: return "1.5";
    case 3: return "18446744073709551615";
    case 4: return "-9223372036854775808";
    case 5: return "null";
    case 6: return "2147483648";
    default: return std::to_string(b.next(200000));
    }
}

// Returns nothing when the draw is 0, so replies with missing members occur. Otherwise the text
// ends in a comma, so the caller must close the object with a member of its own, such as "bet":1,
// to keep the JSON well formed.
std::string field(Bytes &b, const char *key) {
    return b.next(6) == 0 ? "" : std::string("\"") + key + "\":" + number(b) + ",";
}

// Both strings are spliced in unescaped, so data must already be JSON text; an array is as good as
// an object.
std::string message(const std::string &type, const std::string &data) {
    return R"({"type":"message","args":{"messageType":")" + type + R"(","data":)" + data + "}}";
}

// The old instance goes first, and the game name and load data are set before instantiate, so the
// new instance finds this load's values from its first moment.
void load(World &w, Bytes &b) {
    if (w.root) engine::destroyImmediate(w.root.get());
    GameManager *gm = GameManager::instance();
    std::string game = b.next(2) ? "zudslidereuroroulette" : "zudminislidereuroroulette";
    std::string chips = b.next(4) ? "[10,50,100,500,1000,5000]" : (b.next(2) ? "[0,-5,100]" : "[]");
    std::string text = R"({"type":"loadGame","args":{"gameName":")" + game + R"(","accountBalance":)" + number(b) +
                       R"(,"positionalParamters":)" + chips + R"(,"minBetAmount":)" + number(b) +
                       R"(,"maxBetAmount":)" + number(b) + R"(,"defaultErrorResponseTime":)" + number(b) +
                       R"(,"gameCurrencyDetails":{"defaultFractionDigits":)" + number(b) + R"(,"symbol":"$"}}})";
    auto parsed = OrderedJson::parse(text, nullptr, false);
    gm->gameName = game;
    // With exceptions off, text that fails to parse gives a discarded value, which is no object,
    // so the load data becomes null.
    gm->gameLoadData = parsed.is_object() ? std::make_shared<const OrderedJson>(parsed) : nullptr;
    w.root = engine::instantiate(*w.game);
}

// Without a live instance this returns before drawing a byte. A button that is not interactable is
// left alone, as a player could not press it either.
void press(World &w, Bytes &b) {
    if (!w.root) return;
    auto buttons = w.root->getComponentsInChildren<engine::ui::Button>(false);
    if (buttons.empty()) return;
    engine::ui::Button *button = buttons[b.next(static_cast<unsigned>(buttons.size()))];
    if (button->isInteractable()) button->press();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    World &w = world();
    Bytes b{data, size};
    load(w, b);
    GameManager *gm = GameManager::instance();
    while (!b.empty()) {
        switch (b.next(12)) {
        case 0: {
            std::string list = "[";
            for (unsigned i = b.next(10); i > 0; --i) {
                list += "{" + field(b, "betId") + field(b, "minBet") + field(b, "maxBet");
                list += "\"x\":0}";
                // i counts down to 1, so the last entry gets no comma; a draw of 0 sends an empty
                // list.
                if (i > 1) list += ",";
            }
            gm->messageFromNative(message("BetLimitResponse", R"({"betLimits":)" + list + "]}"));
            break;
        }
        case 1:
        case 2:
            gm->messageFromNative(message("RouletteNewGameResponse", "{" + field(b, "spinResult") + field(b, "totalWin") +
                                                                         field(b, "tableBalance") + "\"bet\":1}"));
            break;
        case 3:
            gm->messageFromNative(message("error", b.next(3) ? R"({"message":"x","actions":{"OK":2,"R":3}})" : "[1]"));
            break;
        case 4: gm->messageFromNative(R"({"type":"UpdatePlexaBalance","args":{"balance":)" + number(b) + "}}"); break;
        case 5:
            // Unloading needs a second draw of 0 out of 8, so that most inputs keep a game to
            // play.
            if (b.next(8) == 0) gm->messageFromNative(R"({"type":"unloadGame","args":{}})");
            break;
        case 6: load(w, b); break;
        case 7:
        case 8:
        case 9: press(w, b); break;
        default:
            // Runs 1 to 60 frames. A draw of 0 makes a long frame of 0.5 s, so timers also get to
            // expire in big jumps.
            for (unsigned i = b.next(60) + 1; i > 0; --i) w.engine->tick(b.next(4) ? 0.02 : 0.5);
            break;
        }
    }
    // One last frame, so that work the final command left for the next frame still runs within
    // this input.
    w.engine->tick(0.02);
    return 0;
}
