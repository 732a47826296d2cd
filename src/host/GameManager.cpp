/*
 * Connects the host application with the running game. Text from the host enters at
 * messageFromNative, is parsed and checked in dispatch, and is then either handled here or raised
 * to the OnServerMessageReceived handlers; replies leave as JSON through BridgeManager. A game
 * starts in two steps: CheckGameAvailability loads its scene and leaves a numbered request
 * waiting, AnswerGameAvailability settles that request, and only then does StartGame build the
 * game. Engine-side work such as sound, bundles and prefabs goes through the optional callbacks in
 * hooks().
 */
#include "host/GameManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/ParseJson.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/tween/TweenManager.h"
#include "host/AndroidRotationLockUtil.h"
#include "host/BridgeManager.h"
#include "host/GameInfo.h"
#include "services/Debug.h"
#include "services/LanguageSelectManager.h"

GameManager::ServerMessageEvent GameManager::OnServerMessageReceived;
engine::Event<> GameManager::OnGameLeft;
std::string GameManager::sLocale = "EN";

namespace {
// The object that instance() returns; it can be set by a search or by setInstance, before any
// awake has run.
engine::Ref<GameManager> g_instance;
// The object whose awake installed the inbound callback. It is kept apart from g_instance so that
// onDestroy removes the callback only for its owner.
engine::Ref<GameManager> g_receiver;

// An indent of -1 writes a single line. The replace handler substitutes invalid UTF-8, where the
// default handler would throw and lose the message.
std::string dumpCompact(const OrderedJson &j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

// A missing name becomes JSON null, so the key is still present in the message.
OrderedJson nameOrNull(const std::optional<std::string> &s) { return s ? OrderedJson(*s) : OrderedJson(); }

// The integer of a value's text form: 2, "2", " 2 ", "+2" and 2.0 give 2; anything else nothing.
std::optional<std::int32_t> integerOfTextForm(const OrderedJson &v) {
    // Unsigned values come first because is_number_integer is true for them as well; read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range is tested before the cast, since converting a double that does not fit is
        // undefined. 2.5 fails the floor test, and infinity and NaN fail isfinite.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(d);
    }
    if (!v.is_string()) return std::nullopt;
    const std::string &s = v.get_ref<const std::string &>();
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    bool negative = false;
    // One sign at most is consumed: "+-2" then fails in the digit loop, and a lone "-" fails the
    // empty test that follows.
    if (b < e && (s[b] == '+' || s[b] == '-')) negative = s[b++] == '-';
    if (b == e) return std::nullopt;
    long long n = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        n = n * 10 + (s[i] - '0');
        // Testing after each digit keeps n far from overflow however long the text is. The limit
        // is one above the int32 maximum so that "-2147483648" gets through; the same digits
        // without the minus are refused after the loop.
        if (n > 2147483648LL) return std::nullopt;
    }
    if (negative) n = -n;
    if (n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(n);
}
} // namespace

// Built on the first call and shared by reference from then on. Any callback may be left empty, so
// test it before calling.
LifecycleHooks &GameManager::hooks() {
    static LifecycleHooks h;
    return h;
}

// Searches the scene only while no instance is known, and returns null when the search finds none.
GameManager *GameManager::instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<GameManager>();
    return g_instance.get();
}

// Leaves g_receiver alone, so inbound text still goes to the object that installed the callback.
void GameManager::setInstance(GameManager *gm) { g_instance = gm; }

// ---- Inbound ------------------------------------------------------------------------------------

