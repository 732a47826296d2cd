/*
 * Links the game to its host: load data and server messages come in, get checked and stored here,
 * and are then announced to the screen. Limits and spin results go out through Globals, while
 * errors and alerts go straight to GameUI. A spin sets awaitingReply_ and starts a timer, and
 * whichever comes first, reply, error or timeout, clears the flag, so a later spin reply is
 * dropped. Once left_ is set, incoming messages are ignored and requests to the host stop, except
 * for the unload.
 */
#include "sliderroulette/Information.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "host/GameManager.h"
#include "host/LocalBridgeManager.h"
#include "services/Debug.h"
#include "sliderroulette/Execution.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/Globals.h"

namespace Casino::SliderGames::Roulette {

namespace {
engine::Ref<Information> g_instance;
}

Information *Information::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<Information>();
    return g_instance.get();
}

GameManager *Information::host() const { return gameManager.get(); }

void Information::awake() {
    // Set first because Globals::OnGameInfoAvailable reads the load data back through Instance().
    // The data must also be stored before that call.
    g_instance = this;
    gameManager = GameManager::instance();
    leftToken_ = GameManager::OnGameLeft.subscribe([this] { OnGameLeft(); });
    GameManager *gm = host();
    if (gm && gm->gameLoadData) {
        SetGameInfo(*gm->gameLoadData);
        if (auto *globals = Globals::Instance()) globals->OnGameInfoAvailable();
        gm->SendGameLoadingStatus("gameLoaded");
    } else {
        Debug::LogOnProd("PlexaDebug RVQ :Information: no load data, the game is not initialised");
    }
    // Limits kept by the host wait 3 seconds, which gives a live reply the chance to arrive first
    // and win.
    invoke("OnBetLimitData", kStoredLimitDelay, [this] { OnBetLimitData(); });
}

void Information::onEnable() {
    // The flag pairs each subscription with one unsubscription, so a message isn't handled twice
    // after repeated enabling.
    if (subscribed_) return;
    serverToken_ = GameManager::OnServerMessageReceived.subscribe(
        [this](const std::string &group, const OrderedJson &total, const std::string &type, const OrderedJson &data) {
            OnServerMessageReceived(group, total, type, data);
        });
    subscribed_ = true;
}

void Information::onDisable() {
    if (!subscribed_) return;
    GameManager::OnServerMessageReceived.unsubscribe(serverToken_);
    subscribed_ = false;
}

void Information::onDestroy() {
    // The callback captures this, so it must not outlive the component.
    GameManager::OnGameLeft.unsubscribe(leftToken_);
    if (g_instance.get() == this) g_instance.reset();
}

void Information::SetGameInfo(const OrderedJson &gameLoadData) {
    // Starts from a fresh record so that nothing from an earlier load message remains in fields
    // the new one lacks.
    gameInfo = ::GameInfo{};
    PlainRecord::read(gameLoadData, gameInfo);
}

void Information::OnBetLimitData() {
    GameManager *gm = host();
    if (!gm || !gm->betLimitData) return;
    // A live reply is newer than the one kept from the lobby.
    if (liveLimitsApplied_) {
        Debug::LogOnProd("PlexaDebug RVQ :Information: stored bet limits skipped, live ones are applied");
        return;
    }
    SetBetLimitResponseInfo(*gm->betLimitData, "stored");
}

bool Information::SetBetLimitResponseInfo(const OrderedJson &args, const char *source) {
    BetLimitResponseInfoArgs read;
    // Parsed into a local first: a reply that doesn't fit leaves the limits already in force
    // untouched, and the screen isn't told.
    if (!BetLimitResponseInfo::ReadArgs(args, read)) {
        Debug::LogErrorOnProd(std::string("PlexaDebug RVQ :Information: ") + source +
                              " bet-limit reply dropped: its limit list does not fit");
        return false;
    }
    betLimitResponseInfo = Casino::SliderGames::Roulette::BetLimitResponseInfo{};
    betLimitResponseInfo.args = std::move(read);
    if (auto *globals = Globals::Instance()) globals->OnBetLimitResponseInfoAvailable();
    return true;
}

void Information::OnServerMessageReceived(const std::string &messageGroup, const OrderedJson &totalData,
                                          const std::string &messageType, const OrderedJson &messageData) {
    Debug::LogOnProd("PlexaDebug RVQ :Information::OnServerMessageReceived " + messageType);
    if (messageGroup != "message" || left_) return;
    if (messageType == "BetLimitResponse") {
        // Missing args become a null value, which ReadArgs then has to accept or refuse.
        auto args = totalData.is_object() && totalData.contains("args") ? totalData["args"] : OrderedJson();
        // Marked only on success, so after a dropped live reply the stored limits can still be
        // applied.
        if (SetBetLimitResponseInfo(args, "live")) liveLimitsApplied_ = true;
    } else if (messageType == "RouletteNewGameResponse") {
        SetSpinResponseInfo(totalData);
    } else if (messageType == "error") {
        SetErrorResponseInfo(totalData, messageData);
    }
}

