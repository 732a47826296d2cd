/*
 * Runs a roulette table between the host and the screen: it reads the load data and bet limits,
 * sends spin requests, checks the replies and passes results to the UI manager and the wheel.
 * Start-up goes through awake, onEnable and start; host messages then arrive through
 * OnServerMessageReceived. IsAwaitingSpinReply ties a request to one accepted reply, and gameLeft_
 * shuts off messages, sounds and requests once the player has left. The undo, clear, rebet and
 * double actions change the shared bets record and then bring chips, totals and the coverage bar
 * into line with it.
 */
#include "roulette/RouletteManager.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/CanvasScaler.h"
#include "host/BridgeManager.h"
#include "host/Constants.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "roulette/AmberjetRouletteUIManager.h"
#include "roulette/AmericanRouletteGameStates.h"
#include "roulette/OrientationChangeHelper.h"
#include "roulette/RouletteChip.h"
#include "roulette/RouletteFormat.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/RouletteUIManager.h"
#include "roulette/Wheel2D.h"
#include "services/Debug.h"
#include "services/ErrorUIHandler.h"
#include "services/ExtensionMethods.h"
#include "services/SoundManager.h"

namespace {
engine::Ref<RouletteManager> g_instance;

engine::Settings &settings() { return engine::Engine::get().settings(); }

// An integer field of a reply: present, a whole number and in range.
std::optional<std::int64_t> integerField(const OrderedJson &o, const char *key) {
    auto it = o.find(key);
    if (it == o.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        // Anything above INT64_MAX would turn negative in the cast below, so it counts as absent,
        // just like a fraction or a string.
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}
} // namespace

// Normally returns what awake stored; the scene search covers calls made before that or after the
// stored object has gone. The result can be null, so callers test it.
RouletteManager *RouletteManager::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<RouletteManager>();
    return g_instance.get();
}

// The id is a position in betLimitsInfo, not a key to search for. Negative ids and ids past the
// end give null, which the text and limit getters turn into empty strings or two zeros.
const BetLimitInfo *RouletteManager::betLimitRow(std::int32_t betId) const {
    if (betId < 0 || static_cast<std::size_t>(betId) >= betLimitsInfo.size()) return nullptr;
    return &betLimitsInfo[static_cast<std::size_t>(betId)];
}

std::string RouletteManager::GetBetTypeLocalizedText(std::int32_t betId) const {
    const BetLimitInfo *row = betLimitRow(betId);
    return row && row->localizationKey ? *row->localizationKey : std::string();
}

std::string RouletteManager::GetBetTypeText(std::int32_t betId) const {
    const BetLimitInfo *row = betLimitRow(betId);
    return row && row->betName ? *row->betName : std::string();
}

std::vector<float> RouletteManager::GetMinAndMaxBetLimits(std::int32_t betId) const {
    const BetLimitInfo *row = betLimitRow(betId);
    if (!row) return {0.f, 0.f};
    return {static_cast<float>(row->minBet), static_cast<float>(row->maxBet)};
}

std::int32_t RouletteManager::GetGamesRulesIndex() const {
    auto it = gamesDictionary.find(gameName);
    return it == gamesDictionary.end() ? -1 : it->second;
}

// Gives null once this game has been left, even if the host object still exists, so late callbacks
// cannot act on the host through it.
GameManager *RouletteManager::Host() {
    auto *rm = Instance();
    if (rm && rm->gameLeft_) return nullptr;
    return GameManager::instance();
}

void RouletteManager::PlaySound(const std::string &name) {
    auto *rm = Instance();
    if (rm && rm->gameLeft_) return;
    if (!SoundManager::Instance()) return;
    auto *mapper = AssetMapper::Instance();
    if (auto clip = mapper ? mapper->GetAudioClip(name) : nullptr) SoundManager::PlaySound(clip);
}

// ---- Start-up ----------------------------------------------------------------------------------