std::string GameManager::loggedInboundText(std::string_view jsonData, const OrderedJson *parsed) {
    static constexpr std::string_view kKey = "trackingInformation";
    std::string prefix = "PlexaDebug: messageFromNative: ";
    if (parsed && !parsed->is_discarded()) {
        // The tree, not the text: the key may be written with escapes.
        if (parsed->is_object()) {
            auto args = parsed->find("args");
            if (args != parsed->end() && args->is_object() && args->contains(kKey)) {
                // Masking works on a copy, because dispatch goes on to use the original tree with
                // its real values.
                OrderedJson masked = *parsed;
                OrderedJson &headers = masked["args"][std::string(kKey)];
                // An object keeps its header names and loses only the values; any other kind of
                // value is replaced whole.
                if (headers.is_object())
                    for (auto &[k, v] : headers.items()) v = "***";
                else
                    headers = "***";
                return prefix + dumpCompact(masked);
            }
        }
        return prefix + std::string(jsonData);
    }
    // Not readable: nothing after the key, or after an escape that may spell it, is shown.
    std::size_t key = jsonData.find(kKey);
    std::size_t escape = jsonData.find("\\u");
    // npos is the largest size value, so once one of the two is found, the comparison below picks
    // whichever comes first. Text such as {"args":{"trackingInformation":{"a" is cut right after
    // the key name and ends in ***.
    if (key == std::string_view::npos && escape == std::string_view::npos) return prefix + std::string(jsonData);
    if (key < escape) return prefix + std::string(jsonData.substr(0, key + kKey.size())) + "***";
    return prefix + std::string(jsonData.substr(0, escape)) + "***";
}

// Entry point for host text. An exception ends the handling of that one message and is logged here
// instead of reaching the host callback; state changed before the throw stays changed.
void GameManager::messageFromNative(std::string_view jsonData) {
    try {
        dispatch(jsonData);
    } catch (const std::exception &e) {
        Debug::LogException(e);
    }
}

