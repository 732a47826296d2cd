/*
 * Turns the server's JSON messages into typed records and the game's actions into requests, and
 * keeps the latest records for the rest of the slot code. A message passes a group and game-left
 * check, then the flags that pair replies with requests, then the reader for its type, which
 * stores the data and notifies Response. Spins also arm a time-out, which their reply or an error
 * ends. Reel sets have to arrive before the first spin reply, because stops are checked against
 * their strips before the reply is stored.
 */
#include "slots/Information.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "services/BuiltInText.h"
#include "services/Debug.h"
#include "slots/Response.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

namespace {
engine::Ref<Information> g_instance;
constexpr const char *kTimeOutCall = "OnResponseNotAvailable";

// The lambda takes an unsigned char because tolower is undefined for negative values other than
// EOF.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Null stands for a missing key and for a value of another kind, so callers need one test. The
// pointer leads into j and is good only as long as j is.
const OrderedJson *objectAt(const OrderedJson &j, const char *key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? &*it : nullptr;
}

// The payload's "data" when it is a non-empty object.
const OrderedJson *payloadData(const OrderedJson &messageData) {
    const OrderedJson *d = objectAt(messageData, "data");
    return d && !d->empty() ? d : nullptr;
}

// Nullopt means that the key is absent. A key that is present gives a record, which starts from
// T's defaults before it is read.
template <class T> std::optional<T> section(const OrderedJson &data, const char *key) {
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    T t;
    PlainRecord::read(*it, t);
    return t;
}
} // namespace

Information *Information::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<Information>();
    return g_instance.get();
}

void Information::awake() {
    // Set at once, so that code reached from this awake finds the instance without a search.
    g_instance = this;
    // The flag is read without an instance, so a value left by an earlier game must be cleared
    // here.
    sGameLeft = false;
    leftSubscription_ = engine::Subscription(GameManager::OnGameLeft, [this] {
        // Raised before the object is switched off, so that whatever the deactivation sets off
        // already sees the game as left.
        sGameLeft = true;
        EndResponseTimeOut();
        spinResponseExpected_ = false;
        // Stops every routine, delayed call and handler of the game until its template is replaced.
        gameObject()->setActive(false);
    });
    _IsResponseNotAvailable = false;
    gameManager = GameManager::instance();
    auto *globals = SlotGlobals::Instance();
    std::string id = gameManager ? gameManager->gameName.value_or("") : std::string();
    // The id is published before the load data is read and before Response is told, so that their
    // code can already use it.
    if (globals) globals->nameOfGame = id;
    InitVariables(id);
    if (gameManager && gameManager->gameLoadData) SetGameInfo(*gameManager->gameLoadData);
    hasUnfinishedGame = IsUnfinishedGameSetup = gameInfo.args.hasUnfinishedGame;
    if (auto *r = Response::Instance()) r->OnGameInfoAvailable();
    // An unfinished game comes first: the offered bonus spins are read and announced only when
    // there is none.
    if (!hasUnfinishedGame && gameManager && gameManager->bonusFreeSpinsData && !gameManager->bonusFreeSpinsData->empty()) {
        SetBonusFreeSpinResponseInfo(*gameManager->bonusFreeSpinsData);
        if (auto *r = Response::Instance()) r->OnBonusFreeSpinResponseInfoAvailable();
    }
}

void Information::onEnable() {
    // A template left during a bonus round and brought back by the next load message.
    if (sGameLeft && started()) Resume();
    // Enabling twice must not subscribe twice, or each message would be handled two times.
    if (subscribed_) return;
    subscription_ = GameManager::OnServerMessageReceived.subscribe(
        [this](const std::string &g, const OrderedJson &t, const std::string &mt, const OrderedJson &md) {
            OnServerMessageReceived(g, t, mt, md);
        });
    subscribed_ = true;
}

// Does again the part of the set-up that depends on the new load data. The flag is cleared first,
// since requests made from the calls below would be dropped while it is up.
void Information::Resume() {
    sGameLeft = false;
    if (gameManager && gameManager->gameLoadData) SetGameInfo(*gameManager->gameLoadData);
    if (auto *r = Response::Instance()) r->OnGameInfoAvailable();
    if (gameManager) gameManager->SendGameLoadingStatus("gameLoaded");
    // The UI is set up again only if reel sets are at hand from before.
    if (HasReelSets())
        if (auto *ui = SlotGameUI::Instance()) ui->SetUI();
}

void Information::onDisable() {
    if (!subscribed_) return;
    GameManager::OnServerMessageReceived.unsubscribe(subscription_);
    subscribed_ = false;
}