void RouletteManager::awake() {
    g_instance = this;
    engine::Ref<RouletteManager> self(this);
    // The event belongs to GameManager and is not tied to this component's life, so the listener
    // holds a checked reference and onDestroy unsubscribes with the token.
    leftToken_ = GameManager::OnGameLeft.subscribe([self] {
        if (self) self->OnGameLeft();
    });
    leftSubscribed_ = true;
    auto *gm = GameManager::instance();
    if (gm) gameName = gm->gameName.value_or("");

    // Turbo, drag-to-bet and feature keys carry the game name, so each game id has its own stored
    // choice. The sound key has no such prefix and is used as configured.
    Constants::TurboMode = gameName + "_" + gameInfo.TurboMode;
    Constants::Dragtobet = gameName + "_" + gameInfo.Dragtobet;
    Constants::featuresShow = gameName + "_" + gameInfo.featuresShow;
    Constants::soundKey = gameInfo.soundKey;
    auto &store = settings();
    bool muted = store.getString(Constants::soundKey) == "OFF";
    // Defaults are written just for missing keys, so a choice already stored survives. The reads
    // below can then count on a value being there.
    if (!store.hasKey(Constants::TurboMode)) store.setInt(Constants::TurboMode, 0);
    if (!store.hasKey(Constants::Dragtobet)) store.setInt(Constants::Dragtobet, 0);
    if (!store.hasKey(Constants::featuresShow)) store.setString(Constants::featuresShow, "false");
    IsTurboModeSpin = store.getInt(Constants::TurboMode) == 1;
    IsDragToBetOn = store.getInt(Constants::Dragtobet) == 1;
    if (SoundManager::Instance()) {
        SoundManager::SetSoundMuted(muted);
        SoundManager::SetSoundVolume(1);
    }
    LoadDataFromHub();
    UpdateBetLimit();
    // Has to follow the reading of the stored turbo choice above, because it may switch that
    // choice off for a brand that is not offered turbo.
    InitVariables(gameName);
}

void RouletteManager::onEnable() {
    // A second enable without a disable in between would otherwise subscribe twice and handle each
    // host message twice.
    if (subscribed_) return;
    engine::Ref<RouletteManager> self(this);
    serverToken_ = GameManager::OnServerMessageReceived.subscribe(
        [self](const std::string &group, const OrderedJson &total, const std::string &type, const OrderedJson &data) {
            if (self) self->OnServerMessageReceived(group, total, type, data);
        });
    subscribed_ = true;
}

void RouletteManager::onDisable() {
    if (!subscribed_) return;
    GameManager::OnServerMessageReceived.unsubscribe(serverToken_);
    subscribed_ = false;
}

void RouletteManager::start() {
    if (auto *ui = uiManager.get()) ui->OnStart(gameName);
    InitialLaunch();
}

void RouletteManager::InitialLaunch() {
    if (engine::GameObject *canvas = engine::GameObject::findByName("Canvas")) {
        if (auto *scaler = canvas->getComponent<engine::ui::CanvasScaler>()) {
            auto o = engine::Screen::orientation();
            bool landscape = o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
            scaler->matchWidthOrHeight = landscape ? 0.64f : 0.5f;
        }
    }
    auto *gm = GameManager::instance();
    if (gm && uiManager && gm->action.count() > 0) gm->action.raise(uiManager->IsLandscape);
}

void RouletteManager::onDestroy() {
    onDisable();
    if (leftSubscribed_) GameManager::OnGameLeft.unsubscribe(leftToken_);
    leftSubscribed_ = false;
    // Cleared just when it still points here: another manager's awake may already have taken the
    // slot.
    if (g_instance.get() == this) g_instance.reset();
}

void RouletteManager::LoadDataFromHub() {
    auto *gm = GameManager::instance();
    if (!gm || !gm->gameLoadData) return;
    loadData = PlainRecord::from<GameInfo>(*gm->gameLoadData);
    hasLoadData = true;
    // Chip values that cannot be staked are dropped; none left asks for a reload at start.
    auto &chips = loadData.args.positionalParamters;
    // Keeps the order of the remaining values: 0, 20, -5, 100 becomes 20, 100. This comes before
    // SetGameData so the UI receives the filtered list.
    auto bad = std::remove_if(chips.begin(), chips.end(), [](std::int32_t v) { return v <= 0; });
    if (bad != chips.end()) {
        Debug::LogErrorOnProd("RouletteManager: chip values of 0 or less dropped from the load message");
        chips.erase(bad, chips.end());
    }
    if (auto *ui = uiManager.get()) {
        ui->SetGameData(loadData.args);
        ui->UpdateOverAllBetLimitView();
    }
}

void RouletteManager::UpdateBetLimit() {
    auto *gm = GameManager::instance();
    if (gm && gm->betLimitData) {
        LoadBetLimitFromHub(*gm->betLimitData);
        return;
    }
    // With no limits at hand the spin button is switched off; LoadBetLimitFromHub switches it on
    // again when a usable list arrives.
    if (auto *ui = uiManager.get()) ui->InteractWithSpinButton(false);
}