void GameManager::dispatch(std::string_view jsonData) {
    // Shared ownership lets StartGame keep the tree as gameLoadData after this call returns. It
    // stays null when parsing fails.
    std::shared_ptr<const OrderedJson> whole;
    std::string why;
    auto parsed = std::make_shared<OrderedJson>(engine::parseJson<OrderedJson>(jsonData, &why));
    if (!parsed->is_discarded()) whole = std::move(parsed);
    // Logged ahead of the checks, so a dropped message also leaves its masked text in the log.
    Debug::LogOnProd(loggedInboundText(jsonData, whole.get()));
    // One line for each message that is dropped, with the reason.
    auto drop = [&jsonData](const std::string &reason) {
        Debug::LogWarningOnProd("host message dropped (" + std::to_string(jsonData.size()) + " bytes): " + reason);
    };
    if (!whole) {
        // The parser's own words, without the text it last read (that may hold a header value).
        if (auto at = why.find("] "); at != std::string::npos) why.erase(0, at + 2);
        // Cuts from "; last read" onward, leaving the position and the kind of error.
        if (auto at = why.find("; last read"); at != std::string::npos) why.erase(at);
        return drop(why.rfind("nesting", 0) == 0 ? why : "not valid JSON: " + why);
    }
    if (!whole->is_object()) return drop("not a JSON object");
    auto typeIt = whole->find("type");
    auto argsIt = whole->find("args");
    if (typeIt == whole->end()) return drop("no \"type\"");
    if (argsIt == whole->end()) return drop("no \"args\"");
    if (!argsIt->is_object()) return drop("\"args\" is not an object");
    const OrderedJson &messageData = *argsIt;

    // Runs for every message with an "args" object, even one dropped further down. Without the key
    // the earlier name stays; a value that is not a text clears it. Most outbound messages report
    // this name.
    if (auto g = messageData.find("gameName"); g != messageData.end())
        gameName = g->is_string() ? std::optional<std::string>(g->get<std::string>()) : std::nullopt;

    std::string messageType;
    if (typeIt->is_string() && typeIt->get_ref<const std::string &>() == "message") {
        auto mt = messageData.find("messageType");
        if (mt == messageData.end() || !mt->is_string()) return drop("a \"message\" without a \"messageType\" text");
        messageType = mt->get<std::string>();
        if (messageType == "bonusFreespinResponse") {
            // Holders of the old pointer see their tree emptied, but they do not see the new one;
            // the new content is reached only through the member.
            bonusFreeSpinsData->clear();
            bonusFreeSpinsData = std::make_shared<OrderedJson>(*whole);
        }
    }
    if (!typeIt->is_string()) return drop("\"type\" is not a text");
    const std::string messageGroup = typeIt->get<std::string>();

    // These three groups set state and then carry on to the handlers; they do not return.
    if (messageGroup == "lossLimitBreachedPopupHandled") {
        IsLossLimitBreached = true;
    } else if (messageGroup == "slidersWindowClose") {
        IsSliderGameOpen = false;
        if (hooks().setMusicMuteStatus) hooks().setMusicMuteStatus(true);
        if (hooks().stopAllPausableSounds) hooks().stopAllPausableSounds();
    } else if (messageGroup == "slidersWindowOpen") {
        IsSliderGameOpen = true;
        // Opening applies the stored setting: 1 mutes the music, while 0 or no stored value leaves
        // it on.
        bool mute = engine::Engine::get().settings().getInt("SM_MusicMute", 0) == 1;
        if (hooks().setMusicMuteStatus) hooks().setMusicMuteStatus(mute);
    }

    // From here to "unloadGame" each group is handled completely and returns, so
    // OnServerMessageReceived is not raised for it.
    if (messageGroup == "cloudFrontDetails") {
        _cloudFrontJsonResponseInfo = PlainRecord::from<CloudFrontInfo>(*whole);
        const auto &a = _cloudFrontJsonResponseInfo.args;
        // A base of "b", a file of "f.json" and a version of "7" give "b/f.json?versionId=7".
        std::string manifestUrl =
            a.cloudFrontJsonUrl + "/" + a.cloudFrontJsonFileName + "?versionId=" + a.cloudFrontJsonVersionId;
        // Set before the fetch hook runs, so the hook can already find the headers. Without the
        // key the previous headers stay; a value of another kind empties them.
        if (auto t = messageData.find("trackingInformation"); t != messageData.end())
            CloudFrontHeader = t->is_object() ? *t : OrderedJson::object();
        if (IsValidateUrl(a.cloudFrontJsonUrl, a.cloudFrontJsonVersionId) && hooks().initFetchCloudFrontJson)
            hooks().initFetchCloudFrontJson(manifestUrl);
        return;
    }
    if (messageGroup == "plexaClose") {
        ClosePlexa();
        return;
    }
    if (messageGroup == "gameAvailable") {
        _gameAvailableResponseInfo = PlainRecord::from<GameAvailableInfo>(*whole);
        const auto &a = _gameAvailableResponseInfo.args;
        // Takes the name from the record, which is the one the answer will carry, rather than the
        // gameName member.
        CheckGameAvailability(a.gameName, a.cloudFrontBaseUrl, a.brandID);
        return;
    }
    if (messageGroup == "UpdatePlexaBalance") {
        _walletInfoResponseInfo = PlainRecord::from<WalletInfo>(*whole);
        // A balance that is not a whole number of minor units would show as 0: not passed on.
        std::int64_t balance = 0;
        auto b = messageData.find("balance");
        if (b == messageData.end() || !PlainRecord::detail::readInteger(*b, balance)) {
            Debug::LogWarningOnProd("UpdatePlexaBalance without an integer balance; not passed on");
            return;
        }
        OnWalletUpdator.raise(balance);
        return;
    }
    if (messageGroup == "localizationInfo") {
        if (auto l = messageData.find("language"); l != messageData.end()) {
            // A code that is not a text names no language.
            if (l->is_string()) setLocale(l->get<std::string>());
        }
        return;
    }
    if (messageGroup == "loadGame") {
        // Passes the shared pointer, not a reference, because StartGame keeps the tree.
        StartGame(whole);
        return;
    }
    if (messageGroup == "unloadGame") {
        UnloadGame();
        return;
    }

    if (messageGroup == "setAndroidOrientation") {
        auto o = messageData.find("orientation");
        if (o == messageData.end()) return;
        // An unreadable orientation ends the message here. A readable one goes on to the handlers
        // as well, even an id such as 7 that ForceChangeOrientation ignores.
        auto id = integerOfTextForm(*o);
        if (!id) return;
        ForceChangeOrientation(*id);
    }
    OnServerMessageAvailable(messageGroup, *whole, messageType, messageData);
}

