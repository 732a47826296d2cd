// Classic roulette under random server messages and taps: the European template from its packed
// bundle, a load message, then bytes that pick replies (limits, spins, errors, unloads, in shapes
// right and wrong), pointer presses on the table's controls and frames in between. Nothing may
// crash or trip a sanitizer, and a normal round still plays afterwards.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <zip.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "host/GameManager.h"
#include "host/PlainRecord.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteUIManager.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

#include "FuzzBytes.h"

namespace {

// Removed when the run ends.
scratch::Dir scratchDir("casino-fuzz-roulette");

namespace fs = std::filesystem;

// Built once by world() and shared by all inputs, which only read it. Each input makes its own
// table from the template and sends the stored message texts, so the packing and file reading are
// paid for once.
struct World {
    std::shared_ptr<engine::AssetBundle> bundle;
    std::shared_ptr<engine::Prefab> game;
    std::string load, limits;
    std::vector<std::string> controls;   // object paths from the tap map
};

using bundlefolder::readFile;

// The bundle folder packed as the packer packs it: an index of its templates, sprites, clips and
// text assets, and the files.
bool pack(const fs::path &folder, const fs::path &out) {
    static const std::pair<const char *, const char *> kinds[] = {
        {"templates", "Template"}, {"sprites", "Sprite"}, {"audio", "AudioClip"}, {"text", "TextAsset"}};
    OrderedJson assets = OrderedJson::array();
    std::vector<std::pair<std::string, std::string>> files;
    for (auto [dir, type] : kinds) {
        std::vector<fs::path> paths;
        for (auto &e : fs::directory_iterator(folder / dir)) paths.push_back(e.path());
        // Directory order is unspecified, so sorting keeps the index and the entries in the same
        // order from run to run.
        std::sort(paths.begin(), paths.end());
        for (auto &p : paths) {
            std::string rel = std::string(dir) + "/" + p.filename().string();
            // The asset's name is the file name without its extension, while the path keeps it: a
            // file chip.png under sprites becomes the Sprite "chip" with the file
            // "sprites/chip.png".
            assets.push_back({{"type", type}, {"name", p.stem().string()}, {"file", rel}});
            files.emplace_back(rel, readFile(p));
        }
    }
    // The index can only be written once all assets are known, yet it is put in front so that it
    // becomes the first entry of the zip.
    files.emplace(files.begin(), "index.json",
                  OrderedJson{{"format", 1}, {"name", folder.filename().string()}, {"assets", assets}}.dump());
    int err = 0;
    zip_t *z = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (auto &[name, bytes] : files) {
        // The last argument, 0, leaves the bytes owned by the files list. libzip reads them only
        // in zip_close, so the list must stay alive and unchanged until then.
        zip_source_t *src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Any failed step of the setup aborts, so that a run without a playable table cannot pass for a
// successful one.
World &world() {
    static World *w = [] {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        // The pointer is not kept here, since the test reaches the engine through Engine::get().
        new engine::Engine({std::string(CASINO_SOURCE_DIR) + "/content", dir.string()});
        auto *out = new World;
        fs::path packed = dir / "zudeuroroulettepro.bundle";
        if (!pack(fs::path(CASINO_SOURCE_DIR) / "content/bundles/zudeuroroulettepro", packed)) std::abort();
        out->bundle = engine::AssetBundle::openFile(packed.string());
        if (!out->bundle) std::abort();
        out->game = out->bundle->load<engine::Prefab>("RouletteGame");
        if (!out->game) std::abort();
        std::string base = std::string(CASINO_SOURCE_DIR) + "/content/";
        // Parsing and dumping again gives compact text and makes a malformed file fail here, at
        // the start, instead of being sent as a message.
        out->load = OrderedJson::parse(readFile(base + "resources/zudeuroroulettepro/JSONs/GameInfo.json")).dump();
        out->limits = OrderedJson::parse(readFile(base + "resources/zudeuroroulettepro/JSONs/Replies/BetLimitResponse.json")).dump();
        auto taps = OrderedJson::parse(readFile(base + "taps/zudeuroroulettepro.json"));
        for (auto &[name, path] : taps["controls"].items()) out->controls.push_back(path.get<std::string>());
        return out;
    }();
    return *w;
}

// Wraps the data in the envelope the host uses: type "unloadGame" with an empty object gives
// {"type":"message","args":{"messageType":"unloadGame","data":{}}}.
std::string message(const std::string &type, const OrderedJson &data) {
    return OrderedJson{{"type", "message"}, {"args", {{"messageType", type}, {"data", data}}}}.dump();
}

// Mixes plausible results with wrong types and sizes. The first case gives -2 to 37, so the
// wheel's 0 to 36 and values just outside it; the cast to int comes first because an unsigned 0 -
// 2 would wrap. The last reaches 255 * 100000000 = 25500000000, beyond 32 bits, hence the long
// long.
OrderedJson number(Bytes &b) {
    switch (b.next(8)) {
    case 0: return static_cast<int>(b.next(40)) - 2;
    case 1: return 38;
    case 2: return -1;
    case 3: return 1e300;
    case 4: return "17";
    case 5: return nullptr;
    case 6: return 2.5;
    default: return static_cast<long long>(b.next(256)) * 100000000LL;
    }
}

std::string reply(Bytes &b) {
    switch (b.next(7)) {
    case 0: {
        auto list = OrderedJson::array();
        // Up to 13 entries, about one in five of them a bare number where an object belongs. About
        // one reply in four then sends the list itself without the "betLimits" wrapper.
        for (unsigned i = b.next(14); i > 0; --i)
            list.push_back(b.next(5) ? OrderedJson{{"betId", number(b)}, {"minBet", number(b)}, {"maxBet", number(b)}}
                                     : OrderedJson(number(b)));
        return message("BetLimitResponse", b.next(4) ? OrderedJson{{"betLimits", list}} : OrderedJson(list));
    }
    case 1:
    case 2:
        // Two of the seven picks lead here, so spin results come up more often than the other
        // replies. Braced lists are evaluated left to right, so the same bytes give the same three
        // values.
        return message("RouletteNewGameResponse",
                       {{"spinResult", number(b)}, {"totalWin", number(b)}, {"tableBalance", number(b)}});
    case 3: {
        OrderedJson actions = OrderedJson::object();
        for (unsigned i = b.next(4); i > 0; --i) actions["B" + std::to_string(i)] = number(b);
        return message("error", b.next(3) ? OrderedJson{{"message", "somethingWentWrong"}, {"actions", actions},
                                                        {"amountObj", OrderedJson::array({number(b)})}}
                                          : OrderedJson(number(b)));
    }
    case 4: return message("unloadGame", OrderedJson::object());
    // The number is dumped as JSON before it is joined in, so the string case keeps its quotes and
    // the message stays valid JSON.
    case 5: return R"({"type":"UpdatePlexaBalance","args":{"balance":)" + number(b).dump() + "}}";
    // A spin reply with no data member at all.
    default: return R"({"type":"message","args":{"messageType":"RouletteNewGameResponse"}})";
    }
}

// The centre of a control's rectangle on screen, when it is active.
bool centre(const std::string &path, engine::Vector2 &at) {
    // Root canvases are refreshed first so that the corners read below follow the current layout,
    // after any messages and presses handled since the last frame.
    for (engine::ui::Canvas *c : engine::findObjectsOfType<engine::ui::Canvas>())
        if (c->isRootCanvas()) c->refresh();
    engine::GameObject *go = engine::GameObject::findByName(path);
    if (!go || !go->activeInHierarchy()) return false;
    engine::Vector3 corners[4];
    go->transform().worldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    at = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    return true;
}

} // namespace

// The engine and the World last for the whole run, but the host object and the table are made for
// each input. The random part comes first; a second table then has to play a fixed round, which
// shows whether the random part left lasting damage in shared state.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    World &w = world();
    auto &e = engine::Engine::get();
    engine::GameObject *host = engine::GameObject::create("GameManager");
    auto *gm = host->addComponent<GameManager>();
    e.tick(0.02f);
    gm->messageFromNative(w.load);
    engine::GameObject *game = engine::instantiate(*w.game);
    if (!game) std::abort();
    e.tick(0.02f);

    Bytes b{data, size};
    // The limit of 64 steps bounds the time an input can take: at 40 frames a step, that is at
    // most 2560 frames.
    for (int step = 0; step < 64 && b.n; ++step) {
        switch (b.next(4)) {
        case 0: gm->messageFromNative(reply(b)); break;
        case 1: {
            engine::Vector2 at;
            const std::string &path = w.controls[b.next(static_cast<unsigned>(w.controls.size()))];
            // A control that is missing or inactive is skipped, and the step still counts. Press
            // and release happen at the same point with no frame in between.
            if (centre(path, at)) {
                auto &ev = engine::ui::EventSystem::get();
                ev.injectPointerDown(at);
                ev.injectPointerUp(at);
            }
            break;
        }
        default:
            // Two of the four picks lead here, each running 1 to 40 frames, or 0.1 to 4 seconds of
            // game time.
            for (unsigned i = 1 + b.next(40); i > 0; --i) e.tick(0.1f);
        }
    }

    // Ten seconds of game time let spins and presentations still under way run on before the table
    // is destroyed.
    for (int i = 0; i < 100; ++i) e.tick(0.1f);
    engine::destroy(game);
    e.tick(0.02f);

    // A normal round still plays on a fresh table: limits, a chip on 17, spin, the reply, the
    // presentation with 17 shown.
    gm->messageFromNative(w.load);
    game = engine::instantiate(*w.game);
    if (!game) std::abort();
    e.tick(0.02f);
    gm->messageFromNative(w.limits);
    // Looked up only after the new table has had a frame, so that the manager is the one belonging
    // to this table.
    RouletteManager *rm = RouletteManager::Instance();
    if (!rm || !rm->uiManager) std::abort();
    RouletteUIManager &ui = *rm->uiManager;
    ui.CloseBetLimitAlert();
    auto *spot = ui.FindSpot("17");
    // A refused bet aborts too, since the round would otherwise go on without a chip.
    if (!spot || !ui.OnBetPlaced(*spot, false)) std::abort();
    ui.OnSpinButtonAction();
    e.tick(0.02f);
    gm->messageFromNative(
        R"({"type":"message","args":{"messageType":"RouletteNewGameResponse","data":{"spinResult":17,"totalWin":0,"tableBalance":1000}}})");
    for (int i = 0; i < 100; ++i) e.tick(0.1f);
    // Compares the number shown with the spinResult sent above; the win and the balance are not
    // checked.
    if (ui.winningNumber != 17) std::abort();
    engine::destroy(game);
    engine::destroy(host);
    e.tick(0.02f);
    return 0;
}