// Chooses the rules index and whether turbo is offered from the game name, brand and state. Brand
// and state compare without regard to case, but the game name must match exactly. One brand of the
// American game gets index 3 or 5 by its state, and falls to the general index 1 in any other
// state.
void RouletteManager::InitVariables(const std::string &name) {
    auto *gm = GameManager::instance();
    std::string brand = gm ? gm->GameBrandId.value_or("") : "";
    std::string state = gm ? gm->GameState.value_or("") : "";
    auto is = [](const std::string &a, const char *b) { return RouletteFormat::SameText(a, b); };
    std::int32_t index = 0;
    bool turbo = true;
    if (name == "zudamberjetroulette" && amberjetRoulette) {
        amberjetRoulette->setActive(true);
        if (auto *reskin = amberjetRoulette->getComponent<AmberjetRouletteUIManager>())
            reskin->SetUIBasedOnGameVariant(name);
    }
    if (name == "zudamericanroulettepa") {
        index = 0;
    } else if (name == "zudamericanroulette") {
        if (is(brand, "DUVAZEZ")) index = 2, turbo = false;
        else if (is(brand, "SOLMARK") && is(state, "mi")) index = 3;
        else if (is(brand, "DUNVALE") && is(state, "nj")) index = 4;
        else if (is(brand, "SOLMARK") && is(state, "wv")) index = 5;
        else index = 1;
    } else if (name == "zudeuroroulettepro") {
        if (is(brand, "DUVAZEZ")) index = 0, turbo = false;
        else if (is(brand, "KTZA")) index = 2;
        else index = 0;
    } else if (name == "zudamberjetroulette") {
        index = 1;
        turbo = !is(brand, "DUVAZEZ");
    } else {
        // An unknown game leaves gamesDictionary and the turbo settings alone, so
        // GetGamesRulesIndex returns -1 unless an entry was there before.
        return;
    }
    gamesDictionary[name] = index;
    // Turbo is only ever taken away here; a value of false set elsewhere is not turned back on.
    if (!turbo) enableTurboMode = false;
    // The stored choice is the game id's, whatever the brand: it counts only where turbo is offered.
    if (!enableTurboMode) IsTurboModeSpin = false;
}

// ---- Protocol ----------------------------------------------------------------------------------

void RouletteManager::OnServerMessageReceived(const std::string &messageGroup, const OrderedJson &totalData,
                                              const std::string &messageType, const OrderedJson &messageData) {
    // Messages for other groups, and those that arrive after the player has left, stop here before
    // they can touch bets or the wheel.
    if (gameLeft_ || messageGroup != "message") return;
    HubGamePlayMessage(messageType, messageData, totalData);
}

void RouletteManager::HubGamePlayMessage(const std::string &messageType, const OrderedJson &messageData,
                                         const OrderedJson &) {
    if (messageType == "BetLimitResponse") {
        LoadBetLimitFromHub(messageData);
    } else if (messageType == "RouletteNewGameResponse") {
        WinResponseFromHUB(messageData);
    } else if (messageType == "error") {
        const OrderedJson *data = nullptr;
        if (messageData.is_object()) {
            auto it = messageData.find("data");
            if (it != messageData.end() && it->is_object()) data = &*it;
        }
        ShowErrorMessage(data);
    } else if (messageType == "unloadGame") {
        if (auto *gm = GameManager::instance()) gm->UnloadGame();
    }
}

void RouletteManager::LoadBetLimitFromHub(const OrderedJson &args) {
    // Applied whole or not at all: every row an object of whole, non-negative limits, and the
    // list long enough for every position the table refers to.
    const OrderedJson *list = nullptr;
    if (args.is_object()) {
        auto d = args.find("data");
        if (d != args.end() && d->is_object()) {
            auto l = d->find("betLimits");
            if (l != d->end() && l->is_array()) list = &*l;
        }
    }
    auto reject = [this](const char *why) {
        // One report is enough: later bad replies are still dropped but no longer logged, because
        // the flag is not cleared on success.
        if (!limitsReported_) Debug::LogErrorOnProd(std::string("RouletteManager: bet-limit reply dropped: ") + why);
        limitsReported_ = true;
    };
    if (!list) return reject("no list of limits");
    std::vector<BetLimit> rows;
    for (const auto &e : *list) {
        if (!e.is_object()) return reject("a row is not an object");
        auto id = integerField(e, "betId"), mn = integerField(e, "minBet"), mx = integerField(e, "maxBet");
        if (!id || !mn || !mx || *mn < 0 || *mx < 0 || *mn > INT32_MAX || *mx > INT32_MAX || *id < INT32_MIN ||
            *id > INT32_MAX)
            return reject("a row's limits are not whole numbers of 0 or more");
        // The order here is id, maximum, minimum, which differs from the order in which the fields
        // were read above; swapping the last two would compile and reverse the limits.
        rows.push_back({static_cast<std::int32_t>(*id), static_cast<std::int32_t>(*mx), static_cast<std::int32_t>(*mn)});
    }
    BetLimitResponseArgs reply;
    reply.data.betLimits = rows;
    // Stored before the length check, so the failing branch below has to reset it. An empty list
    // stays stored but changes no row.
    BetLimitResponseServer = reply;
    // An empty list changes no limit; the table then asks for a reload at the next chip.
    if (rows.empty()) return;
    // Every reference is checked before the first row is written, so a short list cannot leave the
    // table half updated. With 12 rows the valid references are 0 to 11, and a reference of 12
    // rejects the reply.
    for (std::int32_t ref : ReferanceBetIds)
        if (ref < 0 || static_cast<std::size_t>(ref) >= rows.size()) {
            BetLimitResponseServer.reset();
            return reject("the list is shorter than the table's rows need");
        }
    for (std::size_t i = 0; i < betLimitsInfo.size() && i < ReferanceBetIds.size(); ++i) {
        const BetLimit &src = rows[static_cast<std::size_t>(ReferanceBetIds[i])];
        // The row takes its own position as id, not the id from the reply, which keeps it in step
        // with betLimitRow. If ReferanceBetIds[2] is 5, row 2 gets the limits of reply row 5 and
        // betId 2.
        betLimitsInfo[i].betId = static_cast<std::int32_t>(i);
        betLimitsInfo[i].maxBet = src.maxBet;
        betLimitsInfo[i].minBet = src.minBet;
    }
    if (auto *ui = uiManager.get()) {
        ui->InteractWithSpinButton(true);
        ui->SetBetValueToGameRule();
    }
}