void GameManager::OnServerMessageAvailable(const std::string &messageGroup, const OrderedJson &totalData,
                                           const std::string &messageType, const OrderedJson &messageData) {
    // The special treatment applies on the splash scene only; in other scenes the same messages go
    // straight to the handlers.
    if (messageGroup == "message" && engine::SceneManager::activeSceneName() == "0SplashScreen") {
        if (messageType == "BetLimitResponse") {
            // Copied, since messageData is a part of the tree that dispatch holds only for this
            // message.
            betLimitData = std::make_shared<const OrderedJson>(messageData);
        } else if (messageType == "error") {
            // An error without "data" stops here and reaches no handler.
            if (!SetErrorResponseInfo(totalData, messageData)) return;
        }
    }
    // One failing handler keeps the message from none of the others.
    OnServerMessageReceived.raiseGuarded(
        [&messageGroup](auto &&call) {
            // The second catch takes what does not derive from std::exception, which
            // messageFromNative would let through.
            try {
                call();
            } catch (const std::exception &e) {
                Debug::LogErrorOnProd("OnServerMessageReceived: a handler of '" + messageGroup +
                                      "' failed: " + e.what());
            } catch (...) {
                Debug::LogErrorOnProd("OnServerMessageReceived: a handler of '" + messageGroup + "' failed");
            }
        },
        messageGroup, totalData, messageType, messageData);
}

// Returns false, with nothing shown, when "args" has no "data" key. Otherwise the actions are
// added first, so that the lobby hook receives a complete record.
bool GameManager::SetErrorResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData) {
    ErrorResponseInfo info = PlainRecord::from<ErrorResponseInfo>(totalData);
    if (!messageData.is_object() || !messageData.contains("data")) return false;
    SetAdditionalErrorResponseInfos(info, messageData);
    if (hooks().showLobbyError) hooks().showLobbyError(info);
    return true;
}

void GameManager::SetAdditionalErrorResponseInfos(ErrorResponseInfo &info, const OrderedJson &messageData) {
    if (messageData.empty()) return;
    auto data = messageData.find("data");
    // Data that is empty or not an object only means that no actions are added; the caller still
    // shows the error.
    if (data == messageData.end() || !data->is_object() || data->empty()) return;
    if (auto actions = data->find("actions"); actions != data->end()) info.AddActions(*actions);
}

// ---- Outbound -----------------------------------------------------------------------------------

void GameManager::send(const OrderedJson &message) { BridgeManager::SendMessageToIOS(dumpCompact(message)); }

// Builds the form shared by the simple notices, for example
// {"type":"plexaOpen","args":{"gameName":"x","status":true}}.
void GameManager::sendStatus(std::string_view type) {
    OrderedJson args = OrderedJson::object();
    args["gameName"] = nameOrNull(gameName);
    args["status"] = true;
    OrderedJson m = OrderedJson::object();
    m["type"] = std::string(type);
    m["args"] = std::move(args);
    send(m);
}

// Passes the caller's text on unchanged, so it must already be a complete message.
void GameManager::SendMessageToHub(std::string_view jsonRequest) { BridgeManager::SendMessageToIOS(jsonRequest); }

void GameManager::SendGameState(std::string_view gameState) {
    OrderedJson args = OrderedJson::object();
    args["state"] = std::string(gameState);
    args["gameName"] = nameOrNull(gameName);
    OrderedJson m = OrderedJson::object();
    m["type"] = "GameState";
    m["args"] = std::move(args);
    send(m);
}

void GameManager::SendGameLoadingStatus(std::string_view loadingType) { sendStatus(loadingType); }

void GameManager::SendGameAvailabilityStatus(bool hasGame) {
    OrderedJson args = OrderedJson::object();
    args["gameName"] = nameOrNull(gameName);
    args["status"] = hasGame;
    OrderedJson m = OrderedJson::object();
    m["type"] = "gameAvailable";
    m["args"] = std::move(args);
    send(m);
}