void Information::SetSpinResponseInfo(const OrderedJson &totalData) {
    if (!awaitingReply_) {
        Debug::LogErrorOnProd("PlexaDebug RVQ :Information: spin reply dropped: no spin request is pending");
        return;
    }
    auto *globals = Globals::Instance();
    // The pocket count bounds the result that is accepted, 37 or 13 by the active wheel, and 37
    // when there is no Globals.
    auto read = SpinResponseInfo::Read(totalData, globals ? globals->Pockets() : 37);
    // The wait ends even if the reply proved unreadable. Otherwise the timer would raise the
    // reload alert a second time.
    awaitingReply_ = false;
    cancelInvoke("SpinReplyOverdue");
    if (!read) {
        Debug::LogErrorOnProd("PlexaDebug RVQ :Information: spin reply dropped: spinResult, tableBalance or "
                              "totalWin missing or out of range");
        if (auto *ui = GameUI::Instance()) ui->ShowReloadAlert();
        return;
    }
    spinResponseInfo = std::move(*read);
    if (globals) globals->OnSpinResponseInfoAvailable();
}

void Information::SetErrorResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData) {
    errorResponseInfo = ::ErrorResponseInfo{};
    PlainRecord::read(totalData, errorResponseInfo);
    GameManager::SetAdditionalErrorResponseInfos(errorResponseInfo, messageData);
    // An error that comes while a spin is pending counts as its answer. The flag is copied before
    // it is cleared because the screen needs it to end the round, and GameUI is called directly as
    // the Globals method has no parameter for it.
    bool endsSpin = awaitingReply_;
    if (endsSpin) {
        awaitingReply_ = false;
        cancelInvoke("SpinReplyOverdue");
    }
    if (auto *ui = GameUI::Instance()) ui->OnErrorResponseInfoAvailable(endsSpin);
}

void Information::SendNewRouletteSpinRequestToCore(const BetMap &betDict) {
    OrderedJson details = OrderedJson::object();
    // Amounts stay text, so a bet of "500" on a cell named "7" is sent as "betDetails": {"7":
    // "500"}. A cell listed twice would keep its last amount.
    for (auto &[cell, amount] : betDict) details[cell] = amount;
    OrderedJson request = {{"type", "message"},
                           {"args", {{"messageType", "RouletteNewGameRequest"}, {"data", {{"betDetails", details}}}}}};
    SendRequestInfo(request.dump());
}

void Information::SendRequestInfo(const std::string &requestJSON) {
    GameManager *gm = host();
    if (!gm || left_) {
        Debug::LogOnProd("PlexaDebug RVQ :Information: spin request dropped, no host");
        return;
    }
    // Flag and timer are set before sending, so a reply delivered during the send would already be
    // accepted.
    awaitingReply_ = true;
    // A configured time of 25 is used as it is, while 0 or a negative one falls back to 10.
    float timeout = GameInfo().defaultErrorResponseTime > 0 ? static_cast<float>(GameInfo().defaultErrorResponseTime) : 10.f;
    invoke("SpinReplyOverdue", timeout, [this] { OnSpinReplyOverdue(); });
    gm->SendMessageToHub(requestJSON);
}

void Information::OnSpinReplyOverdue() {
    // Does nothing if the reply was taken or the game left in the meantime.
    if (!awaitingReply_ || left_) return;
    awaitingReply_ = false;
    Debug::LogErrorOnProd("PlexaDebug RVQ :Information: no spin reply in time");
    if (auto *ui = GameUI::Instance()) ui->ShowReloadAlert();
}

void Information::OnGameLeft() {
    // Set before the screen is told, so whatever it tries to send in response is already held
    // back. The cancel without a name also stops the stored-limit timer.
    left_ = true;
    awaitingReply_ = false;
    cancelInvoke();
    if (auto *ui = GameUI::Instance()) ui->OnGameLeft();
}

void Information::SendUnloadGameRequest() {
    // Not held back by left_, unlike the other requests. Without a host, the lobby scene is loaded
    // instead.
    if (GameManager *gm = host()) {
        gm->UnloadGame();
        return;
    }
    engine::SceneManager::loadScene("EditorLobby");
}

void Information::SendGameState(std::string_view state) {
    if (GameManager *gm = host(); gm && !left_) gm->SendGameState(state);
}
void Information::SendActiveGameStatus() {
    if (GameManager *gm = host(); gm && !left_) gm->SendActiveGameStatus();
}
void Information::SendUpdateAppBalance() {
    if (GameManager *gm = host(); gm && !left_) gm->UpdateAppBalance();
}
void Information::SendRequestForDepositeUrl() {
    if (GameManager *gm = host(); gm && !left_) gm->SendRequestForDepositeUrl();
}
void Information::SendReloadGame() {
    if (GameManager *gm = host(); gm && !left_) gm->SendReloadGame();
}

void Information::GetResponseInfo(const std::string &name) {
    float delay = engine::Engine::get().random().range(MIN_RESPONSE_TIME, MAX_RESPONSE_TIME);
    // The component may be destroyed during the delay or before the bridge answers, so both
    // callbacks hold a Ref and check it instead of using this.
    engine::Ref<Information> self(this);
    Execution::Instance()->Wait(
        delay,
        [self, name] {
            Information *info = self.get();
            if (!info) return;
            auto &resources = engine::Engine::get().service<engine::Resources>();
            auto text = resources.load<engine::TextAsset>(info->JsonFilePath + name);
            if (!text) return;
            LocalBridgeManager::Instance()->GetResponse(
                text->text(), [self](const std::string &g, const OrderedJson &t, const std::string &m, const OrderedJson &d) {
                    // Takes the same path as a live message, so the same checks apply: a spin
                    // reply is dropped here too unless a request is pending.
                    if (Information *i = self.get()) i->OnServerMessageReceived(g, t, m, d);
                });
        },
        false, this);
}

ENGINE_REGISTER_COMPONENT(Information, "Casino.SliderGames.Roulette.Information") {
    t.field("JsonFilePath", &Information::JsonFilePath);
}

} // namespace Casino::SliderGames::Roulette