void RouletteManager::WinResponseFromHUB(const OrderedJson &args) {
    auto drop = [](const std::string &why) { Debug::LogErrorOnProd("RouletteManager: spin reply dropped: " + why); };
    // The checks down to the wheel number run before any state changes. A dropped reply therefore
    // leaves the request waiting, and a valid reply can still follow or the turbo timeout can
    // still fire.
    if (!IsAwaitingSpinReply) return drop("no spin request is waiting");
    const OrderedJson *data = nullptr;
    if (args.is_object()) {
        auto it = args.find("data");
        if (it != args.end() && it->is_object()) data = &*it;
    }
    if (!data) return drop("no data");
    auto result = integerField(*data, "spinResult");
    auto win = integerField(*data, "totalWin");
    auto balanceIt = data->find("tableBalance");
    if (!result || !win || *win < 0 || *win > INT32_MAX || balanceIt == data->end() || !balanceIt->is_number())
        return drop("spinResult, totalWin or tableBalance missing or not a number");
    double balance = balanceIt->get<double>();
    // A double holds whole numbers exactly up to 2^53, about 9.007e15, so a balance within this
    // bound can be rounded to a whole number without losing units.
    if (!std::isfinite(balance) || std::fabs(balance) > 9e15) return drop("tableBalance out of range");
    bool american = uiManager && uiManager->IsAmericanRoulette;
    std::int32_t number = -1;
    if (*result >= 0 && *result <= 36) number = static_cast<std::int32_t>(*result);
    else if (american && IsSpinResultZeroZero(static_cast<std::int32_t>(std::clamp<std::int64_t>(*result, -2, 40))))
        number = BETID_555;
    if (number < 0) return drop("spinResult " + std::to_string(*result) + " is not on this wheel");

    // From here the reply is accepted. Ending the wait and cancelling the timer first means a
    // second reply is dropped and no overdue alert follows.
    IsAwaitingSpinReply = false;
    cancelInvoke("SpinReplyTimeout");
    if (auto *gm = Host()) gm->SendActiveGameStatus();
    Wheel2D *wheel = uiManager ? uiManager->wheel2DManager.get() : nullptr;
    if (wheel) wheel->OnWinResponseReceive();
    WinArgs record;
    record.messageType = "RouletteNewGameResponse";
    record.data.spinResult = number;
    record.data.totalWin = static_cast<std::int32_t>(*win);
    // Rounds to a whole number; under the default rounding mode an exact half goes to the even
    // neighbour, so 2.5 becomes 2.
    record.data.tableBalance = std::nearbyint(balance);
    if (wheel) wheel->SetWinningNumber(number);
    if (uiManager) uiManager->SetWinResponse(record);
    // Comes last because the turbo path should find the winning number and the UI's win record
    // already in place.
    if (IsTurboModeSpin && wheel) wheel->OnTurboModeSelection();
}

// Opens the error dialog under the canvas and hands it the error data, the currency symbol and an
// OK action. Without a data object it logs and shows nothing; pressing OK leads to
// OnClickOkButton, which makes the buttons usable again.
void RouletteManager::ShowErrorMessage(const OrderedJson *data) {
    if (!data) {
        Debug::LogErrorOnProd("RouletteManager: error reply without a data object");
        return;
    }
    RouletteUIManager *ui = uiManager.get();
    if (!ui || !ui->errorMessageObject) return;
    engine::GameObject *canvas = engine::GameObject::findByName("Canvas");
    engine::GameObject *dialog = engine::instantiate(*ui->errorMessageObject, canvas);
    if (!dialog) return;
    auto *handler = dialog->getComponentInChildren<ErrorUIHandler>(true);
    if (!handler) return;
    engine::Ref<RouletteManager> self(this);
    handler->SetErrorMessageData(*data, loadData.args.gameCurrencyDetails.symbol.value_or(""), [self] {
        if (self) self->OnClickOkButton();
    });
}

