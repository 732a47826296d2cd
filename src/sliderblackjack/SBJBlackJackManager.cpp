/*
 * Runs the blackjack table: it takes bets, sends deals and decisions to the hub, and plays the
 * replies back as timed steps on the table state. A deal debits the balance and sends the request;
 * the replies then bring cards, offers, options, the dealer's reveal and the result panel, from
 * which the next game starts. Replies that come too early are stored and applied once the cards
 * are out. Delayed steps that belong to one game capture game_ and do nothing once it has moved
 * on, so whatever discards a table must advance it. Money is counted in whole cents.
 */
#include "sliderblackjack/SBJBlackJackManager.h"

#include <algorithm>

#include "blackjack/records/BJHandResult.h"
#include "blackjack/records/BJMessageType.h"
#include "blackjack/records/BJOptionId.h"
#include "blackjack/records/BJReply.h"
#include "blackjack/records/SideBetData.h"
#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "host/GameManager.h"
#include "host/MoneyText.h"
#include "services/Debug.h"
#include "services/LanguageSelectManager.h"
#include "services/SoundManager.h"
#include "sliderblackjack/SBJCard.h"
#include "sliderblackjack/SBJRequests.h"
#include "sliderblackjack/SBJUIManager.h"

namespace {

// These ids serve twice: as the names of the buttons in shownButtons and, for hit, stand, double
// and split, as the option number sent to the hub.
constexpr std::int32_t kDeal = static_cast<std::int32_t>(BJOptionId::Deal);
constexpr std::int32_t kClear = static_cast<std::int32_t>(BJOptionId::ClearBets);
constexpr std::int32_t kHit = static_cast<std::int32_t>(BJOptionId::Hit);
constexpr std::int32_t kStand = static_cast<std::int32_t>(BJOptionId::Stand);
constexpr std::int32_t kDouble = static_cast<std::int32_t>(BJOptionId::Double);
constexpr std::int32_t kSplit = static_cast<std::int32_t>(BJOptionId::Split);
constexpr std::int32_t kUndo = static_cast<std::int32_t>(BJOptionId::Undo);
constexpr std::size_t kChipFaces = 6;

// How long Deal stays hidden after the first chip of a betting phase.
constexpr double kChipFlight = 0.35;
constexpr double kSplitRequestDelay = 0.4;
constexpr double kSoundOffDelay = 0.235;
constexpr double kChipJump = 0.5;         // side-bet, insurance and win chips
constexpr std::size_t kKeptEvents = 16;   // flights and banners no screen took

// Set by awake, looked up on demand by Instance, and reset by onDestroy only when it still points
// at the component being destroyed.
engine::Ref<SBJBlackJackManager> g_instance;

SBJHost &defaultHost() {
    // Built on first use and kept for the rest of the program, so the reference that a
    // default-constructed manager stores stays valid.
    static SBJHost host;
    return host;
}

// The search goes on behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty: it would match at each new position and
// the loop would not end.
void replaceAll(std::string &s, std::string_view from, const std::string &to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

std::int32_t resultCode(std::int32_t code) {
    // A blackjack win reported as 14 is paid as a blackjack.
    return code == static_cast<std::int32_t>(BJHandResult::BlackjackWin) ? static_cast<std::int32_t>(BJHandResult::Blackjack)
                                                                         : code;
}

} // namespace

void SBJHost::SendMessageToHub(const std::string &request) {
    // Without a GameManager the request is dropped and the caller is not told; the same holds for
    // the other calls that go through it.
    if (auto *gm = GameManager::instance())
        gm->SendMessageToHub(request);
}
void SBJHost::SendGameState(std::string_view state) {
    if (auto *gm = GameManager::instance())
        gm->SendGameState(state);
}
void SBJHost::SendStatus(std::string_view type) {
    auto *gm = GameManager::instance();
    if (!gm)
        return;
    // Three names have a call of their own; any other, such as "gameLoaded" or
    // "unfinishedOkayButtonAction", is passed on as a loading status. The comparison is exact,
    // including the odd capitals.
    if (type == "updateAppBalance")
        gm->UpdateAppBalance();
    else if (type == "openDepositeUrl")
        gm->SendRequestForDepositeUrl();
    else if (type == "unFinishedGameStart")
        gm->SendUnfinishedGameStartStatus();
    else
        gm->SendGameLoadingStatus(type);
}
void SBJHost::UnloadGame() {
    if (auto *gm = GameManager::instance())
        gm->UnloadGame();
}
// Sounds need a running engine; without one (the model alone) they are skipped.
void SBJHost::PlaySound(const std::string &clip) {
    if (!engine::Engine::current())
        return;
    if (auto *mapper = AssetMapper::Instance())
        if (auto c = mapper->GetAudioClip(clip))
            SoundManager::PlaySound(c);
}
void SBJHost::SetSoundEffectsEnabled(bool on) {
    if (engine::Engine::current())
        GameManager::setIsSoundEffectsEnabled(on);
}
void SBJHost::SetSoundVolume(float volume) {
    if (engine::Engine::current())
        SoundManager::SetSoundVolume(volume);
}
void SBJHost::SetSoundMuted(bool muted) {
    if (engine::Engine::current())
        SoundManager::SetSoundMuted(muted);
}
bool SBJHost::SoundMuted() const { return engine::Engine::current() && SoundManager::GetSoundMuted(); }
void SBJHost::ShowErrorDialog(const OrderedJson &errorData, const std::string &currencySymbol,
                              std::function<void()> dismissed) {
    // Without an engine or an SBJUIManager no dialog appears and dismissed is dropped without
    // being called.
    if (!engine::Engine::current())
        return;
    if (auto *ui = SBJUIManager::Instance())
        ui->ShowErrorDialog(errorData, currencySymbol, std::move(dismissed));
}

// The cached reference is looked up again once it is empty, so this also works before awake has
// run. The result can be null and callers have to test it.
SBJBlackJackManager *SBJBlackJackManager::Instance() {
    if (!g_instance)
        g_instance = engine::findObjectOfType<SBJBlackJackManager>();
    return g_instance.get();
}

SBJBlackJackManager::SBJBlackJackManager() : host_(defaultHost()) {
    // Seat 1 is the player and seat 0 the dealer. A split hand takes the player's seat plus 10, so
    // 11. Undo, betMemory and HandAt tell the hands apart by these numbers.
    table.mainHand.seatNumber = 1;
    table.dealerHand.seatNumber = 0;
}

// Takes the scene name, host and text source from outside, so the table can run without a scene;
// start fills in the name and, if none was given, the text source for a component in a scene.
SBJBlackJackManager::SBJBlackJackManager(SBJHost &host, std::string sceneName, Localise localise)
    : gameName(std::move(sceneName)), host_(host), localise_(std::move(localise)) {
    table.IsSliderBlackJack = gameName == "zudsliderblackjack";
    table.mainHand.seatNumber = 1;
    table.dealerHand.seatNumber = 0;
}

// ---- in a scene ----

void SBJBlackJackManager::awake() {
    g_instance = this;
    if (auto *gm = GameManager::instance()) {
        // The wallet handler goes through a Ref and not through this, so a balance that arrives
        // after the component has gone is ignored.
        engine::Ref<SBJBlackJackManager> self(this);
        walletToken_ = gm->OnWalletUpdator.subscribe([self](std::int64_t balance) {
            if (auto *m = self.get())
                m->OnWalletUpdator(balance);
        });
        walletSubscribed_ = true;
    }
    // This handler holds this directly, so onDestroy has to unsubscribe it.
    languageToken_ = LanguageSelectManager::OnLanguageChange.subscribe([this] { OnLanguageChange(); });
}

void SBJBlackJackManager::onEnable() {
    // The flag keeps one subscription per enabled period; a second one would run each server
    // message twice and, for example, draw a card twice.
    if (subscribed_)
        return;
    serverToken_ = GameManager::OnServerMessageReceived.subscribe(
        [this](const std::string &group, const OrderedJson &, const std::string &type, const OrderedJson &data) {
            OnServerMessageReceived(group, type, data);
        });
    subscribed_ = true;
}

void SBJBlackJackManager::onDisable() {
    if (!subscribed_)
        return;
    // The server handler captures this directly, so it must not outlive the enabled component.
    // While disabled, the table receives no server messages.
    GameManager::OnServerMessageReceived.unsubscribe(serverToken_);
    subscribed_ = false;
}

void SBJBlackJackManager::onDestroy() {
    LanguageSelectManager::OnLanguageChange.unsubscribe(languageToken_);
    // The GameManager is fetched again here because it may already have gone when the scene is
    // torn down.
    if (walletSubscribed_)
        if (auto *gm = GameManager::instance())
            gm->OnWalletUpdator.unsubscribe(walletToken_);
    walletSubscribed_ = false;
    if (g_instance.get() == this)
        g_instance.reset();
}

// The scene name and the text source must be in place before Start, which builds the limit texts
// and, for an unfinished game, a popup through them. A text source given to the constructor is
// kept.
void SBJBlackJackManager::start() {
    gameName = engine::SceneManager::activeSceneName();
    table.IsSliderBlackJack = gameName == "zudsliderblackjack";
    if (!localise_)
        localise_ = [](const std::string &key) {
            auto *lang = LanguageSelectManager::Instance();
            return lang ? lang->GetJsonFileText(key) : std::string();
        };
    auto *gm = GameManager::instance();
    if (gm && gm->gameLoadData) {
        GameInfo info;
        PlainRecord::read(*gm->gameLoadData, info);
        Start(&info);
    } else {
        Start(nullptr);
    }
}

void SBJBlackJackManager::update() { Advance(engine::Time::deltaTime()); }

// ---- start-up ----

void SBJBlackJackManager::Start(const GameInfo *data) {
    // Data may be null: the table then opens without the host's limits, chips or balance.
    IsUnfinishedGame = false;
    if (data) {
        loadData = *data;
        SetGameData(data->args);
        IsUnfinishedGame = data->args.hasUnfinishedGame;
        // Two flags because they end at different times. IsUnfinishedGame is used up when the
        // round is replayed, while unfinishedNotice_ stays until the player confirms the popup
        // and, until then, lets a SetBet reply change the balance at once.
        unfinishedNotice_ = IsUnfinishedGame;
    }
    OnStart();
}

void SBJBlackJackManager::SetGameData(const GameInfoArgs &args) {
    table.maxBetAmount = args.maxBetAmount;
    table.minBetAmount = args.minBetAmount;
    table.maxSideBetAmount = args.maxSideBetAmount;
    table.minSideBetAmount = args.minSideBetAmount;
    // The currency has to be set before the balance, bet and limit texts below, which all begin
    // with it.
    table.currencyCode = args.gameCurrencyDetails.symbol.value_or("");
    table.defaultChipIndex = args.defaultBetIndex;
    UpdateBalance(args.accountBalance, true);
    // One chip per face, as many as the host gave values for; chip values stay exact cents.
    table.chipValues.clear();
    table.chipLabels.clear();
    for (std::size_t i = 0; i < kChipFaces && i < args.positionalParamters.size(); ++i) {
        const std::int64_t cents = args.positionalParamters[i];
        // The first value that is not positive ends the list, so 100, 500, 0, 1000 gives two
        // chips. Skipping it instead would shift the later chips to other faces.
        if (cents <= 0) {
            Debug::LogOnProd("PlexaDebug : SetGameData : chip value not positive: " + std::to_string(cents));
            break;
        }
        table.chipValues.push_back(cents);
        table.chipLabels.push_back(MoneyText::ChipLabel(cents, false));
    }
    // The default chip is selected a second later. An index outside the list falls back to 0, and
    // with no chips at all ChipButtonAction ignores the call.
    timeline.After(1.0, "SetDefaultChip", [this] {
        const auto n = static_cast<std::int32_t>(table.chipValues.size());
        ChipButtonAction(table.defaultChipIndex >= 0 && table.defaultChipIndex < n ? table.defaultChipIndex : 0);
    });
    // Adds nothing to the total; it is called to write the bet text with the new currency.
    UpdateBet(0, false);
    table.winText = "Win: " + table.currencyCode + " 0.00";
    UpdateMinMaxText();
}

void SBJBlackJackManager::UpdateMinMaxText() {
    table.minBetText = Text("Content_min") + " : " + GetBetText(table.minBetAmount);
    table.maxBetText = Text("content_max") + " : " + GetBetText(table.maxBetAmount);
}

void SBJBlackJackManager::OnStart() {
    table.placedChips.clear();
    table.popup = {};
    table.cardsPlaced = false;
    table.canPlaceBet = true;
    table.isOpenToBet = true;
    // The button's state is taken from the actual mute state, so a table opened while muted shows
    // sound as off.
    table.isSoundEnabled = !host_.SoundMuted();
    host_.SetSoundEffectsEnabled(table.isSoundEnabled);
    host_.SendStatus("gameLoaded");
    table.chipPanelIn = false;
    timeline.After(0.5, "ChipPanelMovement", [this] { table.chipPanelIn = true; });
    // An unfinished round shows its notice and closes betting, so no chip can be laid and no deal
    // sent before the replayed game arrives. StartUnfinishedGame then rebuilds the hands.
    if (IsUnfinishedGame) {
        host_.SendStatus("unFinishedGameStart");
        ShowAlert(SBJInGamePopUpType::Unfinished, "unfinished_popup");
        table.zoomedIn = true;
        table.isOpenToBet = false;
    }
}

// ---- texts and money ----

std::string SBJBlackJackManager::Text(const std::string &key) const { return localise_ ? localise_(key) : key; }

std::string SBJBlackJackManager::GetBetText(std::int64_t cents) const {
    return table.currencyCode + MoneyText::Grouped(cents);
}

// With setValue the total becomes cents, otherwise cents is added and may be negative. From 300,
// (-100, false) gives 200 and (0, true) gives 0. The balance is not touched; that is the work of
// CanPlaceBet(0, ...).
void SBJBlackJackManager::UpdateBet(std::int64_t cents, bool setValue) {
    table.totalBetValue = setValue ? cents : table.totalBetValue + cents;
    table.hudBetText = GetBetText(table.totalBetValue);
}

// Stores the balance as the new absolute value. With notify the host is told to refresh its own
// display, which is meant for changes that start at the table.
void SBJBlackJackManager::UpdateBalance(std::int64_t balance, bool notify) {
    table.currentBalance = balance;
    table.hudBalanceText = table.currencyCode + MoneyText::Grouped(balance);
    if (notify)
        host_.SendStatus("updateAppBalance");
}

// No notification here, because this balance came from the GameManager and would only be sent back
// to it.
void SBJBlackJackManager::OnWalletUpdator(std::int64_t balance) { UpdateBalance(balance, false); }

void SBJBlackJackManager::ShowAlert(SBJInGamePopUpType type, const std::string &key, std::int64_t minCents,
                                    std::int64_t maxCents) {
    // An open popup is replaced, not queued.
    table.popup = {};
    table.popup.type = type;
    table.popup.key = key;
    // A negative limit means that there is none, and its placeholder then stays untouched in the
    // text. Zero is a real limit and is shown.
    if (minCents >= 0)
        table.popup.minText = GetBetText(minCents);
    if (maxCents >= 0)
        table.popup.maxText = GetBetText(maxCents);
    // Builds the popup's text by the same path that a language change takes, so both always fill
    // the placeholders alike.
    OnLanguageChange();
}

void SBJBlackJackManager::ShowInsufficientPopUp() {
    ShowAlert(SBJInGamePopUpType::Insufficient, "insufficient_balance_to_play_game_40381");
}

void SBJBlackJackManager::SetResultText(const std::string &key, const std::string &suffix) {
    // The key and the suffix are kept apart from the finished text so that OnLanguageChange can
    // translate the key again and put the same amount behind it.
    table._last_localised_result_key = key;
    table._last_localised_result_value = suffix;
    table.resultText = Text(key) + suffix;
}

void SBJBlackJackManager::OnLanguageChange() {
    UpdateMinMaxText();
    // An empty key means that no result is showing; ResetResultTextUI clears it so that an old
    // result does not come back with a language change.
    if (!table._last_localised_result_key.empty())
        table.resultText = Text(table._last_localised_result_key) + table._last_localised_result_value;
    if (!table.popup.IsOpen())
        return;
    // Starts from the key each time, since the finished text no longer holds its placeholders:
    // "#.#" stands for the minimum and "###" for the maximum.
    std::string text = Text(table.popup.key);
    if (!table.popup.minText.empty())
        replaceAll(text, "#.#", table.popup.minText);
    if (!table.popup.maxText.empty())
        replaceAll(text, "###", table.popup.maxText);
    table.popup.text = std::move(text);
}

// ---- checks ----

bool SBJBlackJackManager::CanPlaceBet(std::int32_t index, std::int64_t x) {
    // The index chooses the test: 0 funds, 1 main-bet maximum, 2 pair-bet maximum, 3 main-bet
    // minimum at the deal; other values pass. A refusal opens its popup. Only 0 changes money, so
    // it must come after the other tests and be called once per stake.
    switch (index) {
    case 0:
        if (x > table.currentBalance) {
            ShowInsufficientPopUp();
            return false;
        }
        // Passing this test is also the debit. A caller that stops after it has to give the money
        // back itself, as OnDealError does.
        UpdateBalance(table.currentBalance - x, true);
        return true;
    case 1:
        if (x > table.maxBetAmount) {
            ShowAlert(SBJInGamePopUpType::MainBet, "sbj_popup_panel", table.minBetAmount, table.maxBetAmount);
            return false;
        }
        return true;
    case 2:
        // A table in the "zudsliderblackjack" scene has no pair-bet maximum here.
        if (!table.IsSliderBlackJack && x > table.maxSideBetAmount) {
            ShowAlert(SBJInGamePopUpType::SideBetRule, "sidebet_rule_popup", table.minSideBetAmount,
                      table.maxSideBetAmount);
            return false;
        }
        return true;
    case 3:
        // A main stake of zero gets its own message: side bets cannot be dealt without a main bet.
        if (x == 0) {
            ShowAlert(SBJInGamePopUpType::SideBet, "sidebet_popup");
            return false;
        }
        if (x < table.minBetAmount) {
            ShowAlert(SBJInGamePopUpType::MainBet, "sbj_popup_panel", table.minBetAmount, table.maxBetAmount);
            return false;
        }
        return true;
    default:
        return true;
    }
}

// The funds test of CanPlaceBet(0, ...) without the debit. Rebet and double use it before they
// clear the table, because DealCardStart debits the same stakes a moment later.
bool SBJBlackJackManager::CheckBalanceToPlaceBet(std::int64_t cents) {
    if (cents > table.currentBalance) {
        ShowInsufficientPopUp();
        return false;
    }
    return true;
}

// The doubled memory is checked whether or not the table still counts as dealt.
bool SBJBlackJackManager::IsValidBetPlaced() {
    for (const auto &[seat, memory] : table.betMemory) {
        (void)seat;
        // With a main limit of 500, a remembered 300 is tested as 600 and refused. The memory
        // itself is not changed here, so a refused double leaves the old stakes for a plain rebet.
        if (!CanPlaceBet(1, memory[0] * 2) || !CanPlaceBet(2, memory[1] * 2))
            return false;
    }
    return true;
}

// ---- betting ----

void SBJBlackJackManager::ChipButtonAction(std::int32_t index) {
    // An index without a chip leaves the selection as it was, which lets BetButtonAction index
    // chipValues directly.
    if (index < 0 || index >= static_cast<std::int32_t>(table.chipValues.size()))
        return;
    table.selectedChipId = index;
}

void SBJBlackJackManager::ShowButtons(std::initializer_list<std::int32_t> ids, bool on) {
    for (std::int32_t id : ids) {
        if (on)
            table.shownButtons.insert(id);
        else
            table.shownButtons.erase(id);
    }
}

void SBJBlackJackManager::HideActionButtons() { ShowButtons({kHit, kStand, kDouble, kSplit}, false); }

void SBJBlackJackManager::BetButtonAction(Spot spot) {
    // Chips are taken only with a chip selected, before the deal and while betting is open.
    if (table.selectedChipId < 0 || table.cardsPlaced || !table.canPlaceBet || !table.isOpenToBet)
        return;
    host_.PlaySound("SBJchipselection");
    const std::int64_t chip = table.chipValues[static_cast<std::size_t>(table.selectedChipId)];
    // Both pair spots use bet type 1 and the perfectBetAmount field; they differ in the hand. The
    // dealer-pair stake sits on the dealer's hand and the player's pair stake on the main hand.
    SBJHandData &hand = spot == Spot::DealerPair ? table.dealerHand : table.mainHand;
    const std::int32_t betType = spot == Spot::Main ? 0 : 1;
    std::int64_t &stake = betType == 0 ? hand.betAmount : hand.perfectBetAmount;
    // The stake is tested as it would be with the new chip: 100 on top of 450 is tested as 550 and
    // refused at a limit of 500, with nothing changed. Funds are not tested or debited until the
    // deal.
    if (!CanPlaceBet(betType == 0 ? 1 : 2, stake + chip))
        return;
    stake += chip;
    UpdateBet(chip, false);
    // The first chip of a betting phase forgets the last game's stakes.
    if (table.placedChips.empty())
        table.betMemory.clear();
    // placedChips is the undo stack. Each entry keeps the amount, bet type and seat that
    // UndoAction needs to find the same stake again.
    table.placedChips.push_back(SBJChipType{chip, betType, hand.seatNumber});
    // Only a chip on the player's hand makes a seat active. With a dealer-pair chip alone the list
    // stays empty and DealCardStart refuses. The search keeps the seat from being listed twice.
    if (&hand != &table.dealerHand &&
        std::find(table.activeHandsList.begin(), table.activeHandsList.end(), hand.seatNumber) ==
            table.activeHandsList.end())
        table.activeHandsList.push_back(hand.seatNumber);
    // The memory follows each chip, so the table can be cleared after the round and the stakes
    // still be restored.
    table.betMemory[hand.seatNumber] = {hand.betAmount, hand.perfectBetAmount};
    ShowButtons({kClear}, true);
    // From the second chip on, Deal and Undo show at once. For the first, Deal waits until the
    // chip has landed and Undo stays hidden; Clear takes back a single chip.
    if (table.placedChips.size() > 1)
        ShowButtons({kDeal, kUndo}, true);
    const std::uint64_t game = game_;
    // The chip may have been cleared or the cards dealt during its flight; Deal must not reappear
    // then.
    timeline.After(kChipFlight, "ChipLanded", [this, game] {
        if (game == game_ && !table.placedChips.empty() && !table.cardsPlaced)
            ShowButtons({kDeal}, true);
    });
}

void SBJBlackJackManager::UndoAction() {
    if (table.placedChips.empty() || table.cardsPlaced)
        return;
    const SBJChipType last = table.placedChips.back();
    table.placedChips.pop_back();
    host_.PlaySound("SBJButClick");
    // Finds the hand and stake as BetButtonAction chose them, from the seat and type stored with
    // the chip.
    SBJHandData &hand = last.seatNumber == 0 ? table.dealerHand : table.mainHand;
    std::int64_t &stake = last.type == 0 ? hand.betAmount : hand.perfectBetAmount;
    stake = std::max<std::int64_t>(0, stake - last.amount);
    UpdateBet(-last.amount, false);
    table.betMemory[hand.seatNumber] = {hand.betAmount, hand.perfectBetAmount};
    // When the player's hand has no stake left its seat is no longer active, so a remaining
    // dealer-pair chip cannot be dealt alone.
    if (&hand == &table.mainHand && hand.betAmount == 0 && hand.perfectBetAmount == 0)
        std::erase(table.activeHandsList, hand.seatNumber);
    if (table.placedChips.size() <= 1)
        ShowButtons({kUndo}, false);
    if (table.placedChips.empty()) {
        table.betMemory.clear();
        ShowButtons({kDeal, kClear}, false);
    }
}

// Clears the memory as well, because the player gave the stakes up. ClearBetButtonAction alone
// leaves it, which is what rebet relies on after a round.
void SBJBlackJackManager::ClearButton() {
    if (table.cardsPlaced)
        return;
    table.betMemory.clear();
    ClearBetButtonAction();
}

void SBJBlackJackManager::ClearHands() {
    for (SBJHandData *h : {&table.mainHand, &table.dealerHand}) {
        // The seat number is the one value that survives, since hands are looked up by it; the
        // rest goes back to its defaults.
        const std::int32_t seat = h->seatNumber;
        *h = SBJHandData{};
        h->seatNumber = seat;
    }
    table.splitHand.reset();
    table.currentHand = SBJTable::Current::None;
    table.panTowardsSplit = false;
    // A card still on its way belongs to the cleared table.
    ++game_;
}

// Empties the table but leaves the balance and betMemory alone. Before the deal nothing has been
// debited, so there is nothing to pay back.
void SBJBlackJackManager::ClearBetButtonAction() {
    host_.PlaySound("SBJButClick");
    table.insuranceBetAmount = 0;
    table.glowingLabel = 0;
    ClearHands();
    table.placedChips.clear();
    table.activeHandsList.clear();
    UpdateBet(0, true);
    table.shownButtons.clear();
    table.cardsPlaced = false;
}

// ---- deal and decisions ----

void SBJBlackJackManager::DealButton() {
    // Once the cards are placed, a second press does nothing, so the stakes cannot be debited
    // twice.
    if (!table.cardsPlaced && table.isOpenToBet)
        DealCardStart();
}

bool SBJBlackJackManager::DealCardStart() {
    host_.PlaySound("SBJButClick");
    // The tests run in this order because the last one debits. Returning from any of them leaves
    // the stakes, the balance and the open table as they were.
    if (table.activeHandsList.empty())
        return false;
    if (!CanPlaceBet(3, table.mainHand.betAmount))
        return false;
    if (!CanPlaceBet(0, table.totalBetValue))
        return false;
    table.cardsPlaced = true;
    table.isOpenToBet = false;
    table.zoomedIn = true;
    table.shownButtons.clear();
    table.tempWorkIndex = 0;
    table.insuredHands.clear();
    table.evenMoneyHands.clear();
    table.currentInsuredhandIndex = 0;
    table.openOffer = SBJTable::Offer::None;
    table.insuranceBetAmount = 0;
    table.insuranceFlightY = 0;
    table.glowingLabel = 0;
    activeHandsCount = static_cast<std::int32_t>(table.activeHandsList.size());
    // Kept until the hub answers the deal. If an error comes instead, OnDealError gives back
    // exactly this amount: stakes of 500, 100 and 100 are debited and remembered as 700.
    pendingDealDebit_ = table.totalBetValue;
    host_.SendMessageToHub(SBJRequests::Deal(table.mainHand.betAmount, table.mainHand.perfectBetAmount,
                                             table.dealerHand.perfectBetAmount));
    return true;
}

// The hand is named by WireSeat() and handIndex, not by seatNumber, because a split hand's own
// number, 11, is used only on this table.
void SBJBlackJackManager::SendOption(const SBJHandData &hand, std::int32_t option) {
    host_.SendMessageToHub(SBJRequests::Option(hand.WireSeat(), option, hand.handIndex));
}

void SBJBlackJackManager::HitButton() {
    SBJHandData *hand = table.Current_();
    if (!hand || !table.cardsPlaced)
        return;
    // Above 16 the player is asked first: 16 hits at once, 17 opens the popup, and AlertYes then
    // calls DoHit.
    if (hand->cardSum > 16) {
        ShowAlert(SBJInGamePopUpType::HitConfirm, "popup_want_to_hit");
        return;
    }
    DoHit();
}

void SBJBlackJackManager::DoHit() {
    // The hand is looked up again because AlertYes arrives here some time after HitButton made its
    // test.
    SBJHandData *hand = table.Current_();
    if (!hand)
        return;
    table.tempWorkIndex = 1;
    host_.PlaySound("SBJButClick");
    // The buttons go before the request is sent, so one decision cannot be sent twice; the next
    // options reply shows them again.
    HideActionButtons();
    SendOption(*hand, kHit);
}

void SBJBlackJackManager::StandButton() {
    SBJHandData *hand = table.Current_();
    if (!hand || !table.cardsPlaced)
        return;
    // The mirror of the hit question: a total of 9 or less asks first, 10 stands at once.
    if (hand->cardSum <= 9) {
        ShowAlert(SBJInGamePopUpType::StandConfirm, "alert_popup_Panel");
        return;
    }
    DoStand();
}

void SBJBlackJackManager::DoStand() {
    SBJHandData *hand = table.Current_();
    if (!hand)
        return;
    HideActionButtons();
    // Marks the hand as finished, which also makes DoubleBetAndStandAction refuse it.
    hand->standCompleted = true;
    SendOption(*hand, kStand);
}

void SBJBlackJackManager::DoubleBetAndStandAction() {
    SBJHandData *hand = table.Current_();
    if (!hand || !table.cardsPlaced || hand->standCompleted)
        return;
    // Debits a second stake of the same size. It stands before the buttons are hidden, so a player
    // without the funds can still hit or stand.
    if (!CanPlaceBet(0, hand->betAmount))
        return;
    // Must come before the stake is doubled, since the total grows by the old stake only: 500 adds
    // 500 to the total, and the hand then holds 1000.
    UpdateBet(hand->betAmount, false);
    hand->betAmount *= 2;
    SendOption(*hand, kDouble);
    table.tempWorkIndex = 1;
    HideActionButtons();
    hand->standCompleted = true;
}

void SBJBlackJackManager::SplitAction() {
    SBJHandData &main = table.mainHand;
    // A split is possible once a round, on the main hand's turn and with exactly two cards.
    if (!table.cardsPlaced || table.splitHand || table.currentHand != SBJTable::Current::Main ||
        main.cards.size() != 2)
        return;
    if (!CanPlaceBet(0, main.betAmount))
        return;
    // While this is set, options replies are stored but not applied. PerformCurrentHandDetails
    // releases it after both hands have their second card.
    table.isSplitAnimating = true;
    HideActionButtons();
    UpdateBet(main.betAmount, false);
    // The clone takes over the stake, which is why one more was debited above. Its pair stake is
    // set to zero because that bet belongs to the first hand and would otherwise count twice.
    SBJHandData clone = main;
    clone.seatNumber = main.seatNumber + 10;
    clone.handIndex = 1;
    clone.perfectBetAmount = 0;
    // The second card moves to the clone and the first stays. The clone must take its card before
    // main is cut to one.
    clone.cards = {main.cards[1]};
    main.cards.resize(1);
    for (SBJHandData *h : {&main, &clone}) {
        // A lone card counts an ace as 1 until the server's totals come.
        const std::int32_t v = SBJCard::FirstCardValue(h->cards[0]);
        h->cardSum = v == 11 ? 1 : v;
        h->totalText = std::to_string(h->cardSum);
        // On both hands this says that the reply with the two new cards is still due;
        // PerformCurrentHandDetails uses it to recognise the split reply.
        h->isSplithand = true;
    }
    table.splitHand = std::move(clone);
    table.activeHandsList.push_back(table.splitHand->seatNumber);
    const std::uint64_t game = game_;
    // The request leaves after the split has shown for a moment, and not at all if the table was
    // cleared meanwhile. It names the original hand, seat 1 and index 0.
    timeline.After(kSplitRequestDelay, "SendSplitRequestOnDelay", [this, game] {
        if (game == game_)
            host_.SendMessageToHub(SBJRequests::Option(1, kSplit, 0));
    });
}

// ---- next game ----

void SBJBlackJackManager::ClearTable() {
    // Closing the panel also disables rebet, double and new stake, which need it open, so a second
    // press cannot start another game.
    table.resultPanelOpen = false;
    if (currentGameResult)
        ShowResultFromServer(*currentGameResult);
    else
        ClearBetButtonAction();
}

std::int64_t SBJBlackJackManager::MemorySum() const {
    // Adds main and pair stakes of each remembered seat: {500, 100} for the player and {0, 100}
    // for the dealer give 700.
    std::int64_t sum = 0;
    for (const auto &[seat, memory] : table.betMemory) {
        (void)seat;
        sum += memory[0] + memory[1];
    }
    return sum;
}

// Puts the remembered stakes (times factor) back on the table for the next deal.
void SBJBlackJackManager::RestoreStakes(std::int64_t factor) {
    std::int64_t total = 0;
    for (auto &[seat, memory] : table.betMemory) {
        // The memory itself is multiplied, so after a double the next rebet repeats the doubled
        // stakes. Hence the limits and funds have to be tested before this runs.
        memory[0] *= factor;
        memory[1] *= factor;
        if (seat == table.mainHand.seatNumber) {
            table.mainHand.betAmount = memory[0];
            table.mainHand.perfectBetAmount = memory[1];
            if (memory[0] > 0 || memory[1] > 0)
                table.activeHandsList.push_back(seat);
        } else if (seat == table.dealerHand.seatNumber) {
            // The dealer's seat has a pair stake only and does not become an active hand.
            table.dealerHand.perfectBetAmount = memory[1];
        } else {
            continue;   // no hand sits there
        }
        total += memory[0] + memory[1];
    }
    // Adds to the total, so the table must have been cleared first; otherwise the last round's
    // stakes would be counted again.
    if (total > 0)
        UpdateBet(total, false);
    table.currentHand = SBJTable::Current::Main;
}

void SBJBlackJackManager::RebetAndDealButtonAction() {
    if (!table.resultPanelOpen)
        return;
    canShowresult = false;
    // Tested before the table is cleared, so that a player without the funds keeps the result
    // panel and its other choices.
    if (!CheckBalanceToPlaceBet(MemorySum()))
        return;
    // Clearing comes before the stakes are restored, since it empties the hands, the total and the
    // list of active seats. betMemory survives it.
    ClearTable();
    ResetResultTextUI();
    // Betting is opened before the deal so that, if DealCardStart refuses, the restored stakes lie
    // on an open table.
    table.isOpenToBet = true;
    RestoreStakes(1);
    DealCardStart();
}

void SBJBlackJackManager::DoubleAndDealAction() {
    if (!table.resultPanelOpen)
        return;
    ResetResultTextUI();
    canShowresult = false;
    // Refused before anything is cleared, debited or sent.
    if (!IsValidBetPlaced())
        return;
    // The memory still holds the single stakes here, hence the factor; RestoreStakes(2) doubles
    // them only after both tests have passed.
    if (!CheckBalanceToPlaceBet(2 * MemorySum()))
        return;
    ClearTable();
    table.isOpenToBet = true;
    RestoreStakes(2);
    DealCardStart();
}

void SBJBlackJackManager::NewStakeButtonAction() {
    if (!table.resultPanelOpen)
        return;
    canShowresult = false;
    ClearTable();
    // The zoom back to the betting view follows half a second later, and ResetZoomUI then reopens
    // betting.
    timeline.After(0.5, "QueueZoomUIPanel", [this] { ResetZoomUI(); });
}

// The common way back to an empty, open table, used for new stakes, a declined deposit and rounds
// that end without a panel. The balance stays as it is.
void SBJBlackJackManager::ResetZoomUI() {
    table.zoomedIn = false;
    table.isOpenToBet = true;
    table.canPlaceBet = true;
    table.resultPanelOpen = false;
    ClearBetButtonAction();
    ResetResultTextUI();
}

// ---- popups ----

void SBJBlackJackManager::AlertOk() {
    // The confirmation is reported to the host once. Clearing the notice also returns SetBet
    // replies to their normal timing, at the result panel.
    if (table.popup.type == SBJInGamePopUpType::Unfinished && unfinishedNotice_) {
        unfinishedNotice_ = false;
        host_.SendStatus("unfinishedOkayButtonAction");
    }
    // The insufficient-funds popup is left open, because it is closed by its own two answers,
    // FundsDeposit and FundsNo.
    if (table.popup.type != SBJInGamePopUpType::Insufficient)
        table.popup = {};
}

void SBJBlackJackManager::AlertYes() {
    const auto type = table.popup.type;
    if (type != SBJInGamePopUpType::HitConfirm && type != SBJInGamePopUpType::StandConfirm)
        return;
    // Closed before the action, so that a popup opened by the action would not be wiped. The type
    // was copied above for this reason.
    table.popup = {};
    if (type == SBJInGamePopUpType::HitConfirm)
        DoHit();
    else
        DoStand();
}

void SBJBlackJackManager::AlertNo() {
    if (table.popup.type == SBJInGamePopUpType::HitConfirm || table.popup.type == SBJInGamePopUpType::StandConfirm)
        table.popup = {};
}

void SBJBlackJackManager::FundsDeposit() {
    if (table.popup.type != SBJInGamePopUpType::Insufficient)
        return;
    table.popup = {};
    host_.PlaySound("allButtonsSound");
    host_.SendStatus("openDepositeUrl");
}

void SBJBlackJackManager::FundsNo() {
    if (table.popup.type != SBJInGamePopUpType::Insufficient)
        return;
    table.popup = {};
    host_.PlaySound("allButtonsSound");
    // Only a table that waits for the next game goes back to betting.
    if (!table.cardsPlaced || table.resultPanelOpen)
        ResetZoomUI();
}

// ---- replies ----

void SBJBlackJackManager::OnServerMessageReceived(std::string_view group, std::string_view messageType,
                                                  const OrderedJson &args) {
    // A message of the unload group unloads the game whatever its own type says; groups other than
    // these two are ignored.
    if (group == BJMessageType::GroupMessage)
        ExecuteMessageFromHUB(messageType, args);
    else if (group == BJMessageType::GroupUnload)
        ExecuteMessageFromHUB(BJMessageType::UnloadGame, args);
}

void SBJBlackJackManager::ForgetGame() {
    // Drops the replies of the last game. allSeatData and dealerSideBetResponse are kept on
    // purpose: StartUnfinishedGame reads the side bets from them right after this call.
    currentGameOptions.reset();
    currentGameResult.reset();
    curHandData.reset();
    cardsInfo.reset();
    setCardsInfo.reset();
    seatInfo.reset();
    sideBetResult.reset();
    finalbet.reset();
    insuranceResponse.reset();
    hasCardsInfo = false;
    // Left set by an early clear, it would clear the next game at its first result.
    canShowresult = false;
    revealRunning = false;
    revealEnded = false;
    setBetUsed_ = false;
    // Silences the steps still scheduled for the previous game.
    ++game_;
}

void SBJBlackJackManager::ExecuteMessageFromHUB(std::string_view type, const OrderedJson &args) {
    Debug::LogOnProd("PlexaDebug : ExecuteMessageFromHUB :" + std::string(type));
    if (type == BJMessageType::NewGameResponse) {
        // The hub has accepted the deal, so the debit is final and a later error must not refund
        // it.
        pendingDealDebit_.reset();
        // Runs before the new reply is played, so the steps scheduled from it capture the new
        // value of game_.
        ForgetGame();
        dealResponse = BJReply::Read<NewBJGameResponse>(args);
        host_.SendGameState("GameStart");
        if (IsUnfinishedGame)
            StartUnfinishedGame();
        else
            PerformDealAction();
    } else if (type == BJMessageType::GameOption) {
        // Stored before it is applied: during a split PerFormGameOptionsAction returns early, and
        // the stored copy is used when the animation ends.
        currentGameOptions = BJReply::Read<MPGameOption>(args);
        PerFormGameOptionsAction(&*currentGameOptions);
    } else if (type == BJMessageType::CurrentHandData) {
        curHandData = BJReply::Read<MPBJCurrentPlayerHandData>(args);
        PerformCurrentHandDetails(*curHandData);
    } else if (type == BJMessageType::CurrentSeatNumber) {
        seatInfo = BJReply::Read<CurrentSeatNumber>(args);
        PerformSeatNumber();
    } else if (type == BJMessageType::InsuranceResponse) {
        insuranceResponse = BJReply::Read<MPBJInsuranceResponse>(args);
        PerformInsuranceAction(*insuranceResponse);
    } else if (type == BJMessageType::SideBetResults) {
        auto data = BJReply::Read<SideBetData>(args);
        if (!data.sideBetResult.empty()) {
            sideBetResult = data.sideBetResult[0];
            PerformSidebetResultsAction(*sideBetResult);
        }
    } else if (type == BJMessageType::SetCards) {
        cardsInfo = BJReply::Read<BJSetCards>(args);
        PerformSetCardsAction(*cardsInfo);
    } else if (type == BJMessageType::GameResult) {
        currentGameResult = BJReply::Read<MPBJGameResult>(args);
        PerformGameResultAction();
    } else if (type == BJMessageType::SetBet) {
        // The new balance is normally held back until the result panel opens, so it does not give
        // the result away. Only while the unfinished-game notice is pending is it applied at once.
        finalbet = BJReply::Read<SetBet>(args);
        setBetUsed_ = false;
        if (unfinishedNotice_)
            PerformSetBetAction();
    } else if (type == BJMessageType::GameOver) {
        PerformGameOverAction();
    } else if (type == BJMessageType::PlayerBetNotify) {
        if (!allSeatData)
            allSeatData.emplace();
        // At most 16 notices are kept and later ones are dropped; the list is emptied when the
        // game is over.
        if (allSeatData->size() < 16)
            allSeatData->push_back(BJReply::Read<PlayerSideBetData>(args));
    } else if (type == BJMessageType::DealerBetNotify) {
        dealerSideBetResponse = BJReply::Read<DealerSideBetData>(args);
    } else if (type == BJMessageType::Error) {
        ShowErrorMessage(BJReply::Data(args));
    } else if (type == BJMessageType::UnloadGame) {
        host_.UnloadGame();
    }
}

void SBJBlackJackManager::ShowErrorMessage(const OrderedJson &errorData) {
    table.errorDialog = errorData;
    const std::string symbol = loadData ? loadData->args.gameCurrencyDetails.symbol.value_or("") : std::string();
    std::function<void()> dismissed;
    // The refund is tied to the dialog's dismissal and only for an error that arrives while a deal
    // is unanswered. The Ref covers a table that is gone by the time the player closes the dialog.
    if (pendingDealDebit_)
        dismissed = [self = engine::Ref<SBJBlackJackManager>(this)] {
            if (auto *m = self.get())
                m->OnDealError();
        };
    host_.ShowErrorDialog(errorData, symbol, std::move(dismissed));
}

void SBJBlackJackManager::OnDealError() {
    if (!pendingDealDebit_)
        return;
    // Copied and then reset, so a second dialog for the same deal finds nothing to refund. With
    // 700 debited from 10000, the balance goes from 9300 back to 10000 and the bet total stays at
    // 700.
    const std::int64_t debit = *pendingDealDebit_;
    pendingDealDebit_.reset();
    // Back to betting with the stakes in place, so Deal sends the same request again.
    table.cardsPlaced = false;
    table.isOpenToBet = true;
    table.canPlaceBet = true;
    table.zoomedIn = false;
    UpdateBalance(table.currentBalance + debit, true);
    ShowButtons({kDeal, kClear}, true);
    if (table.placedChips.size() > 1)
        ShowButtons({kUndo}, true);
}

// Off: silent at once, muted a moment later so the click still plays; on again before that keeps it.
void SBJBlackJackManager::SoundButtonAction() {
    if (table.isSoundEnabled) {
        table.isSoundEnabled = false;
        host_.SetSoundEffectsEnabled(false);
        host_.PlaySound("SBJButClick");
        host_.SetSoundVolume(0);
        // A mute left over from an earlier press is dropped, so at most one is waiting.
        timeline.Cancel("StopSoundVolume");
        timeline.After(kSoundOffDelay, "StopSoundVolume", [this] {
            host_.SetSoundVolume(0);
            host_.SetSoundMuted(true);
        });
    } else {
        table.isSoundEnabled = true;
        host_.SetSoundEffectsEnabled(true);
        timeline.Cancel("StopSoundVolume");
        host_.SetSoundMuted(false);
        host_.SetSoundVolume(1);
    }
}

void SBJBlackJackManager::infoButtonPressedAction() { host_.PlaySound("allButtonsSound"); }

// The replayed game of an unfinished round: both hands as they stand, no animation; its offers a
// second later, its next options as an ordinary reply.
void SBJBlackJackManager::StartUnfinishedGame() {
    // Used up here, so that the next deal reply is played as an ordinary deal.
    IsUnfinishedGame = false;
    const NewBJGameResponse &deal = *dealResponse;
    // Advances game_, so the value captured for the delayed step further down has to be read after
    // this.
    ClearHands();
    table.activeHandsList.clear();
    table.placedChips.clear();
    table.shownButtons.clear();
    std::int64_t total = 0;
    bool mainSeen = false;
    // Keeps known card ids, 16 at most. The face-down marker -1 is accepted for the dealer only,
    // whose second card may still be hidden.
    const auto cardsOf = [](const std::vector<std::int32_t> &ids, bool faceDown) {
        std::vector<std::int32_t> out;
        for (std::int32_t id : ids)
            if ((BJConstants::IsCardId(id) || (faceDown && id == -1)) && out.size() < 16)
                out.push_back(id);
        return out;
    };
    for (const GameData &g : deal.gameData) {
        if (g.seatNo != table.mainHand.seatNumber) {
            Debug::LogOnProd("PlexaDebug : StartUnfinishedGame : no hand at seat " + std::to_string(g.seatNo));
            continue;
        }
        for (const HandInfo &h : g.handInfo) {
            SBJHandData *target = nullptr;
            // Hand 0 is accepted once and hand 1 only after it; repeated or out-of-order entries
            // are logged and skipped, so a split hand never stands without its main hand.
            if (h.handIndex == 0 && !mainSeen) {
                mainSeen = true;
                target = &table.mainHand;
            } else if (h.handIndex == 1 && mainSeen && !table.splitHand) {
                table.splitHand.emplace();
                table.splitHand->seatNumber = table.mainHand.seatNumber + 10;
                table.splitHand->handIndex = 1;
                target = &*table.splitHand;
            } else {
                Debug::LogOnProd("PlexaDebug : StartUnfinishedGame : hand index " + std::to_string(h.handIndex) +
                                 " does not fit");
                continue;
            }
            target->cards = cardsOf(h.cards, false);
            target->cardSum = h.cardSum;
            // A hand with two possible totals shows both: 7 and 17 give "7/17". A cardSumAce1 of 0
            // means that there is one total.
            target->totalText = h.cardSumAce1 > 0 ? std::to_string(h.cardSumAce1) + "/" + std::to_string(h.cardSum)
                                                  : std::to_string(h.cardSum);
            target->betAmount = std::max<std::int64_t>(0, h.betOnHand);
            total += target->betAmount;
            // The pair stake sits on the first hand only, so it counts once.
            if (target == &table.mainHand && allSeatData)
                for (const PlayerSideBetData &n : *allSeatData)
                    if (n.seatNo == g.seatNo) {
                        target->perfectBetAmount = std::max<std::int64_t>(0, n.playerSideBet);
                        total += target->perfectBetAmount;
                        break;
                    }
            table.activeHandsList.push_back(target->seatNumber);
        }
    }
    if (!mainSeen) {
        // Nothing can be played without the main hand, so the table goes back to betting and does
        // not stay locked.
        Debug::LogOnProd("PlexaDebug : StartUnfinishedGame : no hand to rebuild");
        ResetZoomUI();
        return;
    }
    if (dealerSideBetResponse && dealerSideBetResponse->dealerSideBet >= 0) {
        table.dealerHand.perfectBetAmount = dealerSideBetResponse->dealerSideBet;
        total += dealerSideBetResponse->dealerSideBet;
    }
    // Only the bet text and total are set. Unlike in DealCardStart nothing is debited, as these
    // stakes belong to a round that has already begun.
    UpdateBet(total, false);
    // The memory lets the player rebet after a replayed round. It takes the main hand's stake but
    // not the split hand's, so a rebet starts with a single hand.
    table.betMemory.clear();
    table.betMemory[table.mainHand.seatNumber] = {table.mainHand.betAmount, table.mainHand.perfectBetAmount};
    if (table.dealerHand.perfectBetAmount > 0)
        table.betMemory[table.dealerHand.seatNumber] = {0, table.dealerHand.perfectBetAmount};
    table.cardsPlaced = true;
    table.isOpenToBet = false;
    table.zoomedIn = true;
    // The cards lie open at once, so reveal and result replies are no longer held back.
    table.allCardsOpened = true;
    table.dealerHand.cards = cardsOf(deal.dealerCardInfo, true);
    table.dealerHand.cardSum = deal.dealerCardSum;
    table.dealerHand.totalText = std::to_string(deal.dealerCardSum);
    table.currentHand = SBJTable::Current::Main;
    activeHandsCount = static_cast<std::int32_t>(table.activeHandsList.size());
    const std::uint64_t game = game_;
    timeline.After(1.0, "WaitBeforeInsurance", [this, game] {
        if (game == game_)
            ShowInsuranceOrEvenMoney(true);
    });
}

void SBJBlackJackManager::PerformDealAction() {
    const NewBJGameResponse &deal = *dealResponse;
    table.allCardsOpened = false;
    table.isOpenToBet = false;
    // Takes the first hand at the player's seat. Without one the deal goes on and shows no player
    // cards, so the later steps still run.
    const HandInfo *info = nullptr;
    for (const GameData &g : deal.gameData)
        if (g.seatNo == table.mainHand.seatNumber && !g.handInfo.empty()) {
            info = &g.handInfo[0];
            break;
        }
    if (!info)
        Debug::LogOnProd("PlexaDebug : PerformDealAction : no hand for seat 1");
    // The cards are copied because the steps below run after this method has returned, when
    // dealResponse may hold another reply.
    const std::vector<std::int32_t> player = info ? info->cards : std::vector<std::int32_t>{};
    const std::int32_t playerSum = info ? info->cardSum : 0;
    const std::int32_t playerSumAce1 = info ? info->cardSumAce1 : 0;
    const std::vector<std::int32_t> dealer = deal.dealerCardInfo;
    const std::uint64_t game = game_;
    // Schedules one step of the deal at t seconds from now, tied to this game. The order is
    // player, dealer, player, face-down card, then the end of the deal.
    auto at = [&](double t, std::function<void()> fn) {
        timeline.After(t, "DealCardWithDelay", [this, game, fn = std::move(fn)] {
            if (game == game_)
                fn();
        });
    };
    at(0.0, [this, player] {
        host_.PlaySound("SBJCard");
        if (!player.empty()) {
            table.mainHand.cards.push_back(player[0]);
            table.mainHand.cardSum = SBJCard::FirstCardValue(player[0]);
            // A first card worth 11 is an ace and shows as "1/11"; the server's totals take over
            // with the second card.
            table.mainHand.totalText = table.mainHand.cardSum == 11 ? "1/11" : std::to_string(table.mainHand.cardSum);
        }
        table.currentHand = SBJTable::Current::Main;
    });
    at(0.25, [this, dealer] {
        host_.PlaySound("SBJCard");
        if (!dealer.empty()) {
            table.dealerHand.cards.push_back(dealer[0]);
            table.dealerHand.cardSum = SBJCard::FirstCardValue(dealer[0]);
            table.dealerHand.totalText = table.dealerHand.cardSum == 11 ? "1/11" : std::to_string(table.dealerHand.cardSum);
        }
    });
    at(0.55, [this, player, playerSum, playerSumAce1] {
        host_.PlaySound("SBJCard");
        if (player.size() > 1) {
            table.mainHand.cards.push_back(player[1]);
            table.mainHand.cardSum = playerSum;
            table.mainHand.totalText = playerSumAce1 > 0 ? std::to_string(playerSumAce1) + "/" + std::to_string(playerSum)
                                                         : std::to_string(playerSum);
        }
    });
    at(0.8, [this] {
        host_.PlaySound("SBJCard");
        // The dealer's hidden card is held as -1 until RevealDealerCards puts the real id in its
        // place.
        table.dealerHand.cards.push_back(-1);
    });
    at(1.6, [this] {
        // The flag must be set first, since CheckForGameFinish tests it. Side bets are settled
        // before the offers, and last comes a look at replies that arrived during the deal.
        table.allCardsOpened = true;
        ResetSideBets();
        ShowInsuranceOrEvenMoney(false);
        CheckForGameFinish();
    });
}

// Catches up on a round that the server finished while the cards were still being dealt. The
// reveal, result and game-over handlers did nothing then, so they run again here: the reveal now,
// the result after one second and the end after two.
void SBJBlackJackManager::CheckForGameFinish() {
    if (!hasCardsInfo || !table.allCardsOpened || !setCardsInfo)
        return;
    const std::uint64_t game = game_;
    PerformSetCardsAction(*setCardsInfo);
    timeline.After(1.0, "ExecuteGameFinish", [this, game] {
        if (game == game_ && currentGameResult)
            PerformGameResultAction();
    });
    timeline.After(2.0, "ExecuteGameFinish", [this, game] {
        if (game == game_)
            PerformGameOverAction();
    });
}

void SBJBlackJackManager::PerFormGameOptionsAction(const MPGameOption *options) {
    // Nothing is lost by returning: the reply has been stored, and the end of the split calls this
    // again with null to apply it.
    if (table.isSplitAnimating)
        return;
    if (!options) {
        if (!currentGameOptions)
            return;
        options = &*currentGameOptions;
    }
    if (options->seatNo != table.mainHand.seatNumber || options->currentHandIndex < 0 ||
        options->currentHandIndex > 1) {
        Debug::LogOnProd("PlexaDebug : PerFormGameOptionsAction : no such hand: seat " + std::to_string(options->seatNo) +
                         " index " + std::to_string(options->currentHandIndex));
        return;
    }
    // The hand the options name takes the turn.
    if (options->currentHandIndex == 1 && table.splitHand) {
        table.currentHand = SBJTable::Current::Split;
        table.panTowardsSplit = true;
    } else {
        table.currentHand = SBJTable::Current::Main;
        table.panTowardsSplit = false;
    }
    HideActionButtons();
    // Of the ids sent, only the four decisions become buttons; betting buttons are not controlled
    // by the server.
    for (std::int32_t id : options->enabaledOptionIds)
        if (id == kHit || id == kStand || id == kDouble || id == kSplit)
            table.shownButtons.insert(id);
}

void SBJBlackJackManager::PerformCurrentHandDetails(const MPBJCurrentPlayerHandData &details) {
    if (details.currentHandData.empty() || details.currentHandData[0].handInfo.empty()) {
        Debug::LogOnProd("PlexaDebug : PerformCurrentHandDetails : no hand data");
        return;
    }
    const std::vector<HandInfo> &infos = details.currentHandData[0].handInfo;
    const std::uint64_t game = game_;
    SBJHandData &main = table.mainHand;
    // The first reply after a split carries both hands, and each gets one new card. Later replies
    // take the single-hand path below.
    if (main.isSplithand && table.splitHand) {
        // Both hands need at least one card here, because the steps below read the last one of
        // each.
        if (infos.size() < 2 || infos[0].cards.empty() || infos[1].cards.empty()) {
            Debug::LogOnProd("PlexaDebug : PerformCurrentHandDetails : split reply without both hands");
            return;
        }
        // Cleared at once and not when the cards land, so a further reply is not taken for the
        // split reply again.
        main.isSplithand = false;
        table.splitHand->isSplithand = false;
        main.handIndex = 0;
        table.splitHand->handIndex = 1;
        ++activeHandsCount;
        const HandInfo a = infos[0], b = infos[1];
        timeline.After(0.3, "HitWithDelay", [this, game, a] {
            if (game != game_)
                return;
            // The list holds the whole hand and its last card is the new one; the others are on
            // the table already.
            table.mainHand.cards.push_back(a.cards.back());
            table.mainHand.cardSum = a.cardSum;
            table.mainHand.totalText = std::to_string(a.cardSum);
        });
        timeline.After(0.55, "HitWithDelay", [this, game, b] {
            if (game != game_ || !table.splitHand)
                return;
            table.splitHand->cards.push_back(b.cards.back());
            table.splitHand->cardSum = b.cardSum;
            table.splitHand->totalText = std::to_string(b.cardSum);
        });
        timeline.After(0.85, "DrawCardsForSplitActions", [this, game] {
            if (game != game_)
                return;
            // Lifted before the call below, which would otherwise return early. The split hand
            // gets the turn by default, and the stored options then decide which hand plays and
            // which buttons show.
            table.isSplitAnimating = false;
            table.currentHand = SBJTable::Current::Split;
            PerFormGameOptionsAction(nullptr);
        });
        return;
    }
    // The draw goes to the hand the reply names.
    SBJHandData *hand = table.Current_();
    if (details.currentHandIndex == 1 && table.splitHand)
        hand = &*table.splitHand;
    else if (details.currentHandIndex == 0)
        hand = &main;
    if (!hand)
        return;
    const HandInfo info = infos[0];
    if (info.cards.empty())
        return;
    // Only the choice of hand is captured, not a pointer: the split hand may be reset before the
    // card lands, so it is looked up again then.
    const bool isSplit = hand != &main;
    timeline.After(0.3, "HitWithDelay", [this, game, info, isSplit] {
        if (game != game_)
            return;
        SBJHandData *h = isSplit ? (table.splitHand ? &*table.splitHand : nullptr) : &table.mainHand;
        if (!h)
            return;
        host_.PlaySound("SBJCard");
        h->cards.push_back(info.cards.back());
        h->cardSum = info.cardSum;
        h->totalText = std::to_string(info.cardSum);
    });
}

void SBJBlackJackManager::PerformSeatNumber() {
    if (table.isSplitAnimating)
        return;
    if (table.activeHandsList.empty())
        table.shownButtons.clear();
}

void SBJBlackJackManager::PerformSetCardsAction(const BJSetCards &dealerInfo) {
    // Always stored, also when the reveal has to wait. hasCardsInfo further tells
    // PerformGameResultAction that a reveal is due, so the table is not cleared early.
    setCardsInfo = dealerInfo;
    hasCardsInfo = true;
    // During the deal this does nothing and CheckForGameFinish comes back to it; a repeated reply
    // does not start a second reveal.
    if (table.allCardsOpened && !revealRunning)
        RevealDealerCards(dealerInfo);
}

void SBJBlackJackManager::RevealDealerCards(const BJSetCards &dealerInfo) {
    revealRunning = true;
    HideActionButtons();
    const std::uint64_t game = game_;
    // Copied because the steps run later and dealerInfo may refer to a stored reply that is
    // replaced by then.
    const std::vector<std::int32_t> cards = dealerInfo.cards;
    const std::int32_t total = dealerInfo.cardCount;
    table.panTowardsSplit = false;
    table.dealerHand.cardSum = total;
    timeline.After(0.5, "RevealDealerCards", [this, game, cards, total] {
        if (game != game_)
            return;
        SBJHandData &d = table.dealerHand;
        host_.PlaySound("CardFlip");
        // The insurance is settled as the hole card turns: lost to a dealer 21's side, or paid.
        if (table.insuranceBetAmount > 0) {
            table.insuranceFlightY = total == 21 ? -1000.f : 1000.f;
            table.insuranceBetAmount = 0;
        }
        // The last card on the table is the face-down one, and the dealer's second card takes its
        // place.
        if (cards.size() > 1 && !d.cards.empty())
            d.cards.back() = cards[1];
        // With two cards the total is already final. With more, an interim sum shows so that the
        // end result is not given away.
        d.totalText = std::to_string(cards.size() == 2 ? total : GetDealerCardSum(d.cards.size()));
    });
    timeline.After(1.0, "RevealDealerCards", [this, game] {
        if (game == game_ && !gameResponse.sideBetResult.empty())
            HandleDealerSideBetWinning(gameResponse.sideBetResult[0].dealerPairWinAmount);
    });
    // Further cards follow every half second and the end comes half a second after the last. Four
    // cards: the third at 2.0, the fourth at 2.5, the end at 3.0. With two cards the end is at
    // 2.0.
    double t = 2.0;
    for (std::size_t i = 2; i < cards.size(); ++i, t += 0.5) {
        const bool last = i + 1 == cards.size();
        timeline.After(t, "AddCardForDealer", [this, game, id = cards[i], last, total] {
            if (game != game_)
                return;
            host_.PlaySound("SBJCard");
            table.dealerHand.cards.push_back(id);
            // The text stays as it is between cards and changes to the server's total with the
            // last one.
            table.dealerHand.totalText = last ? std::to_string(total) : table.dealerHand.totalText;
        });
    }
    timeline.After(t, "RevealDealerCards", [this, game] {
        if (game != game_)
            return;
        revealRunning = false;
        // From now on a result reply opens the panel directly. Whichever comes second, the end of
        // the reveal or the result, opens it.
        revealEnded = true;
        canShowresult = true;
        hasCardsInfo = false;
        // Without this game's result the panel waits for it.
        if (currentGameResult)
            OpenResultPanel(*currentGameResult);
        host_.SendGameState("GameOver");
    });
}

std::int32_t SBJBlackJackManager::GetDealerCardSum(std::size_t lastIndex) const {
    return cardsInfo ? SBJCard::DealerCardSum(cardsInfo->cards, lastIndex) : 0;
}

SBJHandData *SBJBlackJackManager::HandFor(std::int32_t seatNumber, std::size_t k) {
    // Here k is the position in the server's list for the seat: 0 is the main hand and 1 the split
    // hand. A seat that is not active, or a split hand that is not there, gives null. HandAt
    // instead looks up the table's own seat numbers.
    if (seatNumber != table.mainHand.seatNumber ||
        std::find(table.activeHandsList.begin(), table.activeHandsList.end(), seatNumber) == table.activeHandsList.end())
        return nullptr;
    if (k == 0)
        return &table.mainHand;
    if (k == 1 && table.splitHand)
        return &*table.splitHand;
    return nullptr;
}

void SBJBlackJackManager::PerformGameResultAction() {
    // A result that comes during the deal stays stored and is taken up by CheckForGameFinish.
    if (!table.allCardsOpened || !currentGameResult)
        return;
    const MPBJGameResult &result = *currentGameResult;
    if (revealEnded) {
        OpenResultPanel(result);
        return;
    }
    bool firstBust = false;
    for (const PlayerHandsPayoffData &p : result.playerHandsPayoffData)
        for (std::size_t k = 0; k < p.playerHandInfo.size(); ++k) {
            SBJHandData *hand = HandFor(p.seatNumber, k);
            if (!hand)
                continue;
            const std::int32_t code = p.playerHandInfo[k].handResult;
            // Codes -2, -1 and insurance do not end a hand; any other marks it as settled.
            if (code != -2 && code != -1 && code != static_cast<std::int32_t>(BJHandResult::Insurance))
                hand->settled = true;
            if (k == 0 && code == static_cast<std::int32_t>(BJHandResult::Bust))
                firstBust = true;
        }
    // Clear early only once no hand of the round is still in play.
    bool unsettled = !table.mainHand.settled || (table.splitHand && !table.splitHand->settled);
    // A bust ends the round early only if each hand is settled: a single busted hand qualifies,
    // but with a split the other hand must be done too.
    if (firstBust && !unsettled)
        canShowresult = true;
    // With no reveal due, the table is cleared straight away and no panel opens. A result of type
    // 1 is left alone.
    if (canShowresult && !hasCardsInfo && result.resultType != 1)
        ShowResultFromServer(result);
}

void SBJBlackJackManager::PerformSidebetResultsAction(const BJSideBetResult &result) {
    // The side-bet wins add up in winAmount, which the win line of a winning hand shows later.
    // ResetResultTextUI sets it back to zero.
    if (result.dealerPairWinAmount > 0)
        UpdateDealerHandWinAmount(result.dealerPairWinAmount);
    if (result.playerPairWinAmount > 0)
        table.winAmount += result.playerPairWinAmount;
    if (result.plusThreeWinAmount > 0)
        table.winAmount += result.plusThreeWinAmount;
}

// The dealer-pair win counts at once and shows on the dealer's badge a second later.
void SBJBlackJackManager::UpdateDealerHandWinAmount(std::int64_t cents) {
    table.winAmount += cents;
    const std::uint64_t game = game_;
    timeline.After(1.0, "UpdateDealerHandWinAmount", [this, game, cents] {
        if (game == game_)
            table.dealerHand.betAmount = cents;
    });
}

// The pair result of the deal reply, at the deal's end: the label glows, and the win lands on the
// pair spot or the lost stake goes to the dealer.
void SBJBlackJackManager::ResetSideBets() {
    if (!dealResponse)
        return;
    const BJSideBetResult *entry = nullptr;
    for (const BJSideBetResult &r : dealResponse->sideBetResult)
        if (r.seatNo == table.mainHand.seatNumber)
            entry = &r;
    if (!entry)
        return;
    // Identifiers 1 to 4 have a label that glows for two seconds; any other value lights none.
    if (entry->pairSideBetResultIdentifier >= 1 && entry->pairSideBetResultIdentifier <= 4) {
        table.glowingLabel = entry->pairSideBetResultIdentifier;
        timeline.After(2.0, "SideBetGlowAnimHandler", [this] { table.glowingLabel = 0; });
    }
    const std::int64_t win = entry->playerPairWinAmount;
    if (win > 0)
        AddFlight(SBJFlight::Kind::PairWinToSpot, table.mainHand.seatNumber, win);
    else if (table.mainHand.perfectBetAmount > 0)
        AddFlight(SBJFlight::Kind::PairChipsToDealer, table.mainHand.seatNumber, table.mainHand.perfectBetAmount);
    const std::uint64_t game = game_;
    // The spot changes when the chips have landed, to the win or to empty. betMemory still holds
    // the original pair stake, so a rebet is not affected.
    timeline.After(kChipJump, "ResetSideBets", [this, game, win] {
        if (game == game_)
            table.mainHand.perfectBetAmount = win > 0 ? win : 0;
    });
}

void SBJBlackJackManager::PerformInsuranceAction(const MPBJInsuranceResponse &reply) {
    if (!reply.insuranceValid)
        return;
    if (reply.seatNumber != table.mainHand.seatNumber) {
        Debug::LogOnProd("PlexaDebug : PerformInsuranceAction : no hand at seat " + std::to_string(reply.seatNumber));
        return;
    }
    // Option set 11 is an even-money offer and any other an insurance offer. The offer is only
    // recorded here; ShowInsuranceOrEvenMoney opens it once the cards are dealt.
    auto &list = reply.optionSetId == 11 ? table.evenMoneyHands : table.insuredHands;
    // One offer of each kind a hand; a repeated reply changes nothing.
    if (list.empty())
        list.push_back(reply);
}

void SBJBlackJackManager::ShowInsuranceOrEvenMoney(bool unfinished) {
    // Works on a sorted copy, so the seats are offered in order and the active list itself is not
    // rearranged.
    std::vector<std::int32_t> ordered = table.activeHandsList;
    std::sort(ordered.begin(), ordered.end());
    const std::uint64_t game = game_;
    if (table.currentInsuredhandIndex >= 0 && static_cast<std::size_t>(table.currentInsuredhandIndex) < ordered.size()) {
        const std::int32_t seat = ordered[static_cast<std::size_t>(table.currentInsuredhandIndex)];
        const auto has = [seat](const std::vector<MPBJInsuranceResponse> &l) {
            return std::any_of(l.begin(), l.end(), [seat](const MPBJInsuranceResponse &r) { return r.seatNumber == seat; });
        };
        // If both kinds were recorded for the seat, only the insurance offer opens.
        const bool insurance = has(table.insuredHands);
        if (insurance || has(table.evenMoneyHands)) {
            // Moved on before the popup opens, so CloseOffer's call looks at the next seat. With
            // one active seat, index 0 opens the offer, and after the answer index 1 is past the
            // end and the turn begins.
            ++table.currentInsuredhandIndex;
            timeline.After(insurance ? 0.3 : 0.5, insurance ? "ShowInsurancePopUp" : "ShowEvenMoneyPopUp",
                           [this, game, insurance] {
                               if (game != game_ || table.openOffer != SBJTable::Offer::None)
                                   return;
                               HideActionButtons();
                               // No decision may be made while the offer is open, so the buttons
                               // are all removed.
                               table.shownButtons.clear();
                               table.currentHand = SBJTable::Current::Main;
                               table.openOffer = insurance ? SBJTable::Offer::Insurance : SBJTable::Offer::EvenMoney;
                               if (insurance)
                                   timeline.After(0.2, "insurance", [this] { host_.PlaySound("insurance"); });
                           });
            return;
        }
    }
    // No offer is left: the index is reset for the next game and a hand takes the turn. A replayed
    // round resumes at the hand its options name, otherwise play starts with the main hand.
    table.currentInsuredhandIndex = 0;
    table.openOffer = SBJTable::Offer::None;
    std::int32_t at = 0;
    if (unfinished && currentGameOptions)
        at = currentGameOptions->currentHandIndex;
    if (at == 1 && table.splitHand)
        table.currentHand = SBJTable::Current::Split;
    else if (!ordered.empty())
        table.currentHand = SBJTable::Current::Main;
}

void SBJBlackJackManager::CloseOffer() {
    table.openOffer = SBJTable::Offer::None;
    ShowInsuranceOrEvenMoney(false);
}

void SBJBlackJackManager::AcceptInsurance() {
    if (table.openOffer != SBJTable::Offer::Insurance)
        return;
    // Half the main stake, an odd cent rounded up.
    const std::int64_t stake = (table.mainHand.betAmount + 1) / 2;
    // The debit happens at once, while the bet total and the insurance amount follow when the chip
    // lands. Without the funds the offer stays open, so it can still be declined.
    if (!CanPlaceBet(0, stake))
        return;
    AddFlight(SBJFlight::Kind::InsuranceIn, 0, stake);
    const std::uint64_t game = game_;
    timeline.After(kChipJump, "HandleInsuranceBet", [this, game, stake] {
        if (game != game_)
            return;
        UpdateBet(stake, false);
        table.insuranceBetAmount += stake;
    });
    host_.SendMessageToHub(SBJRequests::Insurance(table.mainHand.WireSeat(), true, -1));
    CloseOffer();
}

void SBJBlackJackManager::DeclineInsurance() {
    if (table.openOffer != SBJTable::Offer::Insurance)
        return;
    host_.SendMessageToHub(SBJRequests::Insurance(table.mainHand.WireSeat(), false, -1));
    CloseOffer();
}

void SBJBlackJackManager::AcceptEvenMoney() {
    if (table.openOffer != SBJTable::Offer::EvenMoney)
        return;
    // The stake is paid out now, so it leaves the table.
    AddFlight(SBJFlight::Kind::EvenMoneyOut, table.mainHand.seatNumber, table.mainHand.betAmount);
    // The 11 is the option set by which PerformInsuranceAction recognises even money; insurance
    // answers send -1 in its place. Unlike insurance, this costs the player nothing.
    host_.SendMessageToHub(SBJRequests::Insurance(table.mainHand.WireSeat(), true, 11));
    CloseOffer();
}

void SBJBlackJackManager::DeclineEvenMoney() {
    if (table.openOffer != SBJTable::Offer::EvenMoney)
        return;
    host_.SendMessageToHub(SBJRequests::Insurance(table.mainHand.WireSeat(), false, 11));
    CloseOffer();
}

void SBJBlackJackManager::PerformSetBetAction() {
    if (!finalbet || setBetUsed_)
        return;
    // One SetBet reply is applied once, although both the reply and the result panel lead here.
    // Its balance is absolute and replaces what the table has worked out itself.
    setBetUsed_ = true;
    UpdateBalance(finalbet->balance, true);
}

void SBJBlackJackManager::PerformGameOverAction() {
    // During the deal this is skipped, and CheckForGameFinish calls it again later.
    if (!table.allCardsOpened)
        return;
    IsUnfinishedGame = false;
    const bool revealing = revealRunning;
    hasCardsInfo = false;
    table._bShowResult = true;
    HideActionButtons();
    // These side-bet notices belong to the round that has ended and must not be found by a later
    // replay.
    if (allSeatData)
        allSeatData->clear();
    dealerSideBetResponse.reset();
    // A game that ended with no result panel to leave by goes back to betting.
    if (!table.resultPanelOpen && !revealing && !revealEnded && table.zoomedIn)
        ResetZoomUI();
}

// ---- results ----

// Once a game: after a dealer's bust its chips go to the player first.
void SBJBlackJackManager::OpenResultPanel(const MPBJGameResult &result) {
    // The reveal's end and a result reply can both lead here. The pending test covers the second
    // between a dealer's bust and its panel, when resultPanelOpen is not yet set.
    if (table.resultPanelOpen || timeline.Pending("ShowBustedResult"))
        return;
    if (result.dealerBust)
        ShowBustedResult(result);
    else
        ShowResultPanel(result);
}

void SBJBlackJackManager::ShowBustedResult(const MPBJGameResult &result) {
    AddFlight(SBJFlight::Kind::DealerChipsToPlayer, table.dealerHand.seatNumber, table.dealerHand.betAmount);
    const std::uint64_t game = game_;
    // The result is captured by value, since the stored one may be reset before the panel opens.
    timeline.After(1.0, "ShowBustedResult", [this, game, result] {
        if (game == game_)
            ShowResultPanel(result);
    });
}

// Each hand's result shows a moment after the panel, the hands side by side.
void SBJBlackJackManager::ShowResultPanel(const MPBJGameResult &result) {
    // This is what enables rebet, double and new stake.
    table.resultPanelOpen = true;
    table._bShowResult = true;
    const std::uint64_t game = game_;
    for (const PlayerHandsPayoffData &p : result.playerHandsPayoffData)
        for (std::size_t k = 0; k < p.playerHandInfo.size(); ++k)
            if (HandFor(p.seatNumber, k))
                timeline.After(0.1, "PerformResultAction", [this, game, seat = p.seatNumber, k, info = p.playerHandInfo[k]] {
                    if (game != game_)
                        return;
                    // The hand is looked up again when the step runs; a pointer taken now could be
                    // stale after a clear.
                    if (SBJHandData *hand = HandFor(seat, k))
                        PerformResultAction(info, *hand);
                });
    PerformSetBetAction();
}

void SBJBlackJackManager::AddFlight(SBJFlight::Kind kind, std::int32_t seat, std::int64_t cents) {
    // The queue is bounded: when it is full the oldest flight goes, so it does not grow when
    // nothing collects them.
    if (table.flights.size() >= kKeptEvents)
        table.flights.erase(table.flights.begin());
    table.flights.push_back(SBJFlight{kind, seat, cents});
}

void SBJBlackJackManager::ShowPopUp(SBPopUpType type, std::string text, std::int32_t seat) {
    if (table.banners.size() >= kKeptEvents)
        table.banners.erase(table.banners.begin());
    table.banners.push_back(SBJBanner{type, std::move(text), seat});
}

SBJHandData *SBJBlackJackManager::HandAt(std::int32_t seat) {
    // Finds a hand by its number on this table: 0 dealer, 1 player, 11 split. Delayed steps keep
    // such a number and not a reference, because the split hand can vanish.
    if (seat == table.dealerHand.seatNumber)
        return &table.dealerHand;
    if (seat == table.mainHand.seatNumber)
        return &table.mainHand;
    if (table.splitHand && seat == table.splitHand->seatNumber)
        return &*table.splitHand;
    return nullptr;
}

// The win counts at once; a chip for it flies from the dealer's cards and, landed, the hand's stake
// shows the win.
void SBJBlackJackManager::MoveWinningChipTohand(SBJHandData &hand, std::int64_t winOnHand) {
    table.winAmount += winOnHand;
    // Without a win there is no sound and no chip to fly.
    if (winOnHand <= 0)
        return;
    host_.PlaySound("SBJchips");
    AddFlight(SBJFlight::Kind::WinChipToHand, hand.seatNumber, winOnHand);
    const std::uint64_t game = game_;
    timeline.After(kChipJump, "MoveWinningChipTohand", [this, game, seat = hand.seatNumber, winOnHand] {
        if (game != game_)
            return;
        if (SBJHandData *h = HandAt(seat))
            h->winShown = winOnHand;
    });
}

// The dealer-pair settlement at the reveal: a win lands on the dealer's pair spot, a loss leaves it.
void SBJBlackJackManager::HandleDealerSideBetWinning(std::int64_t cents) {
    SBJHandData &dealer = table.dealerHand;
    if (cents > 0)
        AddFlight(SBJFlight::Kind::DealerPairWinToSpot, dealer.seatNumber, cents);
    else if (dealer.perfectBetAmount > 0)
        AddFlight(SBJFlight::Kind::DealerPairChipsAway, dealer.seatNumber, dealer.perfectBetAmount);
    const std::uint64_t game = game_;
    timeline.After(kChipJump, "HandleDealerSideBetWinning", [this, game, cents] {
        if (game == game_)
            table.dealerHand.perfectBetAmount = cents > 0 ? cents : 0;
    });
}

void SBJBlackJackManager::PerformResultAction(const PlayerHandInfo &info, SBJHandData &hand) {
    const std::int32_t code = resultCode(info.handResult);
    Debug::LogOnProd("PlexaDebug : PerformResultAction :" + std::to_string(code));
    table._last_localised_result_key.clear();
    table._last_localised_result_value.clear();
    table.winText = "Win: " + GetBetText(info.winOnHand);
    // Collects the codes of the hands shown this round; the test for a win below looks at all of
    // them.
    table.handResultIndex.push_back(code);
    auto moveWin = [&] { MoveWinningChipTohand(hand, info.winOnHand); };
    // The banner says the hand's own result.
    if (code == static_cast<std::int32_t>(BJHandResult::Bust))
        ShowPopUp(SBPopUpType::kBusted, std::to_string(hand.cardSum) + " " + Text("popup_bust"), hand.seatNumber);
    else if (code == static_cast<std::int32_t>(BJHandResult::Blackjack))
        ShowPopUp(SBPopUpType::kBlackJack, Text("popup_blackjack"), hand.seatNumber);
    else if (code == static_cast<std::int32_t>(BJHandResult::Push))
        ShowPopUp(SBPopUpType::kPush, std::to_string(hand.cardSum) + " " + Text("push_left_text"), hand.seatNumber);
    // Codes 2 and 3 are wins. Once one hand of a split has won, the line keeps showing the round's
    // win when the other hand's result follows.
    const bool won = std::any_of(table.handResultIndex.begin(), table.handResultIndex.end(),
                                 [](std::int32_t c) { return c == 2 || c == 3; });
    const auto winLine = [&](std::int64_t amount) {
        SetResultText("popup_you_win", "\n" + GetBetText(amount));
        table.resultColour = SBJColour::Green;
        hand.totalColour = SBJColour::Green;
        table.dealerHand.perfectBetAmount = 0;
    };
    if (won) {
        // The win has to be added before the line is written, because the line shows winAmount.
        if (info.winOnHand >= 1)
            moveWin();
        winLine(table.winAmount);
        return;
    }
    switch (code) {
    // A push sends winOnHand to the hand as a chip and shows in blue, without an amount.
    case 1:
        moveWin();
        table.dealerHand.perfectBetAmount = 0;
        SetResultText("push_left_text", "");
        table.resultColour = hand.totalColour = SBJColour::Blue;
        break;
    case 4:
        SetResultText("rebet_panel_information_bg", "");
        table.resultColour = hand.totalColour = SBJColour::Red;
        // The word is added behind the total, so a hand of 24 reads "24:" and then the word.
        hand.totalText += ":" + Text("popup_bust");
        table.dealerHand.perfectBetAmount = 0;
        break;
    case 5:
    case 7:
        SetResultText("rebet_panel_information_bg", "");
        table.resultColour = hand.totalColour = SBJColour::Red;
        table.dealerHand.perfectBetAmount = 0;
        break;
    case 6: {
        // Once, however many hands the dealer's bust pays.
        if (const std::string bust = ":" + Text("popup_bust"); !table.dealerHand.totalText.ends_with(bust))
            table.dealerHand.totalText += bust;
        std::int64_t a = info.winOnHand;
        // This line adds the pair wins of the deal reply to the hand's own win: 1000 with a player
        // pair of 600 shows 1600. winAmount is not used for it.
        if (dealResponse && !dealResponse->sideBetResult.empty())
            a += std::int64_t{dealResponse->sideBetResult[0].dealerPairWinAmount} +
                 dealResponse->sideBetResult[0].playerPairWinAmount;
        winLine(a);
        moveWin();
        break;
    }
    // Here the chip moves and the win counts, but the result line stays as it is.
    case 10:
        moveWin();
        break;
    default:
        break;
    }
}

void SBJBlackJackManager::ShowResultFromServer(const MPBJGameResult &result) {
    // A result of type 1 neither counts down the hands nor clears the table.
    if (result.resultType == 1)
        return;
    for (const PlayerHandsPayoffData &p : result.playerHandsPayoffData)
        for (std::size_t k = 0; k < p.playerHandInfo.size(); ++k) {
            const std::int32_t code = p.playerHandInfo[k].handResult;
            // Counts down the hands that have ended and stops at zero; codes -2, -1 and 10 leave a
            // hand in play.
            if (HandFor(p.seatNumber, k) && code != -2 && code != -1 && code != 10 && activeHandsCount > 0)
                --activeHandsCount;
        }
    ClearBetButtonAction();
}

void SBJBlackJackManager::ResetResultTextUI() {
    table.resultText.clear();
    table._last_localised_result_key.clear();
    table._last_localised_result_value.clear();
    table.resultColour = SBJColour::White;
    table.mainHand.totalText.clear();
    table.mainHand.totalColour = SBJColour::White;
    // The win and the collected codes must go together with the texts. A leftover 2 or 3 would
    // make the next round's first hand count as won.
    table.winAmount = 0;
    table.handResultIndex.clear();
    table._bShowResult = false;
}

ENGINE_REGISTER_COMPONENT(SBJBlackJackManager, "SBJBlackJackManager") {}
