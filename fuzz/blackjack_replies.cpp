// Classic blackjack under arbitrary host messages: a table from its bundle folder, a load message,
// then the input. Its first byte puts the table at betting, mid-deal, mid-split or at the start of
// an unfinished round (bits 0-1), on the perfect table of the test fixtures (bit 2) or on the pro
// table (bit 3) instead of the velvet one; the rest is host messages one a line (offers, side-bet results,
// notices, restores among them), and a line starting with '!' presses table controls (a byte each).
// Nothing may crash or trip a sanitizer, and afterwards a clean round plays on a fresh table.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blackjack/AnimationManager.h"
#include "blackjack/BlackJackManager.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "host/GameManager.h"
#include "host/PlainRecord.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(CASINO_SOURCE_DIR) / "content";
const fs::path kPaths = fs::path(CASINO_SOURCE_DIR) / "tests/fixtures/blackjack/classic";
const fs::path kPerfectBundle = fs::path(CASINO_SOURCE_DIR) / "tests/fixtures/blackjack/perfect/bundle";

constexpr auto &readAll = bundlefolder::readFile;

scratch::Dir scratchDir("casino-fuzz-blackjack");

// One table: its template, and the stored load messages and tap map of the game it is played as.
struct TableFiles {
    std::shared_ptr<engine::Prefab> table;
    std::string load, loadUnfinished;
    OrderedJson taps;                    // control names to object paths
    std::vector<std::string> controls;   // the paths alone

    TableFiles(const fs::path &bundle, const std::string &game) {
        table = std::dynamic_pointer_cast<engine::Prefab>(bundlefolder::resolver(bundle)(engine::Prefab::kAssetType, "Table"));
        if (!table) std::abort();
        auto stored = OrderedJson::parse(readAll(kContent / "resources" / game / "JSONs/GameInfo.json"));
        load = stored.dump();
        stored["args"]["hasUnfinishedGame"] = true;
        loadUnfinished = stored.dump();
        taps = OrderedJson::parse(readAll(kContent / "taps" / (game + ".json")))["controls"];
        for (auto &[name, path] : taps.items()) controls.push_back(path.get<std::string>());
    }
};

struct World {
    engine::Engine *engine = nullptr;
    const TableFiles *velvet = nullptr, *perfect = nullptr, *pro = nullptr, *at = nullptr;
    std::string sent;
    GameManager *gm = nullptr;
    engine::GameObject *host = nullptr;
    engine::GameObject *game = nullptr;

    World() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        engine = new engine::Engine({kContent.string(), dir.string()});
        engine::Host::setOutbound([this](std::string_view t) { sent.append(t).push_back('\n'); });
        velvet = new TableFiles(kContent / "bundles/zudvelvetblackjack", "zudmhvelvetblackjack");
        perfect = new TableFiles(kPerfectBundle, "zudmhvelvetblackjack");
        pro = new TableFiles(kContent / "bundles/zudblackjackpro", "zudblackjackpro");
        at = velvet;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) engine->tick(0.05);
    }
    // A table just loaded from the stored load message.
    void fresh(bool unfinished = false, const TableFiles *on = nullptr) {
        close();
        at = on ? on : velvet;
        host = engine::GameObject::create("GameManager");
        gm = host->addComponent<GameManager>();
        engine->tick(0.02);
        gm->messageFromNative(unfinished ? at->loadUnfinished : at->load);
        game = engine::instantiate(*at->table);
        if (!game) std::abort();
        game->setName("Canvas");
        run(1.0);
        sent.clear();
    }
    void close() {
        if (game) engine::destroyImmediate(game);
        if (host) engine::destroyImmediate(host);
        game = host = nullptr;
        gm = nullptr;
        engine->tick(0.02);
    }
    // Presses a control of the tap map when it is shown and can be pressed. Paths are looked up
    // under this table, since an earlier table's leftovers may carry the same names.
    bool press(const std::string &path) {
        static const std::string kRoot = "Canvas/";
        auto *go = path.rfind(kRoot, 0) == 0 && game ? game->find(path.substr(kRoot.size()))
                                                      : engine::GameObject::findByName(path);
        if (!go || !go->activeInHierarchy()) return false;
        auto *b = go->getComponent<engine::ui::Button>();
        if (!b || !b->isInteractable()) return false;
        b->press();
        engine->tick(1.0 / 60);
        return true;
    }
    bool tap(std::string_view control) {
        auto it = at->taps.find(std::string(control));
        return it != at->taps.end() && press(it->get<std::string>());
    }
    void reply(const std::string &path, const std::string &file) { gm->messageFromNative(readAll(kPaths / path / file)); }
};

World &world() {
    static World *w = new World();
    return *w;
}

// A clean round of the stand-lose path: bet, deal, stand, the dealer's cards, a lost result and
// the end of the round back at betting.
void cleanRound(World &w) {
    w.fresh();
    if (!w.tap("chip:1") || !w.tap("seat:3:main")) std::abort();
    w.run(0.5);
    w.sent.clear();
    if (!w.tap("bet:deal") || w.sent.find("\"deal\"") == std::string::npos) std::abort();
    w.reply("stand-lose", "01-NewGameResponse.json");
    w.reply("stand-lose", "02-MPGameOption.json");
    w.run(5.0);
    w.sent.clear();
    if (!w.tap("play:stand") || w.sent.find("\"selectedOptionId\":4") == std::string::npos) std::abort();
    for (const char *f : {"03-BJSetCards.json", "04-MPBJGameResult.json", "05-SetBet.json", "06-GameOver.json"})
        w.reply("stand-lose", f);
    w.run(15.0);
    auto *am = AnimationManager::Instance();
    if (!am || !am->IsOpenToBet || am->cardsPlaced || w.sent.find("\"gameIdle\"") == std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    World &w = world();
    w.fresh(data[0] % 4 == 3, (data[0] & 8) ? w.pro : (data[0] & 4) ? w.perfect : nullptr);
    switch (data[0] % 4) {
    case 1:
        w.tap("chip:1");
        w.tap("seat:3:main");
        w.run(0.5);
        w.tap("bet:deal");
        break;
    case 2:
        w.tap("chip:1");
        w.tap("seat:4:main");
        w.run(0.5);
        w.tap("bet:deal");
        w.reply("split", "01-NewGameResponse.json");
        w.reply("split", "02-MPGameOption.json");
        w.run(5.0);
        w.tap("play:split");
        w.run(0.3);
        break;
    default: w.tap("chip:1"); break;
    }
    std::string_view in(reinterpret_cast<const char *>(data + 1), size - 1);
    int lines = 0;
    while (!in.empty() && lines++ < 200) {
        const std::size_t end = in.find('\n');
        std::string_view line = in.substr(0, end);
        in = end == std::string_view::npos ? std::string_view{} : in.substr(end + 1);
        if (!line.empty() && line[0] == '!') {
            for (std::size_t i = 1; i < line.size() && i < 32; ++i)
                w.press(w.at->controls[static_cast<unsigned char>(line[i]) % w.at->controls.size()]);
            w.run(0.3);
            continue;
        }
        w.gm->messageFromNative(std::string(line));
        w.run(0.2);
    }
    w.run(20.0);
    cleanRound(w);
    w.close();
    return 0;
}
