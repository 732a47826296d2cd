// Feeds arbitrary game-server payloads to a slot title that is ready, spinning or has just been
// answered, as the host hands them over, on each title and with its feature open (free spins, the
// podium, the wheel turning) or a card guess or ladder gamble waiting for its reply. Nothing may
// crash; a gamble then closes on a closing reply, and afterwards a valid spin still presents.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "host/GameManager.h"
#include "slots/BonusFreeSpin.h"
#include "slots/ButtonActions.h"
#include "slots/CardGambleUIHandler.h"
#include "slots/Information.h"
#include "slots/JackpotWheel.h"
#include "slots/LadderGambleUIHandler.h"
#include "slots/PickaTileFeature.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/WheelFeature.h"
#include "slots/halvenorcoinwhirl/HalvenorCoinWhirlGameUI.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

#include "FuzzBytes.h"

namespace {

const std::string kContent = std::string(CASINO_SOURCE_DIR) + "/content";
const char *kTitles[] = {"zudyakrage", "zudqrvcrownmints", "zudhalvenorcoinwhirl"};

scratch::Dir scratchDir("casino-fuzz-slots");
using bundlefolder::readFile;

// The engine and the three titles' templates, read once; each input plays a fresh instance.
struct World {
    engine::Engine *engine = nullptr;
    GameManager *gm = nullptr;
    engine::AssetResolver bundles[3];   // each keeps its templates, so an instance costs no parsing
    std::shared_ptr<engine::Prefab> games[3];
    std::string sent;
    engine::GameObject *instance = nullptr;
    int title = -1;

    World() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const std::filesystem::path &dir = scratchDir.path();
        engine = new engine::Engine({kContent, dir.string()});
        engine::Host::setOutbound([this](std::string_view t) { sent.append(t).push_back('\n'); });
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        engine->tick(0.02);
        for (int t = 0; t < 3; ++t) {
            std::filesystem::path folder = kContent + "/bundles/" + kTitles[t];
            bundles[t] = bundlefolder::keepingResolver(folder);
            games[t] = std::dynamic_pointer_cast<engine::Prefab>(bundles[t](engine::Prefab::kAssetType, kTitles[t]));
            if (!games[t]) std::abort();
            // Every template and sprite read now: an input that first opens a screen adds nothing kept.
            for (auto [dir, type] : {std::pair{"templates", engine::Prefab::kAssetType},
                                     std::pair{"sprites", engine::Sprite::kAssetType}})
                for (auto &f : std::filesystem::directory_iterator(folder / dir))
                    if (f.path().extension() != ".json" || std::string_view(dir) == "templates")
                        bundles[t](type, f.path().stem().string());
        }
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) engine->tick(0.05);
    }
    // Frames until `done` holds, for at most that many seconds: the waits that end on a state.
    bool runUntil(const std::function<bool()> &done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 0.05) engine->tick(0.05);
        return done();
    }
    // A new instance of a title; the host's stored offers go unless kept for it.
    void fresh(int t, bool keepOffers = false) {
        if (!keepOffers) gm->ResetBonusSpinFeature(false);
        if (instance) engine::destroyImmediate(instance);
        title = t;
        gm->gameName = kTitles[t];
        gm->gameLoadData = std::make_shared<const OrderedJson>(OrderedJson::parse(
            readFile(kContent + "/resources/" + kTitles[t] + "/JSONs/GameInfo.json")));
        instance = engine::instantiate(*games[t]);
        if (!instance) std::abort();
        engine->tick(0.02);
        gm->messageFromNative(readFile(kContent + "/resources/" + kTitles[t] + "/JSONs/Replies/reelset.json"));
        sent.clear();
    }
    // The input's instance gone with what it left behind: each input frees what it took, which spares
    // the fuzzer's leak check a second run of it.
    void clear() {
        gm->ResetBonusSpinFeature(false);
        if (instance) engine::destroyImmediate(instance);
        instance = nullptr;
        engine->tick(0.02);
        sent = std::string();
    }
    // The title's feature, open: free spins with sticky wilds, the podium, or a wheel turning.
    void openFeature() {
        auto *ui = Casino::Slots::SlotGameUI::Instance();
        if (!ui) std::abort();
        if (title == 0) {
            Casino::Slots::SlotGlobals::Instance()->IsDoingFreeSpin = true;
        } else if (title == 1) {
            ui->InstantiatePickaFeature();
            engine->tick(0.02);
            if (auto *podium = Casino::Slots::PickaTileFeature::Instance()) podium->OnTileClicked(2);
        } else if (auto *wheel = static_cast<Casino::Slots::HalvenorCoinWhirl::HalvenorCoinWhirlGameUI *>(ui)
                                     ->wheelFeature.get()) {
            wheel->TriggerFeature(0, 0);
            wheel->RotateWheel();
        }
    }
};