void Information::start() {
    if (gameManager) gameManager->SendGameLoadingStatus("gameLoaded");
    auto *globals = SlotGlobals::Instance();
    // With this switch on, the file name gets the state's name: "choices" and "mi" would give
    // "choices_mi".
    if (globals && globals->AutoSpinResponseWithStates) jsonSlotGameData += "_" + gameInfo.args.state_name;
    std::string name = (globals ? globals->nameOfGame : std::string()) + "/JSONs/" + jsonSlotGameData;
    auto text = loadBuiltInText(name);
    // A missing resource is logged and the auto-spin choices keep the values they had.
    if (!text) {
        Debug::LogWarningOnProd("Exception : no resource " + name);
        return;
    }
    SetAutoSliderParamsInfo(*text);
}

void Information::SetAutoSliderParamsInfo(const std::string &data) {
    // Parsing with exceptions off gives a discarded value for broken text, which is no object
    // either, so the check below covers both syntax errors and wrong shapes.
    auto j = OrderedJson::parse(data, nullptr, false);
    if (!j.is_object()) {
        Debug::LogWarningOnProd("Exception : the auto-spin choices are not a JSON object");
        return;
    }
    SlotGameDataParams = PlainRecord::from<SlotGameData>(j);
}

// The first scene takes its id from the host's state, compared in lower case: "MI" gives 1, "wv"
// gives 2, and anything else or no state gives 0. The other listed scenes have fixed ids. A scene
// that is not listed leaves CurrentGameId unchanged.
void Information::InitVariables(const std::string &sceneName) {
    if (sceneName == "zudyakragepa") {
        std::string state = lower(gameManager && gameManager->GameState ? *gameManager->GameState : std::string());
        CurrentGameId = state == "mi" ? 1 : state == "wv" ? 2 : 0;
    } else if (sceneName == "zudhalvenorcoinwhirlpa" || sceneName == "zudqrvcrownmintspa") {
        CurrentGameId = 0;
    } else if (sceneName == "zudyakrage") {
        CurrentGameId = 3;
    } else if (sceneName == "zudhalvenorcoinwhirl" || sceneName == "zudqrvcrownmints") {
        CurrentGameId = 1;
    }
}

void Information::SetGameInfo(const OrderedJson &gameLoadData) { gameInfo = PlainRecord::from<::GameInfo>(gameLoadData); }

void Information::SetBonusFreeSpinResponseInfo(const OrderedJson &totalData) {
    bonusFreeSpinResponseInfo = PlainRecord::from<BonusFreeSpinResponseInfo>(totalData);
}

// ---- Requests -----------------------------------------------------------------------------------

void Information::SendRequestInfo(const std::string &requestJSON) {
    if (sGameLeft) return;
    if (gameManager) gameManager->SendMessageToHub(requestJSON);
}

void Information::ArmResponseTimeOut() {
    _IsResponseNotAvailable = true;
    // A negative time from the server counts as 0: -5 lets the time-out run without a delay.
    float seconds = static_cast<float>(std::max<std::int32_t>(0, gameInfo.args.defaultErrorResponseTime));
    invoke(kTimeOutCall, seconds, [this] { OnResponseNotAvailable(); });
}

// Flag and delayed call go together. The flag also tells OnServerMessageReceived that a spin
// waits, so cancelling the call alone would leave other replies unable to end the wait.
void Information::EndResponseTimeOut() {
    _IsResponseNotAvailable = false;
    cancelInvoke(kTimeOutCall);
}

void Information::SendSpinRequest() {
    // A time-out still pending from an earlier spin would otherwise strike during the wait for
    // this one.
    if (_IsResponseNotAvailable) cancelInvoke(kTimeOutCall);
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    // In a bonus free spin the total bet is sent as the bet per line, and the shared value is
    // changed with it.
    if (g->IsDoingBonusFreeSpin) g->betPerLineAmount = g->GetTotalBetAmount();
    SpinRequestInfo r;
    r.args.data.betPerLine = g->betPerLineAmount;
    r.args.data.noOfLines = g->noOfLines;
    r.args.data.extendedAttributes.GM = g->IsGambleFeatureAvaliable ? "True" : "False";
    r.args.data.isAutoSpin = g->IsAutoSpinning;
    // Without this flag the receiving side would drop the spin's reply as one that nobody asked
    // for.
    spinResponseExpected_ = true;
    SendRequestInfo(PlainRecord::write(r).dump());
    ArmResponseTimeOut();
}

// The unnamed second argument has no part in the request. Only item 0 during free spins counts as
// a spin; other items are sent without the flag and the time-out.
void Information::SendFreeSpinOrFeatureRequest(std::int32_t itemNo, Casino::Slots::FeatureRequest) {
    FreeSpinRequestInfo r;
    r.args.data.itemNo = itemNo;
    auto *g = SlotGlobals::Instance();
    // A free spin is answered by a spin reply and guarded like a paid one.
    bool freeSpin = itemNo == 0 && g && g->IsDoingFreeSpin;
    if (freeSpin) {
        if (_IsResponseNotAvailable) cancelInvoke(kTimeOutCall);
        spinResponseExpected_ = true;
    }
    SendRequestInfo(PlainRecord::write(r).dump());
    if (freeSpin) ArmResponseTimeOut();
}