void RouletteManager::OnClickOkButton() {
    if (auto *ui = uiManager.get()) ui->InteractWithButtons(true);
}

void RouletteManager::SendNewRouletteSpinRequestToCore(const std::vector<std::pair<std::string, std::int64_t>> &betDict) {
    if (gameLeft_) return;
    // Set before sending, so a reply that arrives during the call is not dropped as unrequested.
    IsAwaitingSpinReply = true;
    BridgeManager::SendMessageToIOS(BuildSpinRequest(betDict));
    // The wheel notices an overdue reply; a turbo spin has no ball to wait for, so it times out here.
    if (IsTurboModeSpin) {
        // At least one second is allowed, even when the load data gives 0 or a negative time.
        float seconds = static_cast<float>(std::max(1, loadData.args.defaultErrorResponseTime));
        engine::Ref<RouletteManager> self(this);
        invoke("SpinReplyTimeout", seconds, [self] {
            if (self) self->OnSpinReplyOverdue();
        });
    }
}

void RouletteManager::OnSpinReplyOverdue() {
    auto *gm = GameManager::instance();
    // Nothing happens if the reply came, the game was left or the loss limit was reached
    // meanwhile. Otherwise the wait ends, so a reply arriving after the alert is dropped by
    // WinResponseFromHUB.
    if (!IsAwaitingSpinReply || gameLeft_ || (gm && gm->IsLossLimitBreached)) return;
    IsAwaitingSpinReply = false;
    if (auto *ui = uiManager.get())
        ui->CreatBetLimitAlert(false, ExtensionMethods::GetLocalizedValue("somethingWentWrong"), true);
}

// Wraps the bets as betDetails inside data, inside args, inside the outer message. Stakes are sent
// as decimal strings, so 250 becomes "250". If a spot appears twice, the later stake replaces the
// earlier one rather than adding to it.
std::string RouletteManager::BuildSpinRequest(const std::vector<std::pair<std::string, std::int64_t>> &betDict) {
    OrderedJson details = OrderedJson::object();
    for (const auto &[spot, stake] : betDict) details[spot] = std::to_string(stake);
    OrderedJson data = OrderedJson::object();
    data["betDetails"] = std::move(details);
    OrderedJson args = OrderedJson::object();
    args["messageType"] = "RouletteNewGameRequest";
    args["data"] = std::move(data);
    OrderedJson message = OrderedJson::object();
    message["type"] = "message";
    message["args"] = std::move(args);
    return message.dump();
}

void RouletteManager::GoToLobbyButton() {
    if (auto *gm = GameManager::instance()) gm->UnloadGame();
}

std::string RouletteManager::GetJsonResponseValue(const std::string &jsonFileName) const {
    auto asset = engine::Engine::get().service<engine::Resources>().load<engine::TextAsset>(JsonFilePath + jsonFileName);
    return asset ? asset->text() : std::string();
}

// Feeds a bundled reply file to the host as if it had come from the native side; a missing or
// empty file sends nothing.
void RouletteManager::OnNewGameResponse() {
    std::string text = GetJsonResponseValue("RouletteNewGameResponse");
    if (auto *gm = GameManager::instance(); gm && !text.empty()) gm->messageFromNative(text);
}

void RouletteManager::OnGameLeft() {
    if (gameLeft_) return;
    // Raised before anything is stopped, so that sounds and Host calls made during StopEverything
    // already see the game as left. The early return above makes a repeated signal harmless.
    gameLeft_ = true;
    IsAwaitingSpinReply = false;
    cancelInvoke();
    stopAllRoutines();
    if (auto *ui = uiManager.get()) ui->StopEverything();
}

// ---- Placement bookkeeping ---------------------------------------------------------------------

void RouletteManager::BetPlacedOn(RouletteSelectedNumbers &spot) {
    // A spot with neighbour numbers records those in place of its own selected numbers.
    const auto &numbers = spot.neighbourNumbers.empty() ? spot.selectedNumbers : spot.neighbourNumbers;
    bets.recordNumbers(numbers);
    if (spot.neighbourNumbers.empty() && !IsNeighborsIndividual) {
        std::vector<std::int32_t> lit = numbers;
        engine::Ref<RouletteManager> self(this);
        // The lambda captures nothing and takes its data as by-value parameters, which live in the
        // coroutine's frame. Captures would belong to the temporary lambda and be gone when the
        // routine resumes on the next frame.
        startRoutine([](engine::Ref<RouletteManager> self, std::vector<std::int32_t> lit) -> engine::Routine {
            co_await engine::nextFrame();
            if (!self) co_return;
            for (std::int32_t n : lit) self->onBetPlaced.raise(n);
        }(self, std::move(lit)));
    }
    UpdateProgressBar(false, false);
    if (orientationHelper && uiManager) {
        auto &undo = uiManager->IsLandscape ? orientationHelper->landUndoObject : orientationHelper->portUndoObject;
        if (undo) undo->setActive(true);
    }
}