World &world() {
    static World *w = new World();
    return *w;
}

// Stops at 0 always fit: no view, no lines.
const std::string kValidReply =
    R"({"type":"message","args":{"messageType":"NewGameResponse","data":{"ReelStopPositions":{"reelSetNo":1,"reelSetIdentifier":"MG","reelStopPos":[0,0,0,0,0]},"SlotGameResult":{"totalSlotWinAmount":0,"winningLines":[]},"GameOver":{"tableBalance":100000,"totalWin":0}}}})";

// A gamble reply that ends whatever gamble is open: nothing held, the round over.
const std::string kClosingGamble =
    R"({"type":"message","args":{"messageType":"GambleResponse","data":{"GambleResponse":{"winAmount":0,"gambleAmount":0,"resultCard":2,"previousCards":[],"extendedAttributes":{"GambleIdentifier":1,"Ladder_Values":"0,100","win_Value":0,"loss_Value":0,"collect_Value":0}},"GameOver":{"tableBalance":100000,"totalWin":0}}}})";

// The card (or ladder) gamble opened on a spin's win, and a guess (or a gamble) whose reply waits.
void openGamble(World &w, bool ladder) {
    auto stored = [&](const std::string &name) {
        return readFile(kContent + "/resources/" + kTitles[w.title] + "/JSONs/Replies/" + name + ".json");
    };
    auto *actions = Casino::Slots::ButtonActions::Instance();
    if (!actions) std::abort();
    auto *ui = Casino::Slots::SlotGameUI::Instance();
    w.gm->messageFromNative(stored("spin_gamble_win"));
    w.runUntil([&] { return ui->GamblePanel && ui->GamblePanel->activeInHierarchy(); }, 3.0);
    if (ladder) actions->OnLadderClick();
    else actions->OnCardGambleClick();
    w.gm->messageFromNative(stored(ladder ? "ladder_open" : "card_open"));
    // Until the screen takes a guess (or a gamble).
    auto ready = [&] {
        if (ladder) {
            auto *l = engine::findObjectOfType<Casino::Slots::LadderGambleUIHandler>();
            return l && l->gambleButton && l->gambleButton->interactable;
        }
        auto *c = engine::findObjectOfType<Casino::Slots::CardGambleUIHandler>();
        auto *red = c ? c->redCardObj.get() : nullptr;
        auto *b = red ? red->getComponent<engine::ui::Button>() : nullptr;
        return b && b->interactable;
    };
    w.runUntil(ready, 2.5);
    if (ladder) {
        if (auto *l = engine::findObjectOfType<Casino::Slots::LadderGambleUIHandler>()) l->OnGambleClick();
    } else if (auto *c = engine::findObjectOfType<Casino::Slots::CardGambleUIHandler>()) {
        c->RedCardSelected();
    }
}