// Takes the name from the request, because gameName may have been changed by a later message while
// the request waited.
void GameManager::SendGameAvailabilityStatus(const std::string &requestedGame, bool hasGame) {
    OrderedJson args = OrderedJson::object();
    args["gameName"] = requestedGame;
    args["status"] = hasGame;
    OrderedJson m = OrderedJson::object();
    m["type"] = "gameAvailable";
    m["args"] = std::move(args);
    send(m);
}

void GameManager::SendBundleLoadingStatus(std::string_view bundleType, std::int32_t percentVal) {
    OrderedJson args = OrderedJson::object();
    args["gameName"] = nameOrNull(gameName);
    // A negative percentage means none is known and leaves the key out; 0 is still sent.
    if (percentVal >= 0) args["percent"] = percentVal;
    OrderedJson m = OrderedJson::object();
    m["type"] = std::string(bundleType);
    m["args"] = std::move(args);
    send(m);
    if (hooks().setCrashMetadata) hooks().setCrashMetadata("Game Name:", gameName.value_or(""));
}

void GameManager::SendPlexaOpenStatus() { sendStatus("plexaOpen"); }
void GameManager::SendGameUnloadedStatus() { sendStatus("gameUnloaded"); }
void GameManager::SendPlexaCloseStatus() { sendStatus("plexaClose"); }
void GameManager::SendActiveGameStatus() { sendStatus("gameActive"); }
void GameManager::SendIdleGameStatus() { sendStatus("gameIdle"); }
void GameManager::SendRequestForDepositeUrl() { sendStatus("openDepositeUrl"); }
void GameManager::UpdateAppBalance() { sendStatus("updateAppBalance"); }
void GameManager::BalanceDetailReq() { sendStatus("BalanceDetailReq"); }
void GameManager::SendReloadGame() { sendStatus("reloadGame"); }
void GameManager::UnfinishedOkayButtonAction() { sendStatus("unfinishedOkayButtonAction"); }
void GameManager::SendUnfinishedGameStartStatus() { BridgeManager::SendMessageToIOS(R"({"type":"unFinishedGameStart"})"); }

// ---- Lifecycle ----------------------------------------------------------------------------------

void GameManager::awake() {
    // A later scene's copy of the persistent object brings a second one, which leaves everything to
    // the first.
    if (GameManager *first = instance(); first && first != this) {
        // start and update do nothing once this is set, and onDestroy compares references, so a
        // duplicate disturbs neither the instance nor the callback.
        duplicate_ = true;
        return;
    }
    g_instance = this;
    g_receiver = this;
    // The callback captures a reference that is checked on each call, not a bare this pointer.
    engine::Ref<GameManager> self(this);
    engine::Host::setInbound([self](std::string_view text) {
        if (GameManager *gm = self.get()) gm->messageFromNative(text);
    });
    engine::Screen::setFullScreen(false);
    InitLandscapeSupport();
}

void GameManager::start() {
    if (duplicate_) return;
    engine::Log::info("GameManager : Start : BUILD TYPE : RELEASE_BUILD...");
    Debug::LogOnProd("GameManager: Start : Checking LogOnProd Method...");
    GameLabelId = 1;
    // The scene list is filled before "initialised" goes out, because CheckGameAvailability
    // refuses any scene missing from it.
    InitBuildSettingsInfo();
    BridgeManager::SendMessageToIOS(R"({"type":"initialised"})");
}

void GameManager::update() {
    // Repeated on each update so that a change of the device's rotation lock takes effect while
    // the game runs.
    if (!duplicate_) InitLandscapeSupport();
}

void GameManager::onDestroy() {
    Debug::Log("GameManager : OnDestroy");
    // Only the owner takes the callback down; the end of a duplicate leaves the first object
    // receiving.
    if (g_receiver.get() == this) {
        engine::Host::setInbound(nullptr);
        g_receiver.reset();
    }
    if (g_instance.get() == this) g_instance.reset();
}