// Both switching on and switching off go through here, with the limits taken from the globals each
// time. The any-win, jackpot and balance conditions are fixed values.
void Information::SendAutoSpinRequest(bool enable) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    AutoSpinRequestInfo r;
    auto &d = r.args.data;
    d.enableAutoPlay = enable;
    d.noOfGames = g->maxAutoSpinCount;
    d.winTarget = g->autoSpinWinTarget;
    d.playTillAnyWin = false;
    d.playTillFeature = g->IsAutoSpinTillFeatureTrigger;
    d.maxBalanceTarget = -1;
    d.minBalanceTarget = -1;
    d.LossLimit = g->autoSpinLossLimit;
    d.playTillJackpot = false;
    d.betPerLine = g->betPerLineAmount;
    d.noOfLines = g->noOfLines;
    SendRequestInfo(PlainRecord::write(r).dump());
    // The request above is dropped once the game was left, so the host is not told of a start
    // either.
    if (gameManager && !sGameLeft) gameManager->SendGameState(toString(SliderStates::GameStart));
}

// Null means that there are no globals or that the chosen index is out of range: with two offers,
// 0 and 1 are good. The pointer leads into the stored list and must not be kept across a new bonus
// reply.
const bonusSpins *Information::GetCurrentBonusSpins() const {
    auto *g = SlotGlobals::Instance();
    const auto &offers = bonusFreeSpinResponseInfo.args.data.bonusSpins;
    if (!g || g->BonusFreeSpinId < 0 || static_cast<std::size_t>(g->BonusFreeSpinId) >= offers.size()) return nullptr;
    return &offers[static_cast<std::size_t>(g->BonusFreeSpinId)];
}

void Information::SendBonusFreeSpinsRequest() {
    // Runs before the offer is looked up, so the host's bonus feature is reset even when no
    // request follows.
    if (gameManager) gameManager->ResetBonusSpinFeature(true);
    const bonusSpins *offer = GetCurrentBonusSpins();
    if (!offer) {
        Debug::LogWarningOnProd("Slots: no bonus offer at the chosen index; BonusSpinInfo not sent");
        return;
    }
    BonusFreeSpinRequestInfo r;
    auto &d = r.args.data;
    // The offer's own values are sent back, so the request describes the same offer that was
    // received.
    d.userBonusSpinId = offer->userBonusSpinId;
    d.totalSpins = offer->totalSpins;
    d.availableSpins = offer->availableSpins;
    d.betPerLine.amount = offer->betPerLine.amount;
    d.betPerLine.currencyCode = offer->betPerLine.currencyCode;
    d.accountCurrency = offer->accountCurrency;
    d.expiryDate = offer->expiryDate;
    d.bonusSpinName = offer->bonusSpinName;
    d.totalWin = static_cast<double>(offer->totalWin);
    d.extendedAttributes.isWinSpin = offer->extendedAttributes.isWinSpin;
    SendRequestInfo(PlainRecord::write(r).dump());
}

void Information::SendCardGambleRequest() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    // The card and ladder requests share their layout. They differ in the third value, 1 here and
    // 3 for the ladder, and in the last one, where the ladder sends false instead of the auto-spin
    // flag.
    SendGambleRequest({g->selectedCard, g->winAmount, 1, g->collectType, g->gambleRound, g->IsAutoSpinning});
}

void Information::SendLadderGambleRequest() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    SendGambleRequest({g->selectedCard, g->winAmount, 3, g->collectType, g->gambleRound, false});
}

// True means that the request was passed on and that the caller may wait for a reply. On false the
// waiting flag is as it was before the call.
bool Information::SendGambleRequest(const GambleRequestInfoData &data) {
    if (sGameLeft) return false;
    // Each reply is read against the one handler waiting for it: a second request would take the
    // first one's reply.
    if (gambleResponseExpected_) {
        Debug::LogWarningOnProd("Slots: a GambleRequest is already waiting for its reply; another is not sent");
        return false;
    }
    GambleRequestInfo r;
    r.args.data = data;
    gambleResponseExpected_ = true;
    SendRequestInfo(PlainRecord::write(r).dump());
    return true;
}

void Information::SendUnloadGameRequest() {
    if (gameManager) gameManager->UnloadGame();
}

void Information::SendUnfinishedGameStartRequest() {
    if (sGameLeft) return;
    // An unfinished game can come back as a spin reply or as a gamble reply. Both flags go up
    // here, and whichever reply comes first lowers both.
    spinResponseExpected_ = true;
    unfinishedReplyExpected_ = true;
    if (gameManager) gameManager->SendUnfinishedGameStartStatus();
}

void Information::ClearFreeSpinCounter() { _iFreeSpinCounter = _iPickaFeatureRounds = 0; }

// ---- Replies ------------------------------------------------------------------------------------