void RouletteManager::SetHighlightView(RouletteSelectedNumbers &spot) {
    // Uses the same event as a placed bet, so listeners light up alike in both cases;
    // ResetHighlightView raises the opposite event for the same numbers.
    for (std::int32_t n : spot.HighlightNumbers()) onBetPlaced.raise(n);
}

void RouletteManager::ResetHighlightView(RouletteSelectedNumbers &spot) {
    for (std::int32_t n : spot.HighlightNumbers()) onResetBetPlaced.raise(n);
}

ENGINE_REGISTER_COMPONENT(RouletteManager, "RouletteManager") {
    t.field("amberjetRoulette", &RouletteManager::amberjetRoulette);
    t.field("JsonFilePath", &RouletteManager::JsonFilePath);
    t.field("totalNumbers", &RouletteManager::totalNumbers);
    t.field("neighbourBetNumberIds", &RouletteManager::neighbourBetNumberIds);
    t.field("uiManager", &RouletteManager::uiManager);
    t.field("orientationHelper", &RouletteManager::orientationHelper);
    t.field("gameInfo", &RouletteManager::gameInfo);
    t.field("ReferanceBetIds", &RouletteManager::ReferanceBetIds);
    t.field("betLimitsInfo", &RouletteManager::betLimitsInfo);
    t.method("OnUndoAction", &RouletteManager::OnUndoAction);
    t.method("OnClearSelectedNumbers", &RouletteManager::OnClearSelectedNumbers);
    t.method("OnRebetButtonAction", &RouletteManager::OnRebetButtonAction);
    t.method("OnDoubleAndSpinAction", &RouletteManager::OnDoubleAndSpinAction);
    t.method("GoToLobbyButton", &RouletteManager::GoToLobbyButton);
    t.method("OnNewGameResponse", &RouletteManager::OnNewGameResponse);
}

// ---- Coverage bar ------------------------------------------------------------------------------

void RouletteManager::UpdateProgressBar(bool bSpinCompleted, bool bRebet) {
    RouletteUIManager *ui = uiManager.get();
    std::size_t covered = bets.totalNumbersCovered.size();
    float share = totalNumbers > 0 ? static_cast<float>(covered) / static_cast<float>(totalNumbers) : 0.f;
    std::int32_t p = RouletteBetState::coveragePercent(covered, totalNumbers);
    std::int32_t prev = prevProgressCount;
    std::int32_t shown = p;
    if (ui) {
        if (bSpinCompleted) {
            // After a spin the bar empties and the text counts back by the whole previous value;
            // the stored percentage becomes 0, so the next round starts from there.
            ui->SetProgressBar(0.f);
            ui->CountProgress(prev, prev, false);
            shown = 0;
        } else if (share > 1.f) {
            ui->SetProgressText("100%");
        } else {
            ui->SetProgressBar(share);
            if (bRebet) ui->CountProgress(0, p, true);
            else ui->CountProgress(prev, p >= prev ? p - prev : prev - p, p >= prev);
        }
        ui->SetClearAndUndoEnabled(covered > 0);
        ui->IsSpinWheelWithBets = covered > 0;
    }
    prevProgressCount = shown;
}

void RouletteManager::UpdateProgressBarWithDelay() {
    engine::Ref<RouletteManager> self(this);
    startRoutine([](engine::Ref<RouletteManager> self) -> engine::Routine {
        // The recount waits for the end of the frame and uses the bets as they stand then, not as
        // they were when it was requested.
        co_await engine::endOfFrame();
        if (self) self->UpdateProgressBar(false, false);
    }(self));
}

// ---- Undo, clear, rebet, double ----------------------------------------------------------------