void GameManager::InitLandscapeSupport() {
    using engine::Screen;
    using engine::ScreenOrientation;
    // An orientation forced by the host stands until id 3 releases it; without this test the next
    // update would overwrite it.
    if (IsForceOrientation) return;
    bool on = AndroidRotationLockUtil::AllowAutorotation();
    if (on) {
        Screen::setOrientation(ScreenOrientation::AutoRotation);
    } else {
        ScreenOrientation current = Screen::orientation();
        // With rotation not allowed, the screen is pinned to the way it is held now, if that is
        // one of these two; another value is left as it is.
        if (current == ScreenOrientation::Portrait || current == ScreenOrientation::LandscapeLeft)
            Screen::setOrientation(current);
    }
    Screen::setAutorotateToPortrait(on);
    Screen::setAutorotateToPortraitUpsideDown(on);
    Screen::setAutorotateToLandscapeLeft(on);
    Screen::setAutorotateToLandscapeRight(on);
}

void GameManager::ForceChangeOrientation(std::int32_t orientationId) {
    using engine::Screen;
    using engine::ScreenOrientation;
    // 1 forces portrait and 2 landscape left, while 3 gives control back to InitLandscapeSupport,
    // which applies the rotation lock again on the next update. Other ids change nothing.
    switch (orientationId) {
    case 1:
        IsForceOrientation = true;
        Screen::setOrientation(ScreenOrientation::Portrait);
        break;
    case 2:
        IsForceOrientation = true;
        Screen::setOrientation(ScreenOrientation::LandscapeLeft);
        break;
    case 3:
        IsForceOrientation = false;
        Screen::setOrientation(ScreenOrientation::AutoRotation);
        break;
    default: break;
    }
}

void GameManager::setLocale(const std::string &locale) {
    sLocale = locale;
    // sLocale is already set at this point, so the choice is kept even when no language manager
    // exists yet.
    if (LanguageSelectManager *lm = LanguageSelectManager::Instance()) lm->ChangeLanguage(locale, true);
}

void GameManager::InitBuildSettingsInfo() {
    // Cleared first, so a second call does not list the scenes twice.
    availableSceneInBuild.clear();
    int n = engine::SceneManager::sceneCountInBuildSettings();
    for (int i = 0; i < n; ++i) availableSceneInBuild.push_back(engine::SceneManager::sceneNameByBuildIndex(i));
}

// Several game ids can share one scene: "zudyakragepa" loads "zudyakrage". An id not listed is
// taken as its own scene name.
std::string GameManager::GetSceneNameToLoad(const std::string &id) {
    if (id == "zudmhvelvetblackjack" || id == "zudvelvetblackjackprosp" || id == "zudmhvelvetblackjackes")
        return "zudvelvetblackjack";
    if (id == "zudyakragepa") return "zudyakrage";
    if (id == "zudqrvcrownmintspa") return "zudqrvcrownmints";
    if (id == "zudhalvenorcoinwhirlpa") return "zudhalvenorcoinwhirl";
    if (id == "zudamericanroulettepa") return "zudamericanroulette";
    if (id == "zudminislidereuroroulette") return "zudslidereuroroulette";
    if (id == "zudamberjetroulette") return "zudeuroroulettepro";
    return id;
}

// Tests only that both texts are non-empty; their form is not looked at.
bool GameManager::IsValidateUrl(const std::string &urlPath, const std::string &versionId) {
    return !urlPath.empty() && !versionId.empty();
}

void GameManager::cancelPendingAvailability() {
    // Its scene, if it has not loaded yet, is not loaded; then it is answered (which may start the
    // next queued request's scene load).
    bool sceneWaits = pendingAvailability_->sceneGeneration == engine::SceneManager::generation() &&
                      engine::SceneManager::isLoadPending();
    // A request that never recorded a scene generation compares unequal, so it cancels no load.
    if (sceneWaits) engine::SceneManager::cancelPendingLoad();
    AnswerGameAvailability(pendingAvailability_->id, false);
}

void GameManager::runQueuedAvailability() {
    // Answering a request calls this method again from within CheckGameAvailability. Returning
    // here turns that recursion into further rounds of the outer loop.
    if (runningQueue_) return;   // the loop below takes the next one
    runningQueue_ = true;
    // Resets the flag on an exception too; left set, it would keep the queue from ever running
    // again.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{runningQueue_};
    // Requests refused at once are worked off in a row. The loop stops at the first one that waits
    // for its scene, and that one's answer starts it again.
    while (!pendingAvailability_ && !queuedAvailability_.empty()) {
        auto next = std::move(queuedAvailability_.front());
        // Removed before the call, which may itself change the queue.
        queuedAvailability_.pop_front();
        CheckGameAvailability(next.gameName, next.baseUrl, next.brandId);
    }
}