void Information::OnServerMessageReceived(const std::string &messageGroup, const OrderedJson &totalData,
                                          const std::string &messageType, const OrderedJson &messageData) {
    if (messageGroup != Message || sGameLeft) return;
    // While a spin waits, only its own reply or an error ends the wait; replies to other requests
    // must not leave the reels turning unguarded.
    bool endsWait = _IsResponseNotAvailable ? (messageType == NewGameResponse || messageType == Error)
                                            : (messageType == NewGameResponse || messageType == AutoPlayAllowed ||
                                               messageType == Error || messageType == FeatureTypeResponse);
    // The flags are settled before a reader runs, because the readers call into the game, and that
    // code may send the next request. What a reader needs to know of the old flags is kept in
    // these two locals.
    bool answersSpin = false;
    bool resumedGamble = false;
    if (messageType == NewGameResponse) {
        // The return comes before the time-out is ended, so a stray reply does not disturb a
        // running wait.
        if (!spinResponseExpected_) {
            Debug::LogWarningOnProd("Slots: a NewGameResponse that no request asked for is dropped");
            return;
        }
        spinResponseExpected_ = false;
        unfinishedReplyExpected_ = false;
    } else if (messageType == GambleResponse) {
        if (!gambleResponseExpected_ && !unfinishedReplyExpected_) {
            Debug::LogWarningOnProd("Slots: a GambleResponse that no request asked for is dropped");
            return;
        }
        gambleResponseExpected_ = false;
        // Kept before the flags are cleared, since the gamble reader treats a resumed game
        // differently.
        resumedGamble = unfinishedReplyExpected_;
        if (unfinishedReplyExpected_) spinResponseExpected_ = unfinishedReplyExpected_ = false;
    } else if (messageType == Error) {
        // Tells the UI whether the error came in place of a spin's reply.
        answersSpin = spinResponseExpected_;
        spinResponseExpected_ = false;
    }
    if (endsWait) EndResponseTimeOut();

    auto *router = Response::Instance();
    if (messageType == ReelSet) {
        SetReelSetInfo(totalData);
    } else if (messageType == NewGameResponse) {
        SetSpinResponseInfo(totalData, messageData);
    } else if (messageType == AutoPlayAllowed) {
        SetAutoSpinResponseInfo(totalData);
    } else if (messageType == Jackpot) {
        auto *g = SlotGlobals::Instance();
        // A second jackpot message during a running jackpot is dropped, so the data on show is not
        // replaced.
        if (g && g->IsDoingJackpot) return;
        SetJackpotInfo(totalData);
    } else if (messageType == Error) {
        SetErrorResponseInfo(totalData, messageData);
        // Set before the router is called, so that the error's handler can read it.
        if (auto *ui = SlotGameUI::Instance()) ui->errorAnswersSpin = answersSpin;
        if (router) router->OnErrorResponseInfoAvailable();
    } else if (messageType == FeatureTypeResponse) {
        SetFeatureTypeResponse(messageData);
    } else if (messageType == GambleResponse) {
        SetGambleResponseInfo(totalData, messageData, resumedGamble);
    }
    // Every other type: no action.
}

// The reply is read into a local and checked there, and it is moved into place only when it all
// fits. A refused one leaves the earlier reel sets in use.
void Information::SetReelSetInfo(const OrderedJson &totalData) {
    Casino::Slots::ReelSetInfo incoming = PlainRecord::from<Casino::Slots::ReelSetInfo>(totalData);
    auto *g = SlotGlobals::Instance();
    auto *machine = SlotMachineManagerUI::Instance();
    // Without globals this is 0 and no strip is checked. Without a machine the symbol count is 0,
    // and each id on a checked strip counts as unknown.
    std::size_t reels = g ? static_cast<std::size_t>(std::max(0, g->NumberOfReels)) : 0;
    std::size_t symbols = machine ? machine->symbolInfo.size() : 0;
    std::string why;
    bool hasBase = false;
    for (std::size_t i = 0; i < incoming.args.data.reelsData.size() && why.empty(); ++i) {
        const auto &set = incoming.args.data.reelsData[i];
        // Sets for other purposes are not checked here and get no entry in the lookup below.
        if (set.reelSetIdentifier != SlotConstants::BASE_GAME && set.reelSetIdentifier != SlotConstants::FREE_GAME)
            continue;
        if (set.reelSetIdentifier == SlotConstants::BASE_GAME) hasBase = true;
        if (set.reelSet.size() < reels) why = "a reel set has fewer strips than the machine has reels";
        for (std::size_t r = 0; r < reels && why.empty(); ++r) {
            if (set.reelSet[r].reel.empty()) why = "a reel set has an empty strip";
            // Ids index the machine's symbols: with 12 symbols, 0 to 11 are good.
            for (auto id : set.reelSet[r].reel)
                if (id < 0 || static_cast<std::size_t>(id) >= symbols) why = "a strip names an unknown symbol";
        }
    }
    if (why.empty() && !hasBase) why = "there is no base-game (MG) reel set";
    if (!why.empty()) {
        Debug::LogErrorOnProd("Slots: reelset dropped: " + why);
        // With an earlier set the game can go on, so the player is told only when there is none.
        if (!HasReelSets())
            if (auto *ui = SlotGameUI::Instance()) ui->OnResponseNotAvailable();
        return;
    }
    reelSetInfo = std::move(incoming);
    // Rebuilt from each reply, so that identities never pair with another reply's strips.
    dict_ReelData_.clear();
    const auto &sets = reelSetInfo.args.data.reelsData;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i].reelSetIdentifier != SlotConstants::BASE_GAME && sets[i].reelSetIdentifier != SlotConstants::FREE_GAME)
            continue;
        // The key is the place in the full list, skipped sets included. If the second of three is
        // skipped, the keys are 0 and 2, and both index reelsData directly.
        dict_ReelData_.emplace_back(static_cast<std::int32_t>(i), ReelDataInfo{sets[i].reelSetNo, sets[i].reelSetIdentifier});
    }
    if (auto *r = Response::Instance()) r->OnReelSetInfoAvailable();
}