void RouletteManager::OnUndoAction() {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || gameLeft_ || ui->IsAlertOpen()) return;
    PlaySound("allButtonsSound");
    // A rebet still unchanged on the table is undone as a whole, by way of the clear action. Once
    // its bets differ from the previous round, undo goes back to taking single steps.
    if (IsPlacedRebet && bets.matchesPrevious()) {
        OnClearSelectedNumbers(true);
        IsPlacedRebet = false;
        return;
    }
    if (bets.undoNumbers()) {
        if (!bets.stackOfPlacedChips.empty()) {
            const std::string newest = bets.stackOfPlacedChips.back();
            // A racetrack bet leaves a marker "N_k" (neighbours) or "R_k" (text bet), k its entry
            // among the racetrack bets; one undo takes the whole bet back.
            bool neighbour = newest.find("N_") != std::string::npos;
            bool text = newest.find("R_") != std::string::npos;
            if (neighbour || text) {
                bets.stackOfPlacedChips.pop_back();
                // The last racetrack entry is the fallback for a marker whose number cannot be
                // read, since std::stoul throws in that case. For "N_12" the text after the
                // underscore gives 12.
                std::size_t k = ui->neighborChipObjects.empty() ? 0 : ui->neighborChipObjects.size() - 1;
                try {
                    k = std::stoul(newest.substr(newest.find('_') + 1));
                } catch (...) {
                }
                if (neighbour) RemoveNeighbourStack(k);
                else RemoveNeighborsTextChips(k);
            } else {
                RemoveNewestCoin();
            }
        }
        ui->HideBetPlacer();
    }
    UpdateProgressBar(false, false);
    SendRouletteState(AmericanRouletteGameStates::UndoBets);
}

// Takes the newest chip off one spot and brings the total, the stake display and the chip's look
// into line. The spot's history decides what is left: with no chip remaining the placed object is
// destroyed, otherwise it shows the chip below.
void RouletteManager::RemoveCoin(engine::GameObject &spot) {
    RouletteUIManager *ui = uiManager.get();
    if (!ui) return;
    const std::string name = spot.name();
    engine::GameObject *chip = spot.find("ChipPlaced");
    auto *chipComp = chip ? chip->getComponent<RouletteChip>() : nullptr;
    if (!bets.stackOfPlacedChips.empty()) bets.stackOfPlacedChips.pop_back();
    const auto *list = bets.chipsOn(name);
    if (!list || list->empty()) return;
    // Copied before removeNewestChip changes the list; the list is then looked up again, because
    // the old pointer may no longer be valid.
    std::int64_t last = list->back();
    ui->TotalBetDisplay(last, true);
    bets.removeNewestChip(name);
    const auto *rest = bets.chipsOn(name);
    if (chip) ui->OnNumberButtonAction(bets.stakeOn(name), *chip);
    if (!rest) {
        // Also drops references whose object has already gone, so the payout pass does not meet
        // them.
        std::erase_if(ui->betOnNumObjects, [&](const auto &r) { return !r || r.get() == &spot; });
        if (chip) engine::destroy(chip);
        return;
    }
    if (chipComp) {
        // The label comes from the chip now on top: 50 cents gives "50c". If no rack chip has that
        // label, the current sprite stays.
        std::string label = RouletteFormat::PlainLabel(rest->back());
        std::shared_ptr<engine::Sprite> sprite;
        for (const auto &[l, s] : ui->chipDetailsDict)
            if (l == label) sprite = s;
        chipComp->UpdateChipDetails(label, sprite ? sprite : chipComp->sprite());
    }
}

// Destroys the placed chips, empties the bets record and returns the total to 0. The flag just
// decides whether the clear sound is played; undoing a rebet passes true as well.
void RouletteManager::OnClearSelectedNumbers(bool bClearButtonClicked) {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || gameLeft_) return;
    if (bClearButtonClicked) PlaySound("clearAll");
    ui->ClearRacetrack();
    ui->IsSpinCompleted = false;
    for (auto &c : chipObjectsStack)
        if (c) engine::destroy(c.get());
    for (auto &c : ui->chipObjectsList)
        if (c) engine::destroy(c.get());
    // The lists are emptied after the objects are destroyed, since the loops above need the
    // references and later actions must not find dead ones.
    chipObjectsStack.clear();
    if (orientationHelper) {
        if (orientationHelper->landUndoObject) orientationHelper->landUndoObject->setActive(true);
        if (orientationHelper->portUndoObject) orientationHelper->portUndoObject->setActive(true);
    }
    ui->chipObjectsList.clear();
    ui->betOnNumObjects.clear();
    bets.clear();
    UpdateProgressBarWithDelay();
    ui->TotalBetDisplay(0, false);
    ui->ShowBalance();
    SendRouletteState(AmericanRouletteGameStates::ClearedBets);
}

namespace {
// Runs the table test on a whole amount, then each spot's test on its stake; false (with the
// alert open) when any refuses.
bool stakesPass(RouletteUIManager &ui, const RouletteBetState::BetMap &stakes) {
    // The table test gives its verdict through CanIncreamentBet rather than a return value, so the
    // flag must be read straight after this call.
    ui.CheckMaximumBetLimit(RouletteBetState::sum(stakes));
    if (!ui.CanIncreamentBet) return false;
    for (const auto &[name, stake] : stakes) {
        auto *spot = ui.FindSpot(name);
        if (spot && !spot->CanIncreamentBet(stake, 0)) return false;
    }
    return true;
}
} // namespace