void GameManager::CheckGameAvailability(const std::string &gameId, const std::string &baseUrl,
                                        const std::string &brandId) {
    if (pendingAvailability_ && availabilityOverlap == AvailabilityOverlap::Wait) {
        queuedAvailability_.push_back({gameId, baseUrl, brandId});
        // Past the limit the request in progress is answered false, which lets the queue move on;
        // the newly queued one keeps its place.
        if (queuedAvailability_.size() > kMaxQueuedAvailability) cancelPendingAvailability();
        return;
    }
    auto &h = hooks();
    if (h.stopAllPausableSounds) h.stopAllPausableSounds();
    if (h.stopMusic) h.stopMusic();
    ResetBonusSpinFeature(false);

    // The newer request wins: the one still waiting is answered now.
    if (pendingAvailability_) cancelPendingAvailability();
    // Withdraws the earlier permission, so a loadGame is refused until this request is answered
    // with true.
    availableGame_.reset();
    pendingAvailability_ = AvailabilityRequest{++lastAvailabilityId_, gameId, std::nullopt};
    // Keeps this request's number, so that the answer at the end is dropped if another request has
    // taken the waiting place by then.
    const std::uint64_t request = lastAvailabilityId_;

    _sceneNameToLoad = GetSceneNameToLoad(gameId);
    _bSceneAvailable = std::find(availableSceneInBuild.begin(), availableSceneInBuild.end(), *_sceneNameToLoad) !=
                       availableSceneInBuild.end();
    // Looks up the original id, while the scene above is looked up by its mapped name; both must
    // be known.
    _bGameAvailable = std::find(availableGames.begin(), availableGames.end(), gameId) != availableGames.end();
    if (_bSceneAvailable && _bGameAvailable) {
        if (h.setCloudFrontBaseUrl) h.setCloudFrontBaseUrl(baseUrl);
        // Brand "AB" and bundle key "Game1" give "ab/game1". The lambda takes unsigned char
        // because tolower is undefined for negative values.
        std::string key = brandId + "/" + (h.getBundleKey ? h.getBundleKey(gameId) : std::string());
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (h.onCloudFrontResponse) h.onCloudFrontResponse(key);
        bool local = h.isLocalBundle && h.isLocalBundle();
        // Read only after the base URL and key hooks have run, so these values can reflect them.
        std::string url = h.cloudFrontBundleUrl ? h.cloudFrontBundleUrl() : std::string();
        std::string version = h.cloudFrontVersionId ? h.cloudFrontVersionId() : std::string();
        // A local bundle needs neither URL nor version. If loadScene refuses, control falls
        // through to the negative answer.
        if ((local || IsValidateUrl(url, version)) && engine::SceneManager::loadScene(*_sceneNameToLoad)) {
            // No answer is sent yet: the request keeps waiting until AnswerGameAvailability is
            // called with its number.
            pendingAvailability_->sceneGeneration = engine::SceneManager::generation();
            return;
        }
    }
    AnswerGameAvailability(request, false);
}

// The one place where a request ends. The number must match the waiting request, so a late or
// repeated answer sends nothing.
void GameManager::AnswerGameAvailability(std::uint64_t request, bool available) {
    if (!pendingAvailability_ || pendingAvailability_->id != request) {
        Debug::LogWarningOnProd("GameManager: an availability answer for a request that no longer waits; dropped");
        return;
    }
    std::string game = std::move(pendingAvailability_->gameName);
    // Freed before sending and before the queue runs, since runQueuedAvailability starts nothing
    // while a request is waiting.
    pendingAvailability_.reset();
    // Set before the message goes out, so a loadGame sent in reply already finds the game
    // permitted.
    if (available) availableGame_ = game;
    SendGameAvailabilityStatus(game, available);
    runQueuedAvailability();
}