// Number and identifier must both match, as the base and free games may use the same numbers. An
// identity that is not found yields 0, the index of the first set.
std::int32_t Information::GetReelsDataKey(std::int32_t reelSetNo, const std::string &reelSetIdentifier) const {
    for (const auto &[key, entry] : dict_ReelData_)
        if (entry.reelSetNo == reelSetNo && entry.reelSetIdentifier == reelSetIdentifier) return key;
    return 0;
}

// Gives an empty text when the reply fits the machine, otherwise the first reason why it does not.
// Nothing is stored here, so callers can test a reply before they take it over. The result depends
// on the grid values in SlotGlobals at this moment, which a mode change rewrites.
std::string Information::SpinReplyMismatch(const SpinResponseInfoData &reply) const {
    auto *g = SlotGlobals::Instance();
    auto *machine = SlotMachineManagerUI::Instance();
    if (!g || !machine) return "the machine is missing";
    if (!HasReelSets()) return "no reel set has arrived";
    std::int32_t key = GetReelsDataKey(reply.ReelStopPositions.reelSetNo, reply.ReelStopPositions.reelSetIdentifier);
    const auto &sets = reelSetInfo.args.data.reelsData;
    if (key < 0 || static_cast<std::size_t>(key) >= sets.size()) return "the reel set is unknown";
    const auto &strips = sets[static_cast<std::size_t>(key)].reelSet;
    const auto &stops = reply.ReelStopPositions.reelStopPos;
    std::size_t reels = static_cast<std::size_t>(std::max(0, g->NumberOfReels));
    // The count must match exactly; a stop too many is refused like one too few.
    if (stops.size() != reels) return std::to_string(stops.size()) + " stops for " + std::to_string(reels) + " reels";
    for (std::size_t i = 0; i < reels; ++i)
        if (i >= strips.size() || stops[i] < 0 || static_cast<std::size_t>(stops[i]) >= strips[i].reel.size())
            return "stop " + std::to_string(stops[i]) + " is outside reel " + std::to_string(i) + "'s strip";
    std::size_t symbols = machine->symbolInfo.size();
    const auto &slots = reply.SlotView.slots;
    // A reply without a slot view passes. The resumed gamble relies on this, as it brings reel
    // stops alone to this check.
    if (!slots.empty()) {
        for (std::size_t i = 0; i < reels && i < machine->slotReels.size(); ++i) {
            auto *reel = machine->slotReels[i].get();
            if (!reel) continue;
            // Only the rows of the grid in use are read; an expanded grid's row waits for its mode.
            std::size_t used = std::min(reel->slotViewIds.size(), static_cast<std::size_t>(std::max(0, g->TopRowId + 1)));
            // There are two levels here: slotViewIds holds places in the slot view, and the view
            // holds symbol ids. This loop checks the places, the next one the ids. A TopRowId of 2
            // has the first three places of a reel checked.
            for (std::size_t k = 0; k < used; ++k)
                if (auto id = reel->slotViewIds[k]; id < 0 || static_cast<std::size_t>(id) >= slots.size())
                    return "the SlotView has " + std::to_string(slots.size()) + " cells, too few for the reels";
        }
        for (auto id : slots)
            if (id < 0 || static_cast<std::size_t>(id) >= symbols) return "symbol id " + std::to_string(id) + " is unknown";
    }
    // The larger of the two row counts sets the limit: five reels with 3 and 4 rows give 20 cells,
    // so positions 0 to 19 are good.
    std::int32_t cells = g->NumberOfReels * std::max(g->RowCountForTileMapping, g->NumberOfRows);
    for (const auto &line : reply.SlotGameResult.winningLines)
        for (auto p : line.winningCombination)
            if (p < 0 || p >= cells) return "grid position " + std::to_string(p) + " is outside the grid";
    return {};
}