const char *kTypes[] = {"NewGameResponse", "reelset", "error", "AutoPlayAllowed", "Jackpot", "FeatureType",
                        "GambleResponse", "bonusFreespinResponse", "other"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    World &w = world();
    struct Clear {
        World &w;
        ~Clear() { w.clear(); }
    } clearAfter{w};
    Bytes in{data, size};
    // The first byte: the stage (ready, spinning, answered), the title, whether its feature is open,
    // and whether a card guess or a ladder gamble waits instead; the second, the reply's type.
    unsigned mode = in.next(3 * 3 * 2 * 3);
    w.fresh(mode / 3 % 3);
    auto *machine = Casino::Slots::SlotMachineManagerUI::Instance();
    auto *info = Casino::Slots::Information::Instance();
    if (!machine || !info) std::abort();
    unsigned stage = mode % 3;
    bool feature = mode / 9 % 2;
    unsigned gamble = feature ? 0 : mode / 18 % 3;
    if (feature) w.openFeature();
    const char *type = kTypes[in.next(sizeof kTypes / sizeof *kTypes)];
    std::string payload(reinterpret_cast<const char *>(in.p), in.n);
    if (stage >= 1 || gamble) machine->StartSlotMachine();
    if (gamble) {
        openGamble(w, gamble == 2);
    } else if (stage == 2) {
        w.gm->messageFromNative(kValidReply);
        w.run(1.0);
    }
    // The payload as "data" of a typed reply, and as the whole "args".
    w.gm->messageFromNative(R"({"type":"message","args":{"messageType":")" + std::string(type) + R"(","data":)" +
                            payload + "}}");
    w.gm->messageFromNative(R"({"type":"message","args":)" + payload + "}");
    w.run(8.0);
    // An open gamble ends on its collect's closing reply (or on the closing reply to the request that
    // still waits), and gives the machine back.
    if (engine::findObjectOfType<Casino::Slots::CardGambleUIHandler>()) {
        if (auto *actions = Casino::Slots::ButtonActions::Instance()) actions->OnCollectClick();
    } else if (auto *l = engine::findObjectOfType<Casino::Slots::LadderGambleUIHandler>()) {
        l->OnCollectAction();
    }
    if (gamble) {
        w.gm->messageFromNative(kClosingGamble);
        bool closed = w.runUntil([] {
            return !engine::findObjectOfType<Casino::Slots::CardGambleUIHandler>() &&
                   !engine::findObjectOfType<Casino::Slots::LadderGambleUIHandler>();
        }, 4.0);
        if (!closed) std::abort();
    }
    // A jackpot wheel that opened is spun to its end, and an offer panel's first card is taken.
    for (int press = 0; press < 3; ++press)
        if (auto *panel = Casino::Slots::JackpotUIHandler::Instance())
            if (auto *button = panel->spinButton.get(); button && button->interactable) {
                engine::Ref<engine::ui::Button> spin(button);
                button->onClick.invoke();
                // Until the wheel is done: the panel gone, or its button taking the next spin.
                w.runUntil([&] { return !Casino::Slots::JackpotUIHandler::Instance() || (spin && spin->interactable); },
                           16.0);
            }
    if (!w.gm->bonusFreeSpinsData->empty()) {
        w.fresh(w.title, true);
        w.run(0.2);
        if (auto *card = engine::findObjectOfType<Casino::Slots::BonusFreeSpinHander>())
            if (auto *use = card->UseNow.get()) use->onClick.invoke();
        w.run(0.2);
        machine = Casino::Slots::SlotMachineManagerUI::Instance();
        info = Casino::Slots::Information::Instance();
        if (!machine || !info) std::abort();
    }

    // Whatever came before, a fresh spin with a reply that fits stops and presents.
    if (machine->IsTurning()) return 0;
    w.sent.clear();
    machine->StartSlotMachine();
    if (!info->IsSpinResponseExpected()) return 0;
    w.gm->messageFromNative(kValidReply);
    bool presented = w.runUntil(
        [&] { return w.sent.find("\"GameInProgress\"") != std::string::npos && !machine->IsTurning(); }, 8.0);
    if (!presented) std::abort();
    return 0;
}