void GameManager::StartGame(const std::shared_ptr<const OrderedJson> &totalData) {
    // A template that asks for a load while it is being built doesn't get one.
    if (startingGame_) {
        Debug::LogWarningOnProd("GameManager: loadGame while the game is being instantiated; dropped");
        return;
    }
    // Both notices go out before the checks below, so the host gets them even when nothing is
    // built.
    SendPlexaOpenStatus();
    SendGameLoadingStatus("gameLoading");
    IsLossLimitBreached = false;
    GameInfo info = PlainRecord::from<GameInfo>(*totalData);
    gameLoadData = totalData;
    GameBrandId = info.args.brandID;
    GameState = info.args.state_name;
    if (!hooks().loadGamePrefab) return;
    // With the bonus feature active, a resume hook that returns true, or none at all, ends the
    // start here; false falls through to a fresh build.
    if (IsBonusSpinFeatureActive && (!hooks().resumeGamePrefab || hooks().resumeGamePrefab())) return;
    // Only the game whose bundle was reported available is built.
    if (!availableGame_ || (info.args.gameName && *info.args.gameName != *availableGame_)) {
        Debug::LogWarningOnProd("GameManager: loadGame for '" + info.args.gameName.value_or("") +
                                "', which was not reported available; nothing is instantiated");
        return;
    }
    startingGame_ = true;
    // Clears the flag even if the prefab hook throws; otherwise every later loadGame would be
    // dropped.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{startingGame_};
    hooks().loadGamePrefab();
}

namespace {
// Music off, every animation completed and gone, unreferenced assets released.
void leaveGame() {
    auto &h = GameManager::hooks();
    if (h.stopMusic) h.stopMusic();
    auto &tweens = engine::Engine::get().service<engine::TweenManager>();
    // Animations are brought to their end state first, then removed, and only after that are
    // unused assets released.
    tweens.killAll(true);
    tweens.clear();
    if (auto *resources = engine::Engine::get().findService<engine::Resources>()) resources->releaseUnused();
    if (h.releaseUnusedAssets) h.releaseUnusedAssets();
}
} // namespace

void GameManager::UnloadGame() {
    // Raised first, so listeners run while animations and assets still exist. The status goes out
    // last, once the cleanup is done.
    OnGameLeft.raise();
    leaveGame();
    SendGameUnloadedStatus();
}

// Same steps as UnloadGame; only the closing notice differs.
void GameManager::ClosePlexa() {
    OnGameLeft.raise();
    leaveGame();
    SendPlexaCloseStatus();
}

void GameManager::ResetBonusSpinFeature(bool bBonusSpinFeatureEnable) {
    IsBonusSpinFeatureActive = bBonusSpinFeatureEnable;
    // Empties the tree in place, so others sharing the pointer see it empty too.
    bonusFreeSpinsData->clear();
}

// Counts as on when nothing is stored; any stored value other than 1 is off.
bool GameManager::IsSoundEffectsEnabled() { return engine::Engine::get().settings().getInt("SOUND_EFFECTS", 1) == 1; }

void GameManager::setIsSoundEffectsEnabled(bool on) { engine::Engine::get().settings().setInt("SOUND_EFFECTS", on ? 1 : 0); }

ENGINE_REGISTER_COMPONENT(GameManager, "GameManager") {
    t.builtInOnly();
    // Reading shows a missing name as empty text, but writing always stores a value, so after
    // writing "" the messages carry an empty name instead of null.
    t.property<std::string>(
        "gameName", [](const GameManager &g) { return g.gameName.value_or(""); },
        [](GameManager &g, const std::string &v) { g.gameName = v; });
    t.field("GameLabelId", &GameManager::GameLabelId);
    t.field("IsSliderGameOpen", &GameManager::IsSliderGameOpen);
    t.field("IsLossLimitBreached", &GameManager::IsLossLimitBreached);
    t.field("IsBonusSpinFeatureActive", &GameManager::IsBonusSpinFeatureActive);
    t.field("availableGames", &GameManager::availableGames);
}