// A reply that cannot be shown is presented to the UI as a missing one, with the exact reason in
// the log. The last accepted spin stays stored.
void Information::RefuseReply(const std::string &why) {
    Debug::LogErrorOnProd("Slots: NewGameResponse not presented: " + why);
    EndResponseTimeOut();
    if (auto *ui = SlotGameUI::Instance()) ui->OnResponseNotAvailable();
}

void Information::SetSpinResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData) {
    Casino::Slots::SpinResponseInfo incoming = PlainRecord::from<Casino::Slots::SpinResponseInfo>(totalData);
    // Checked before the host hears of a game in progress and before the stored spin is replaced.
    if (std::string why = SpinReplyMismatch(incoming.args.data); !why.empty()) return RefuseReply(why);
    if (gameManager) gameManager->SendGameState(toString(SliderStates::GameInProgress));
    spinResponseInfo = std::move(incoming);
    auto *g = SlotGlobals::Instance();
    const auto &stops = spinResponseInfo.args.data.ReelStopPositions;
    // The stops refer to one particular reel set, so its index has to change together with the
    // spin.
    if (g) g->reelSetIndexId = GetReelsDataKey(stops.reelSetNo, stops.reelSetIdentifier);
    const auto &numeric = spinResponseInfo.args.data.NumericArray;
    // For a free spin with sticky wilds and data in the first numeric array, the respin is
    // announced ahead of the spin itself.
    if (g && g->IsDoingFreeSpin && g->IsStickyWildFeatureAvaliable && !numeric.empty() && !numeric[0].data.empty())
        if (auto *r = Response::Instance()) r->OnRespinResponseInfoAvailable();
    SetAdditionalSpinResponseInfos(messageData);
    // UnfinishedGameInfo was set by the call above, which has then told the router already;
    // announcing the spin as well would start it twice.
    if (!UnfinishedGameInfo)
        if (auto *r = Response::Instance()) r->OnSpinResponseInfoAvailable();
}

void Information::SetAdditionalSpinResponseInfos(const OrderedJson &messageData) {
    const OrderedJson *data = payloadData(messageData);
    if (!data) return;
    auto *g = SlotGlobals::Instance();
    auto *router = Response::Instance();
    if (g && g->IsDoingFreeSpin)
        if (const OrderedJson *result = objectAt(*data, "SlotGameResult"))
            if (auto w = result->find("totalSlotWinAmount"); w != result->end()) {
                Money win = 0;
                // A free spin's win is added first, and a GameOver section then overrides the sum.
                // A balance of 100 with a win of 20 becomes 120, and a table balance of 125 makes
                // it 125. The other way round, the win would be counted on top of the final
                // balance.
                if (PlainRecord::detail::readInteger(*w, win)) g->balanceAmount += win;
            }
    // A section the payload lacks becomes nullopt, so the one from the spin before does not
    // linger.
    FeatureTrigger = section<Casino::Slots::FeatureTrigger>(*data, "FeatureTrigger");
    FeatureType = section<Casino::Slots::FeatureType>(*data, "FeatureType");
    GambleDetails = section<Casino::Slots::GambleDetails>(*data, "GambleDetails");
    JackpotWinnerInfo = LoadJackpotWinnerInfo(*data, "JPWinnerInfo");
    GameOver = section<Casino::Slots::GameOver>(*data, "GameOver");
    if (GameOver && g) {
        g->balanceAmount = GameOver->tableBalance;
        if (g->IsDoingFreeSpin && router) router->OnFreeSpinFinishedResponseInfoAvailable(GameOver->tableBalance);
    }
    if (auto a = data->find("AutoPlayAllowed"); a != data->end()) {
        // Emptied before it is read, so that fields missing from this reply do not keep old
        // values.
        autoSpinResponseInfo = {};
        PlainRecord::read(*a, autoSpinResponseInfo.args.data);
        if (router) router->OnAutoSpinResponseInfoAvailable();
    } else {
        // Cleared without a notice, since there is no auto-spin answer to announce.
        autoSpinResponseInfo = {};
    }
    BonusSpinDetailsInfo = section<BonusSpinDetails>(*data, "BonusSpinDetails");
    PickFeatureResult = section<Casino::Slots::PickFeatureResult>(*data, "PickFeatureResult");
    UnfinishedGameInfo = section<Casino::Slots::UnfinishedGameInfo>(*data, "UnfSlotBetInfo");
    // True marks an unfinished game found in a spin reply; the gamble path passes false.
    if (UnfinishedGameInfo && router) router->OnUnfinishedGameInfoAvailable(true);
    // The router gets the whole message here, not just its data part.
    if (data->contains("PickResults") && router) router->PickFeatureUnfinished(messageData);
}