void RouletteManager::OnRebetButtonAction(bool canSpin) {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || gameLeft_ || ui->IsAlertOpen() || IsAwaitingSpinReply) return;
    // Nothing kept from the last round, or kept bets already back on the table: nothing to do.
    if (bets.empty() || IsPlacedRebet || bets.totalBetValue != 0) return;
    // The limits are tested before any chip is shown or flag set, so a refused rebet leaves the
    // table as it was.
    if (!stakesPass(*ui, bets.betServerData)) return;
    PlaySound("chipPlacement");
    PlaySound("allButtonsSound");
    ui->HideBetPlacer();
    UpdateProgressBar(false, true);
    IsPlacedRebet = true;
    ui->TotalBetDisplay(bets.totalBetValueForRebet, false);
    // Dead references are removed first, because the loops that follow call each chip without a
    // null test.
    std::erase_if(ui->chipObjectsList, [](const auto &r) { return !r; });
    for (auto &c : ui->chipObjectsList) c->setActive(true);
    std::erase_if(ui->chipObjectsOfNeighbors, [](const auto &r) { return !r; });
    for (auto &c : ui->chipObjectsOfNeighbors) c->setActive(true);
    OrientationChangeHelper *o = orientationHelper.get();
    if (o) {
        if (o->landRebetPanel) o->landRebetPanel->setActive(false);
        if (o->portRebetPanel) o->portRebetPanel->setActive(false);
    }
    if (canSpin) {
        // A null argument means no replacement stakes are given, unlike the double action, which
        // passes its own map.
        ui->SpinAction(nullptr);
        if (o) {
            if (o->landControlPanel) o->landControlPanel->setActive(false);
            if (o->portControlPanel) o->portControlPanel->setActive(false);
        }
        ui->DisableWinAmountPanel();
        CanSetRouletteTableView = false;
        SendRouletteState(AmericanRouletteGameStates::RebetandSpin);
    } else {
        if (o) {
            o->OnSetUI(RouletteButtonOption::ControlButtonsViewOnNoSpin, false, ui->IsLandscape);
            // With no chips brought back there is nothing for undo to remove, so its button is
            // hidden in both orientations.
            if (ui->chipObjectsList.empty()) {
                if (o->landUndoObject) o->landUndoObject->setActive(false);
                if (o->portUndoObject) o->portUndoObject->setActive(false);
            } else if (ui->IsLandscape) {
                for (auto *r : {&o->landClearObject, &o->landUndoObject})
                    if (*r) (*r)->setActive(true);
                if (o->portControlPanel) o->portControlPanel->setActive(false);
            } else {
                for (auto *r : {&o->portClearObject, &o->portUndoObject, &o->portSpinObject})
                    if (*r) (*r)->setActive(true);
                if (o->landControlPanel) o->landControlPanel->setActive(false);
            }
        }
        SendRouletteState(AmericanRouletteGameStates::Rebet);
    }
    // Cleared in both branches so that DividingWinAndLooseObjectsForAnimation does not treat the
    // new bets as a finished round.
    ui->IsSpinCompleted = false;
}

void RouletteManager::OnDoubleAndSpinAction() {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || gameLeft_ || ui->IsAlertOpen() || IsAwaitingSpinReply) return;
    PlaySound("allButtonsSound");
    // Needs kept bets and an empty table. totalBetValue is set to the doubled sum below, so a
    // second press returns here instead of doubling again.
    if (bets.empty() || bets.totalBetValue != 0) return;
    RouletteBetState::BetMap doubledMap = bets.doubled();
    std::int64_t d = RouletteBetState::sum(doubledMap);
    if (!stakesPass(*ui, doubledMap)) return;
    // The doubled stakes replace the kept ones just after passing the limits; a refusal leaves the
    // original stakes available for a plain rebet.
    bets.betServerData = doubledMap;
    if (OrientationChangeHelper *o = orientationHelper.get()) {
        if (o->landRebetPanel) o->landRebetPanel->setActive(false);
        if (o->portRebetPanel) o->portRebetPanel->setActive(false);
    }
    UpdateProgressBar(false, true);
    // The map is a local variable, so this pointer is valid only until the function returns.
    ui->SpinAction(&doubledMap);
    CanSetRouletteTableView = false;
    ui->IsSpinCompleted = false;
    std::erase_if(ui->chipObjectsList, [](const auto &r) { return !r; });
    for (auto &c : ui->chipObjectsList) c->setActive(true);
    // Stored before the two displays below are refreshed, so that they can work from the doubled
    // total.
    bets.totalBetValue = d;
    ui->ShowBalance();
    ui->ShowTotalBet();
    SendRouletteState(AmericanRouletteGameStates::DoubleBet);
}