// Nullopt means that the key is absent, while a value that is no array gives an empty list;
// GambleReplyCopy::hasWinners treats both as no winners. Entries are read one by one, so a bad one
// costs just itself: three entries with a broken second give two winners.
std::optional<Casino::Slots::JackpotWinnerInfo> Information::LoadJackpotWinnerInfo(const OrderedJson &data,
                                                                                 const std::string &key) {
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    Casino::Slots::JackpotWinnerInfo info;
    if (!it->is_array()) return info;
    for (const auto &e : *it) {
        const OrderedJson *msg = objectAt(e, "message");
        const OrderedJson *amount = objectAt(e, "winAmount");
        auto text = [](const OrderedJson &o, const char *k, std::string &out) {
            auto f = o.find(k);
            if (f == o.end() || !f->is_string()) return false;
            out = f->get<std::string>();
            return true;
        };
        auto number = [](const OrderedJson &o, const char *k, auto &out) {
            auto f = o.find(k);
            return f != o.end() && PlainRecord::detail::readInteger(*f, out);
        };
        Casino::Slots::JPWinnerInfo w;
        // The chain stops at the first field that is missing or of the wrong type, and msg and
        // amount are tested before they are dereferenced.
        bool ok = msg && amount && text(e, "gameName", w.gameName) && number(e, "jackpotInstanceId", w.jackpotInstanceId) &&
                  number(e, "jackpotLevel", w.jackpotLevel) && number(*msg, "templateId", w.message.templateId) &&
                  number(*amount, "amount", w.winAmount.amount) && text(*amount, "currencyCode", w.winAmount.currencyCode);
        if (ok) {
            auto lp = msg->find("isLPElement");
            auto params = msg->find("params");
            ok = lp != msg->end() && lp->is_boolean() && params != msg->end() && params->is_array();
            if (ok) {
                w.message.isLPElement = lp->get<bool>();
                // A parameter that is not a string is skipped, and the entry is still kept.
                for (const auto &p : *params)
                    if (p.is_string()) w.message.parameters.push_back(p.get<std::string>());
            }
        }
        if (!ok) {
            Debug::LogWarningOnProd("Slots: a jackpot winner entry that does not fit is left out");
            continue;
        }
        info.JPWinnerInfo.push_back(std::move(w));
    }
    return info;
}

void Information::SetAutoSpinResponseInfo(const OrderedJson &totalData) {
    // Replaces the whole record, whereas the section inside a spin reply fills the data part of an
    // empty one.
    autoSpinResponseInfo = PlainRecord::from<Casino::Slots::AutoSpinResponseInfo>(totalData);
    if (auto *r = Response::Instance()) r->OnAutoSpinResponseInfoAvailable();
}

void Information::SetJackpotInfo(const OrderedJson &totalData) {
    jackpotInfo = PlainRecord::from<Casino::Slots::JackpotInfo>(totalData);
    if (auto *r = Response::Instance()) r->OnJackpotInfoAvailable();
}

void Information::SetErrorResponseInfo(const OrderedJson &totalData, const OrderedJson &messageData) {
    errorResponseInfo = PlainRecord::from<::ErrorResponseInfo>(totalData);
    // Extra details are read only from a payload with data; without it the error keeps its basic
    // fields.
    if (payloadData(messageData)) GameManager::SetAdditionalErrorResponseInfos(errorResponseInfo, messageData);
}

void Information::SetFeatureTypeResponse(const OrderedJson &messageData) {
    if (auto *r = Response::Instance()) r->OnFeatureTypeResponseInfoAvailable(messageData);
}

// The total data is not used: the fields come from the message data. The record is emptied first,
// so that nothing of the last round remains.
void Information::SetGambleResponseInfo(const OrderedJson &, const OrderedJson &messageData, bool resumed) {
    gambleResponseInfo = {};
    SetAdditionalGambleResponseInfos(messageData, resumed);
    // A resumed gamble has been announced by the call above, so the normal reply notice is left
    // out.
    if (UnfinishedGameInfo) return;
    if (auto *r = Response::Instance()) r->OnGambleResponseInfoAvailable();
}

void Information::SetAdditionalGambleResponseInfos(const OrderedJson &messageData, bool resumed) {
    auto &reply = gambleResponseInfo.args.data.GambleResponse;
    const OrderedJson *data = payloadData(messageData);
    // Without a payload there is nothing to show: the screens close as on a collect.
    if (!data) {
        reply.reset();
        JackpotWinnerInfo.reset();
        GameOver.reset();
        UnfinishedGameInfo.reset();
        return;
    }
    if (const OrderedJson *response = objectAt(*data, "GambleResponse")) {
        // The optional needs a value before it can be read into.
        reply = Casino::Slots::GambleResponse{};
        PlainRecord::read(*response, *reply);
        // The attributes get a reader of their own, because the ladder's values come as one
        // comma-separated text.
        if (objectAt(*response, "extendedAttributes"))
            reply->extendedAttributes = LoadGambleResponseInfoExtendedAttributes(*response, "extendedAttributes");
    } else {
        reply.reset();
    }
    JackpotWinnerInfo = LoadJackpotWinnerInfo(*data, "JPWinnerInfo");
    GameOver = section<Casino::Slots::GameOver>(*data, "GameOver");
    UnfinishedGameInfo = section<Casino::Slots::UnfinishedGameInfo>(*data, "UnfSlotBetInfo");
    if (!UnfinishedGameInfo) return;
    // Only the unfinished game's own reply resumes a gamble; mid-gamble it would open a second screen.
    if (!resumed) {
        Debug::LogWarningOnProd("Slots: an unfinished-game section in a gamble reply no resume asked for is ignored");
        // Has to be cleared, or SetGambleResponseInfo would return early and the waiting gamble
        // screen would not be told of its reply.
        UnfinishedGameInfo.reset();
        return;
    }
    if (auto stops = data->find("ReelStopPositions"); stops != data->end()) {
        // A temporary reply that carries nothing but stops, so the shared check tests the reel set
        // and the stops alone.
        SpinResponseInfoData at;
        PlainRecord::read(*stops, at.ReelStopPositions);
        if (std::string why = SpinReplyMismatch(at); !why.empty()) {
            // The stops already stored stay in use, and the resume below still goes ahead.
            Debug::LogErrorOnProd("Slots: the unfinished gamble's reel stops are not used: " + why);
        } else {
            spinResponseInfo.args.data.ReelStopPositions = at.ReelStopPositions;
            if (auto *g = SlotGlobals::Instance())
                g->reelSetIndexId = GetReelsDataKey(at.ReelStopPositions.reelSetNo,
                                                    at.ReelStopPositions.reelSetIdentifier);
        }
    }
    if (auto *r = Response::Instance()) r->OnUnfinishedGameInfoAvailable(false);
}

GambleResponseInfoExtendedAttributes Information::LoadGambleResponseInfoExtendedAttributes(const OrderedJson &responseData,
                                                                                           const std::string &key) {
    GambleResponseInfoExtendedAttributes a;
    const OrderedJson *attributes = objectAt(responseData, key.c_str());
    if (!attributes) return a;
    // A missing attribute keeps its default silently, and one that is not an integer is logged.
    // The boolean reader below ignores wrong types without a message.
    auto integer = [&](const char *k, auto &out) {
        if (auto f = attributes->find(k); f != attributes->end() && !PlainRecord::detail::readInteger(*f, out))
            Debug::LogWarningOnProd(std::string("Slots: gamble attribute ") + k + " is not an integer");
    };
    auto boolean = [&](const char *k, bool &out) {
        if (auto f = attributes->find(k); f != attributes->end() && f->is_boolean()) out = f->get<bool>();
    };
    integer("GambleIdentifier", a.GambleIdentifier);
    integer("CappedValue", a.CappedValue);
    integer("halfCollectedValue", a.halfCollectedValue);
    integer("win_Value", a.win_Value);
    integer("loss_Value", a.loss_Value);
    integer("collect_Value", a.collect_Value);
    boolean("isHalfCollectEnabled", a.isHalfCollectEnabled);
    boolean("isMystryEnabled", a.isMystryEnabled);
    if (auto f = attributes->find("Ladder_Values"); f != attributes->end() && f->is_string()) {
        const std::string &text = f->get_ref<const std::string &>();
        std::vector<Money> values;
        std::size_t at = 0;
        bool ok = !text.empty();
        // The bound includes the text's end, so a trailing comma yields an empty last piece and
        // the list fails. "10, 20,30" gives 10, 20 and 30. After the last piece the position is
        // one past the end, which stops the loop.
        while (ok && at <= text.size()) {
            std::size_t comma = std::min(text.find(',', at), text.size());
            std::string_view piece(text.data() + at, comma - at);
            while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
            while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
            Money v = 0;
            auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
            // The number must fill the whole piece, so "12a" fails, and so does a value too large
            // for Money.
            ok = !piece.empty() && ec == std::errc() && end == piece.data() + piece.size();
            values.push_back(v);
            at = comma + 1;
        }
        // A list with a piece that is not a whole number leaves the ladder without rungs.
        if (ok) a.Ladder_Values = std::move(values);
        else Debug::LogWarningOnProd("Slots: Ladder_Values is not a list of integers; no rungs are read");
    }
    return a;
}

void Information::OnResponseNotAvailable() {
    // Once the wait has ended, a call that still comes through does nothing.
    if (!_IsResponseNotAvailable) return;
    if (auto *r = Response::Instance()) r->OnResponseNotAvailable();
}

} // namespace Casino::Slots

using Casino::Slots::Information;
ENGINE_REGISTER_COMPONENT(Information, "Casino.Slots.Information") {
    t.field("jsonSlotGameData", &Information::jsonSlotGameData);
    t.field("JsonFilePath", &Information::JsonFilePath);
    t.field("FreeGameSpinData", &Information::FreeGameSpinData);
    t.field("PickaTileFeatureData", &Information::PickaTileFeatureData);
    t.field("TotalFreeSpinCount", &Information::TotalFreeSpinCount);
    t.field("PickaFeatureCount", &Information::PickaFeatureCount);
}
