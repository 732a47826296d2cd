/*
 * Runs a blackjack round against the server: requests go out through GameManager, and replies come
 * back to OnServerMessage, which checks them, stores them in members and starts the matching step
 * on the table. Replies can arrive while cards are still moving, so steps test flags such as
 * allCardsOpened and cardsAnimating, and a step held back is run later from the stored data. Once
 * left_ is set, requests are no longer sent and replies are ignored. A round found unfinished at
 * load takes its own path: its deal reply goes to StartUnfinishedGame, which rebuilds the hands
 * without dealing.
 */
#include "blackjack/BlackJackManager.h"

#include <algorithm>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackGameStates.h"
#include "blackjack/Card.h"
#include "blackjack/Chip.h"
#include "blackjack/GamePopUp.h"
#include "blackjack/Hand.h"
#include "blackjack/records/BJMessageType.h"
#include "blackjack/records/BJReply.h"
#include "blackjack/records/BJRequests.h"
#include "blackjack/records/CurrentSeatNumber.h"
#include "blackjack/records/SideBetData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "host/GameManager.h"
#include "services/ErrorUIHandler.h"
#include "services/SoundManager.h"

namespace {

engine::Ref<BlackJackManager> gInstance;

std::string lower(std::string s) {
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (auto &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Seat numbers from the server pass this test before they are used to find a hand; 0 and 6 both
// fail.
bool validSeat(std::int32_t seat) { return seat >= 1 && seat <= 5; }

} // namespace

// Uses the stored reference while it is live and otherwise searches the scene, so a caller that
// runs before awake can still find the manager. The result is null when the scene has none.
BlackJackManager *BlackJackManager::Instance() {
    if (auto *m = gInstance.get()) return m;
    gInstance = engine::findObjectOfType<BlackJackManager>();
    return gInstance.get();
}

// A name that matches nothing gets the last variant. awake calls this only for its four known
// names, so on that path the fallback stands for "zudvelvetblackjackprosp".
GameType BlackJackManager::VariantFor(const std::string &name) {
    if (name == "zudmhvelvetblackjack") return GameType::Zudmhvelvetblackjack_421;
    if (name == "zudmhvelvetblackjackes") return GameType::Zudmhvelvetblackjack_es;
    if (name == "zudblackjackpro") return GameType::ZudblackJackPro;
    return GameType::Zudvelvetblackjackprosp_694;
}

// For "zudmhvelvetblackjack" the order of tests decides: state "WV" gives 4 whatever the brand,
// and the brand counts only after that. Brand and state are compared without regard to case, the
// game name exactly. An unknown name gives -1, the same value GetGamesId returns for a missing
// entry.
std::int32_t BlackJackManager::GamesIdFor(const std::string &name, const std::string &brand, const std::string &state) {
    if (name == "zudvelvetblackjackprosp" || name == "zudblackjackpro") return 0;
    if (name == "zudmhvelvetblackjackes") return 1;
    if (name == "zudmhvelvetblackjack") {
        std::string b = lower(brand), s = lower(state);
        if (s == "wv") return 4;
        if (b == "dunvale" && s == "nj") return 2;
        if (b == "ktza") return 3;
        return 1;
    }
    return -1;
}

void BlackJackManager::awake() {
    if (!gInstance) gInstance = this;
    left_ = false;
    auto &settings = engine::Engine::get().settings();
    // Written only when the key is missing, so a sound choice saved in an earlier session
    // survives.
    if (!settings.hasKey("VELVETBJ_SOUND")) settings.setString("VELVETBJ_SOUND", "ON");
    if (auto *gm = GameManager::instance()) {
        // Clearing first leaves at most one entry, the one for the current name. With an unknown
        // name the map stays empty and GetGamesId returns -1.
        gamesDictionary.clear();
        gameName = gm->gameName.value_or("");
        static const char *known[] = {"zudvelvetblackjackprosp", "zudmhvelvetblackjack", "zudmhvelvetblackjackes",
                                      "zudblackjackpro"};
        if (std::find(std::begin(known), std::end(known), gameName) != std::end(known)) {
            CurrentGameType = VariantFor(gameName);
            gamesDictionary[gameName] =
                GamesIdFor(gameName, gm->GameBrandId.value_or(""), gm->GameState.value_or(""));
        }
        gm->SendGameLoadingStatus("gameLoaded");
    }
}

void BlackJackManager::onEnable() {
    // Without this guard a second enable would subscribe again, each reply would be handled twice,
    // and the first tokens would be lost.
    if (subscribed_) return;
    // The callbacks hold a reference rather than the bare pointer, so an event that fires after
    // this component is gone finds null and does nothing.
    engine::Ref<BlackJackManager> self(this);
    leftToken_ = GameManager::OnGameLeft.subscribe([self] {
        if (auto *m = self.get()) m->left_ = true;
    });
    serverToken_ = GameManager::OnServerMessageReceived.subscribe(
        [self](const std::string &group, const OrderedJson &whole, const std::string &type, const OrderedJson &args) {
            if (auto *m = self.get()) m->OnServerMessage(group, whole, type, args);
        });
    subscribed_ = true;
}

void BlackJackManager::onDisable() {
    if (!subscribed_) return;
    GameManager::OnServerMessageReceived.unsubscribe(serverToken_);
    GameManager::OnGameLeft.unsubscribe(leftToken_);
    subscribed_ = false;
}

void BlackJackManager::onDestroy() {
    onDisable();
    // The shared reference is cleared only when it names this object, so destroying a second
    // manager does not unhook the first.
    if (gInstance.get() == this) gInstance.reset();
}

void BlackJackManager::start() {
    IsUnfinishedGame = false;
    restored_ = false;
    UnFinishedInsuredHands.clear();
    auto *gm = GameManager::instance();
    auto *ui = uiManager ? uiManager.get() : BJUIManager::Instance();
    if (gm && gm->gameLoadData) {
        // Starts from default values so that nothing of an earlier load stays in loadData.
        loadData = GameInfo{};
        PlainRecord::read(*gm->gameLoadData, loadData);
        if (ui) ui->SetGameData(loadData.args);
        IsUnfinishedGame = loadData.args.hasUnfinishedGame;
    }
    // Comes after SetGameData, and runs even when there is no load data.
    if (ui) ui->OnStart();
}

std::int32_t BlackJackManager::GetGamesId() const {
    auto it = gamesDictionary.find(gameName);
    return it == gamesDictionary.end() ? -1 : it->second;
}

// Totals the first lastIndex cards, so the argument is a count rather than the last position. The
// remainder by 13 gives the rank: 0 is an ace, 1 to 8 are worth 2 to 9, and 9 to 12 are worth ten.
// An ace starts at 11 and drops to 1 when the total reaches 22. For cards 0, 13 and 8 the total
// goes 11, then 22 cut to 12, then 21.
std::int32_t BlackJackManager::GetDealerCardSum(std::int32_t lastIndex) const {
    std::int32_t total = 0, high = 0;
    // A count beyond the list is cut to its size, and a negative one skips the loop and gives 0.
    std::int32_t n = std::min<std::int32_t>(lastIndex, static_cast<std::int32_t>(cardsInfo.cards.size()));
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t r = cardsInfo.cards[static_cast<std::size_t>(i)] % 13;
        std::int32_t v = 0;
        if (r == 0) {
            v = 11;
            ++high;
        } else if (r < 9) {
            v = r + 1;
        } else {
            v = 10;
        }
        // The remainder of a negative number is not positive in C++, so a card of -5 would reach
        // the r < 9 branch and count as -4; here it counts as 0.
        if (r < 0) v = 0;
        total += v;
        if (total >= 22 && high > 0) {
            total -= 10;
            --high;
        }
    }
    return total;
}

std::unique_ptr<Card> BlackJackManager::GetCardForValue(std::int32_t value) {
    auto c = std::make_unique<Card>();
    c->Set(value);
    return c;
}

void BlackJackManager::ShowCheckingForBJPopUp(std::int32_t dealerCardSum, float delay) {
    // The deal passes 10 as the threshold, so a dealer sum of 9 shows nothing and a sum of 10
    // starts the popup.
    if (CurrentGameType != GameType::Zudvelvetblackjackprosp_694 || dealResponse.dealerCardSum < dealerCardSum) return;
    if (auto *ui = BJUIManager::Instance()) ui->startRoutine(ui->ShowCheckingForBJPopUp(delay));
}

void BlackJackManager::SendState(std::string_view state) {
    if (left_) return;
    if (auto *gm = GameManager::instance()) gm->SendGameState(state);
}

// ---- Requests ------------------------------------------------------------------------------------

void BlackJackManager::SendDealRequestToHub() {
    auto *am = AnimationManager::Instance();
    auto *gm = GameManager::instance();
    if (!am) return;
    // Drops the last round's hand update, which SeatChange could otherwise use to choose a seat.
    curHandData.reset();
    activeHandsCount = static_cast<std::int32_t>(am->activeHandsList.size());
    std::vector<BJRequests::DealSeat> seats;
    for (auto &[key, ref] : am->activeHandsList) {
        Hand *h = ref.get();
        if (!h) continue;
        seats.push_back({h->GetSeatNumber(), ConvertToInt(h->betAmount), ConvertToInt(h->perfectBetAmount),
                         ConvertToInt(h->sideBetAmount)});
    }
    // The dealer's side bet belongs to no seat, so it travels as its own argument, and is 0 when
    // there is no dealer hand.
    std::int64_t dealerSide = am->DealerHand ? ConvertToInt(am->DealerHand->sideBetAmount) : 0;
    // A balance from an earlier round must not come back.
    finalbet.reset();
    // While this is false a SetBet reply is only stored in finalbet; once it is true,
    // OnServerMessage applies the balance as soon as it comes.
    setBetStepDone = false;
    if (gm && !left_) gm->SendMessageToHub(BJRequests::Deal(seats, dealerSide));
    // Opens the gate for one deal reply. OnServerMessage closes it on acceptance, so a repeated
    // reply to the same deal is dropped.
    awaitingDeal_ = true;
    CurrentClickOptionId = 0;
}

void BlackJackManager::SendOptionResponseToHub(std::int32_t seatNumber, std::int32_t selectedOption,
                                               std::int32_t curHandIndex) {
    curHandData.reset();
    if (auto *gm = GameManager::instance(); gm && !left_)
        gm->SendMessageToHub(BJRequests::Option(seatNumber, selectedOption, curHandIndex));
    // Remembered because PerformCurrentHandDetails later needs it to tell the answer to a split
    // from that to another option.
    CurrentClickOptionId = selectedOption;
}

void BlackJackManager::SendInsuranceResponseToHub(std::int32_t seatNumber, bool status, std::int32_t optionSetID) {
    if (auto *gm = GameManager::instance(); gm && !left_)
        gm->SendMessageToHub(BJRequests::Insurance(seatNumber, status, optionSetID));
}

void BlackJackManager::SendBetLimitRequest(std::int32_t itemNo) {
    if (auto *gm = GameManager::instance(); gm && !left_) gm->SendMessageToHub(BJRequests::BetLimit(itemNo));
}

// ---- Replies -------------------------------------------------------------------------------------

void BlackJackManager::OnServerMessage(const std::string &group, const OrderedJson &, const std::string &type,
                                       const OrderedJson &args) {
    if (group != BJMessageType::GroupMessage && group != BJMessageType::GroupUnload) return;
    if (group == BJMessageType::GroupUnload || type == BJMessageType::UnloadGame) {
        if (auto *gm = GameManager::instance(); gm && !left_) gm->UnloadGame();
        // Set after the call above, which tests it. A second unload message then finds it set and
        // does not unload again.
        left_ = true;
        return;
    }
    if (left_) return;
    auto *am = AnimationManager::Instance();
    auto *ui = uiManager ? uiManager.get() : BJUIManager::Instance();
    if (!am || !ui) return;

    if (type == BJMessageType::NewGameResponse) {
        // An unfinished round's state comes once, unasked; any other deal reply answers a deal.
        const bool restore = IsUnfinishedGame && !restored_;
        // A restored round skips these tests because no deal was sent for it. In normal play the
        // reply must be awaited, the cards must be placed and none may be moving.
        if (!restore && (!awaitingDeal_ || !am->cardsPlaced || am->cardsAnimating)) {
            engine::Log::warning("blackjack: a deal reply that answers no deal is dropped");
            return;
        }
        awaitingDeal_ = false;
        pendingDealDebit.reset();
        DealerGamePopUp.reset();
        // ShowOptions waits for this to be true, so the first options of a round need no seat
        // change before them.
        isCurrentSeatChanged = true;
        currentGameResult.reset();
        CurrentPlayerHandQueue.clear();
        UnFinishedInsuredHands.clear();
        hasCardsInfo = false;
        // Must be filled before PerformDealAction, which reads the dealer sum and, for a restored
        // round, the hands from it.
        dealResponse = BJReply::Read<NewBJGameResponse>(args);
        SendState("GameInProgress");
        PerformDealAction();
    } else if (type == BJMessageType::CurrentHandData) {
        auto data = BJReply::Read<MPBJCurrentPlayerHandData>(args);
        // Later code takes element 0 of both lists without testing again in some places, so an
        // empty one has to stop here.
        if (data.currentHandData.empty() || data.currentHandData[0].handInfo.empty()) {
            engine::Log::warning("blackjack: a hand update without a hand is dropped");
            return;
        }
        curHandData = data;
        CurrentPlayerHandQueue.push_back(data);
        // The front of the queue is the update now being played. Only an update that finds the
        // queue empty starts at once; later ones wait for CheckAndPerformNextCurrentHand.
        if (CurrentPlayerHandQueue.size() == 1) PerformCurrentHandDetails(data);
    } else if (type == BJMessageType::SideBetResults) {
        auto data = BJReply::Read<SideBetData>(args);
        if (data.sideBetResult.empty()) return;
        sideBetResult = data.sideBetResult[0];
        engine::Ref<BlackJackManager> self(this);
        invoke("DealerPairResult", 0.5f, [self] {
            auto *m = self.get();
            auto *a = AnimationManager::Instance();
            if (m && a && a->DealerHand)
                a->DealerHand->HandleDealerSideBetWinning(m->sideBetResult.dealerPairWinAmount,
                                                          m->sideBetResult.pairSideBetResultIdentifier);
        });
    } else if (type == BJMessageType::Error) {
        OrderedJson data = BJReply::Data(args);
        auto *canvas = gameObject()->name() == "Canvas" ? gameObject() : engine::GameObject::findByName("Canvas");
        if (!ui->errorMessagePopup || !canvas) return;
        auto *dialog = engine::instantiate(*ui->errorMessagePopup, canvas);
        if (!dialog) return;
        dialog->transform().setAnchoredPosition({0, 0});
        dialog->setName(ui->errorMessagePopup->tree().value("name", dialog->name()));
        auto *handler = dialog->getComponent<ErrorUIHandler>();
        if (!handler) handler = dialog->getComponentInChildren<ErrorUIHandler>(true);
        engine::Ref<BlackJackManager> self(this);
        ErrorUIHandler::Callback cb;
        // Only an error that comes while a deal's debit is pending gets the callback that returns
        // the stake; for other errors the callback stays empty.
        if (pendingDealDebit) cb = [self] {
            if (auto *m = self.get()) m->OnDealError();
        };
        if (handler) handler->SetErrorMessageData(data, loadData.args.gameCurrencyDetails.symbol.value_or(""), cb);
    } else if (type == BJMessageType::SetBet) {
        finalbet = BJReply::Read<SetBet>(args);
        if (IsUnfinishedGame)
            if (auto *gm = GameManager::instance()) gm->BalanceDetailReq();
        // The round's balance step has run already: apply it now.
        if (setBetStepDone) PerformSetBetAction();
    } else if (type == BJMessageType::PlayerBetNotify) {
        // The list is emptied at game over rather than at the deal, because rebuilding a round
        // reads side bets that were stored before it. The cap of 64 bounds its growth until then.
        if (allSeatData.size() < 64) allSeatData.push_back(BJReply::Read<PlayerSideBetData>(args));
    } else if (type == BJMessageType::DealerBetNotify) {
        dealerSideBetResponse = BJReply::Read<DealerSideBetData>(args);
    } else if (type == BJMessageType::BetLimits) {
        chooseBetLimits = BJReply::Read<ChooseYourLimits>(args);
        ui->ShowBetLimitPopUp();
    } else if (type == BJMessageType::GameResult) {
        currentGameResult = BJReply::Read<MPBJGameResult>(args);
        // A result that is not the payoff makes the next seat change wait 2.5 seconds instead of
        // 1.
        _bAddDelay = currentGameResult->resultType != BJConstants::GAME_PAYOFF_IDENTIFIER;
        PerformGameResultAction();
    } else if (type == BJMessageType::SetCards) {
        cardsInfo = BJReply::Read<BJSetCards>(args);
        PerformSetCardsAction();
    } else if (type == BJMessageType::GameOver) {
        PerformGameOverAction();
    } else if (type == BJMessageType::InsuranceResponse) {
        insuranceResponse = BJReply::Read<MPBJInsuranceResponse>(args);
        if (insuranceResponse.insuranceValid && validSeat(insuranceResponse.seatNumber)) {
            if (insuranceResponse.optionSetId == 11) am->AddEvenMoneyHand(insuranceResponse);
            else am->AddInsuredHand(insuranceResponse);
            UnFinishedInsuredHands.push_back(insuranceResponse.seatNumber);
        }
    } else if (type == BJMessageType::GameOption) {
        auto options = BJReply::Read<MPGameOption>(args);
        // Index 0 is the seat's own hand and 1 its split hand; no other index has a hand to show
        // options for.
        if (!validSeat(options.seatNo) || options.currentHandIndex < 0 || options.currentHandIndex > 1) {
            engine::Log::warning("blackjack: an option set for no seat is dropped");
            return;
        }
        currentGameOptions = options;
        _enableButtons = true;
        PerFormGameOptionsAction(true);
    } else if (type == BJMessageType::CurrentSeatNumber) {
        auto seat = BJReply::Read<CurrentSeatNumber>(args);
        if (!validSeat(seat.currentSeatNumber)) {
            engine::Log::warning("blackjack: a seat change to no seat is dropped");
            return;
        }
        seatInfo = seat;
        // Holds ShowOptions back, since it waits for true, while the turn moves to the new seat.
        isCurrentSeatChanged = false;
        PerformSeatNumber();
    } else if (type == BJMessageType::NumberType) {
        if (loadData.args.hasUnfinishedGame) ui->SetUnfinishedBetLimitInfo(BJReply::Read<NumberType>(args).number);
    }
}

void BlackJackManager::OnDealError() {
    // The deal went unanswered: the table goes back to betting with the stakes in place.
    auto *am = AnimationManager::Instance();
    auto *ui = BJUIManager::Instance();
    // The pending debit is also the once-only guard: it is cleared before the balance rises, so a
    // second call returns here. With 500 pending and a balance of 9500, the table goes back to
    // 10000.
    if (!pendingDealDebit || !am || !ui || left_) return;
    std::int64_t debit = *pendingDealDebit;
    pendingDealDebit.reset();
    // A deal reply that turns up after this is dropped, because no deal is awaited any more.
    awaitingDeal_ = false;
    am->cardsPlaced = false;
    am->tempWorkIndex = -1;
    am->IsOpenToBet = true;
    ui->EnableChipHolder(true);
    ui->UpdateLatestBalance(ui->currentBalance + debit);
    am->EnableButtonsWithIds({0, 1, 6});
}

void BlackJackManager::StartUnfinishedGame() {
    auto *am = AnimationManager::Instance();
    auto *ui = uiManager ? uiManager.get() : BJUIManager::Instance();
    if (!am || !ui || restored_) return;
    // Closes the restore path for good until start runs again, so a second deal reply cannot
    // rebuild the hands on top of the first.
    restored_ = true;
    if (auto *gm = GameManager::instance(); gm && !left_) gm->SendActiveGameStatus();
    // Gathers the stakes on the table. A seat with side bets of 100 and 200, a main bet of 1000,
    // insurance of 500 and a split bet of 1000 adds 300 + 1000 + 500 + 1000 = 2800, and counts as
    // two hands. Negative amounts add nothing.
    std::int64_t sum = 0;
    std::int32_t hands = 0;
    for (const GameData &seat : dealResponse.gameData) {
        Hand *base = validSeat(seat.seatNo) ? am->HandAt(seat.seatNo) : nullptr;
        if (!base) {
            engine::Log::warning("blackjack: a restored seat " + std::to_string(seat.seatNo) + " is not at the table");
            continue;
        }
        const PlayerSideBetData *side = nullptr;
        for (auto &d : allSeatData)
            if (d.seatNo == seat.seatNo) {
                side = &d;
                break;
            }
        const BJSideBetResult *result = nullptr;
        for (auto &r : dealResponse.sideBetResult)
            if (r.seatNo == seat.seatNo) {
                result = &r;
                break;
            }
        bool first = false;   // a split record needs the seat's own hand record before it
        for (std::size_t i = 0; i < seat.handInfo.size() && i < 2; ++i) {
            const HandInfo &info = seat.handInfo[i];
            // A second record with index 0 turns this back to false and fails the next test. The
            // same happens when the seat is already active, as when the reply lists one seat
            // twice.
            if (info.handIndex == 0) first = !first && !am->IsActive(seat.seatNo);
            if (info.handIndex < 0 || info.handIndex > 1 || (info.handIndex == 0 && !first) ||
                (info.handIndex == 1 && (!first || base->splithandInstance))) {
                engine::Log::warning("blackjack: a restored hand record that does not fit is dropped");
                continue;
            }
            Hand *hand = base;
            if (info.handIndex == 0 && side) sum += std::max(side->playerSideBet, 0) + std::max(side->plusThreeBet, 0);
            // The side bets go with the main record only, so a split record does not bring them in
            // again.
            base->SetUnfinshPreviousBets(info, info.handIndex == 0 ? side : nullptr);
            // With a handResult of 9 no split hand is created, and the record is drawn on the base
            // hand instead.
            if (info.handIndex == 1 && info.handResult != 9) {
                hand = base->CreateUnfinishSplitHand(seat, info);
                if (!hand) continue;
                hand->betAmount = std::max(info.betOnHand, 0);
            }
            sum += std::max(info.betOnHand, 0);
            if (info.handIndex == 0 && info.insuranceBet > 0) {
                if (auto *chip = am->GetChipFromHolder(info.insuranceBet, am->insuranceCoinPoint.get(), true)) {
                    if (am->refferencePointForInstantiate)
                        chip->transform().setPosition(am->refferencePointForInstantiate->transform().position());
                    if (auto *c = chip->getComponent<Chip>()) c->setEnabled(false);
                    // The jump takes 0.01 seconds, so the chip of a bet made earlier appears in
                    // place almost at once.
                    engine::tween::localJump(chip->transform(), {0, 0, 0}, 15, 1, 0.01f);
                    base->insuranceChip = chip;
                }
                if (auto *d = am->DealerHand.get()) d->HandleInsuranceBet(info.insuranceBet);
                sum += info.insuranceBet;
            }
            hand->AssignServerDataToHand(seat);
            hand->DrawUnfinshCards(info, side, result);
            ++hands;
            // Only the base hand is registered under the seat; the split hand is reached through
            // its splithandInstance.
            if (!am->IsActive(seat.seatNo)) am->AddActiveHand(seat.seatNo, base);
        }
    }
    if (dealerSideBetResponse && dealerSideBetResponse->dealerSideBet >= 0) sum += dealerSideBetResponse->dealerSideBet;
    activeHandsCount = hands;
    ui->UpdateBet(sum, false, true);
    am->UpdateSortedDictionary();
    // Marks the table as fully dealt. Without allCardsOpened, the dealer's cards, the result and
    // the game over message would be held back.
    am->allCardsOpened = am->cardsPlaced = true;
    am->IsOpenToBet = false;
    if (auto *d = am->DealerHand.get())
        d->DrawUnfinshDealerCards(dealResponse.dealerCardInfo, dealResponse.dealerCardSum,
                                  dealerSideBetResponse ? &*dealerSideBetResponse : nullptr);
    engine::Ref<BlackJackManager> self(this);
    invoke("WaitBeforeInsurance", 1.0f, [self] {
        auto *a = AnimationManager::Instance();
        if (self && a && !self->left_) a->ShowInsuranceOrEvenMoney(true);
    });
}

void BlackJackManager::PerformDealAction() {
    if (auto *gm = GameManager::instance(); gm && !left_) gm->SendActiveGameStatus();
    ShowCheckingForBJPopUp(10, 2);
    // The pro table's "place a bet" marquee goes with the deal, a rebuilt round's too.
    if (CurrentGameType == GameType::ZudblackJackPro)
        if (auto *ui = BJUIManager::Instance()) ui->ShowMinMaxScrollText(false);
    if (IsUnfinishedGame) {
        StartUnfinishedGame();
        return;
    }
    if (auto *am = AnimationManager::Instance()) am->PerformHitOrDealActionFromServer();
}

// _enableButtons makes each option set show once. When cards are still moving the method returns
// with the flag set, so a later call can show the stored options.
void BlackJackManager::PerFormGameOptionsAction(bool canPlayerSound) {
    auto *am = AnimationManager::Instance();
    if (!am || am->cardsAnimating || !_enableButtons) return;
    _enableButtons = false;
    if (!am->currentHand) am->CheckAndAssignCurrentHand();
    startRoutine(ShowOptions(canPlayerSound));
}

engine::Routine BlackJackManager::ShowOptions(bool canPlayerSound) {
    co_await engine::waitUntil([this] { return isCurrentSeatChanged && !IsMPGameResultShow; });
    co_await engine::waitSeconds(1.0f);
    // Looked up after the waits, because a pointer taken before them could be stale by now.
    auto *am = AnimationManager::Instance();
    if (!am) co_return;
    if (auto *h = am->currentHand.get()) h->ResetHand();
    _bAddDelay = false;
    Hand *hand = am->ActiveHand(currentGameOptions.seatNo);
    // Index 1 picks the split hand when that hand carries index 1 as well; when the indexes
    // differ, the seat's base hand stays chosen.
    if (hand && hand->splithandInstance && hand->splithandInstance->handIndex == currentGameOptions.currentHandIndex)
        hand = hand->splithandInstance.get();
    if (!hand) {
        engine::Log::warning("blackjack: options for a seat not in play are dropped");
        co_return;
    }
    am->currentHand = hand;
    hand->ResetHand();
    hand->SetSelectedHand(canPlayerSound);
    hand->StartResetSideBets(dealResponse);
    // When the payoff result is already in, the round is decided and the option buttons stay as
    // they are.
    if (!(currentGameResult && currentGameResult->resultType == BJConstants::GAME_PAYOFF_IDENTIFIER))
        am->EnableButtonsWithIds(currentGameOptions.enabaledOptionIds);
}

void BlackJackManager::PerformSeatNumber() {
    auto *am = AnimationManager::Instance();
    if (!am) return;
    if (am->isSplitAnimating) {
        // The turn is not switched during a split animation, so this lets ShowOptions go on
        // instead of waiting for a change that will not run.
        isCurrentSeatChanged = true;
        return;
    }
    if (!seatInfo) return;
    startRoutine(SeatChange());
}

engine::Routine BlackJackManager::SeatChange() {
    co_await engine::waitWhile([] {
        auto *am = AnimationManager::Instance();
        return am && am->cardsAnimating;
    });
    if (!seatInfo) co_return;
    // Copied before the next wait, since a game over can reset seatInfo in the meantime.
    std::int32_t seat = seatInfo->currentSeatNumber;
    co_await engine::waitSeconds(_bAddDelay ? 2.5f : 1.0f);
    auto *am = AnimationManager::Instance();
    if (!am) co_return;
    // When TotalInHand is 1, the seat in the latest hand update takes the place of the announced
    // one.
    if (curHandData && am->TotalInHand == 1 && validSeat(curHandData->currentSeatNumber))
        seat = curHandData->currentSeatNumber;
    am->SwitchActiveHandTurn(seat, true);
}

void BlackJackManager::PerformCurrentHandDetails(const MPBJCurrentPlayerHandData &details) {
    auto *am = AnimationManager::Instance();
    Hand *current = am ? am->currentHand.get() : nullptr;
    if (!am || details.currentHandData.empty() || details.currentHandData[0].handInfo.empty() || !current) {
        // The update is taken off even though it cannot be shown. Left in place, it would block
        // the queue, because a new update starts only when it is alone there.
        if (!CurrentPlayerHandQueue.empty()) CurrentPlayerHandQueue.pop_front();
        return;
    }
    const auto &infos = details.currentHandData[0].handInfo;
    const HandInfo &first = infos[0];
    if (first.handIndex == 1) {
        // The current hand may be the base, which owns the split hand, or already the split hand
        // itself; the record goes to the split hand in the first case and to the current hand in
        // the second.
        Hand *target = current->splithandInstance && current->splithandInstance->handIndex == 1
                           ? current->splithandInstance.get() : current;
        target->SetHandsInfo(first);
        target->handIndex = 1;
        target->DrawSplitCard(CardDrawType::OneCard);
        target->IsSplitActive = false;
        return;
    }
    if (first.handIndex != 0) {
        am->PerformHitOrDealActionFromServer();
        return;
    }
    if (CurrentClickOptionId == 8) {
        ++activeHandsCount;
        // A split is drawn as a pair only when both records are present and the second holds at
        // least two cards. Otherwise the code falls through and draws one card on the current
        // hand.
        if (infos.size() == 2 && infos[1].cards.size() > 1 && current->splithandInstance) {
            current->SetHandsInfo(infos[0]);
            current->handIndex = 0;
            current->splithandInstance->SetHandsInfo(infos[1]);
            current->splithandInstance->handIndex = 1;
            current->DrawSplitCard(CardDrawType::TwoCard);
            return;
        }
    }
    current->SetHandsInfo(infos[0]);
    current->handIndex = 0;
    current->DrawSplitCard(CardDrawType::OneCard);
}

void BlackJackManager::CheckAndPerformNextCurrentHand(Hand *refHand) {
    // The front entry is the update that has just finished, so it goes before the queue is tested
    // for more.
    if (!CurrentPlayerHandQueue.empty()) CurrentPlayerHandQueue.pop_front();
    if (refHand && (CurrentClickOptionId == 6 || !CurrentPlayerHandQueue.empty() || refHand->cardSum == 21)) {
        CurrentClickOptionId = 0;
        // A total above 21 is not spoken here.
        if (refHand->cardSum <= 21) refHand->PlaySelectedHandSound(refHand->cardSum);
    }
    if (!CurrentPlayerHandQueue.empty()) {
        auto next = CurrentPlayerHandQueue.front();
        curHandData = next;
        PerformCurrentHandDetails(next);
    }
}

void BlackJackManager::PerformSetBetAction() {
    if (!finalbet) return;
    std::int64_t balance = finalbet->balance;
    // Taken out before it is used, so one SetBet reply changes the balance once.
    finalbet.reset();
    if (auto *ui = BJUIManager::Instance()) ui->UpdateLatestBalance(balance);
}

void BlackJackManager::PerformSetCardsAction() {
    hasCardsInfo = true;
    auto *am = AnimationManager::Instance();
    // If the cards are not all open yet, hasCardsInfo stays true and CheckForGameFinish starts the
    // reveal later.
    if (am && am->allCardsOpened) StartDealerReveal();
}

void BlackJackManager::StartDealerReveal() { startRoutine(DealerRevealStart()); }

engine::Routine BlackJackManager::DealerRevealStart() {
    co_await engine::waitSeconds(0.6f);
    auto *am = AnimationManager::Instance();
    if (!am) co_return;
    if (auto *h = am->currentHand.get(); h && (h->IsBusted || h->IsPushed)) co_await engine::waitSeconds(0.7f);
    // Marks the dealer's cards as used, so CheckForGameFinish does not start a second reveal from
    // them.
    hasCardsInfo = false;
    startRoutine(RevealRoutine());
}

engine::Routine BlackJackManager::RevealRoutine() {
    auto *am = AnimationManager::Instance();
    if (!am) co_return;
    if (auto *h = am->currentHand.get()) h->ResetHand();
    co_await engine::waitSeconds(0.6f);
    am = AnimationManager::Instance();
    Hand *dealer = am ? am->DealerHand.get() : nullptr;
    // Works on a copy, because a new SetCards reply could replace cardsInfo during the waits
    // below.
    BJSetCards cards = cardsInfo;
    // The card to turn over is at index 1, so at least two are needed.
    if (!dealer || cards.cards.size() < 2) {
        engine::Log::warning("blackjack: a dealer hand of fewer than two cards is not shown");
        co_return;
    }
    dealer->cardSum = cards.cardCount;
    dealer->RevealCardForDealer(cards.cards[1], cards.cards.size() > 2);
    if (cards.cards.size() == 2) dealer->SetSumText(std::to_string(cards.cardCount));
    co_await engine::waitSeconds(0.5f);
    if (cards.cards.size() > 2) {
        // Beyond a real shoe nothing more is drawn.
        std::size_t last = std::min<std::size_t>(cards.cards.size(), 24);
        // Cards 0 and 1 are already on the table. With five cards the loop draws indexes 2, 3 and
        // 4 and passes true for 4 alone; the cut at 24 allows at most 22 draws.
        for (std::size_t i = 2; i < last; ++i) {
            am = AnimationManager::Instance();
            if (!am) co_return;
            co_await am->QueueAddCardForDealer(cards.cards[i], i + 1 == last);
        }
    } else if (dealResponse.dealerCardSum == 1 && cards.cardCount == 21) {
        // A dealer sum of 1 at the deal together with 21 in two cards means an ace was showing
        // over a blackjack.
        if (am) am->handlePlayerSideBetAtResult = true;
    }
    if (currentGameResult && currentGameResult->dealerBust) {
        co_await engine::waitSeconds(1.0f);
        am = AnimationManager::Instance();
        dealer = am ? am->DealerHand.get() : nullptr;
        auto *ui = BJUIManager::Instance();
        if (!dealer || !ui) co_return;
        dealer->SetSumTextEnable(false);
        am->PlaySound("Bust");
        ui->ShowPopUp(PopUpType::kBusted, std::to_string(dealer->cardSum) + " BUST", dealer->gameObject(), true, false,
                      false);
    }
}

void BlackJackManager::PerformGameResultAction() {
    auto *am = AnimationManager::Instance();
    // Without open cards nothing is shown, but the result stays in currentGameResult and
    // ReplayAfterDeal tries again.
    if (am && am->allCardsOpened && currentGameResult) am->startRoutine(am->QueueShowResultFromServer(*currentGameResult));
}

void BlackJackManager::PerformGameOverAction() {
    auto *am = AnimationManager::Instance();
    if (!am || !am->allCardsOpened) return;
    _bAddDelay = false;
    // From here the next deal reply takes the normal path and has to answer a deal.
    IsUnfinishedGame = false;
    hasCardsInfo = false;
    allSeatData.clear();
    UnFinishedInsuredHands.clear();
    seatInfo.reset();
    dealerSideBetResponse.reset();
    SendState("GameOver");
    if (auto *gm = GameManager::instance(); gm && !left_) gm->SendIdleGameStatus();
}

void BlackJackManager::CheckForGameFinish() {
    auto *am = AnimationManager::Instance();
    if (!hasCardsInfo || !am || !am->allCardsOpened) return;
    // Covers the case where the dealer's cards arrived before the table's cards were all open: the
    // steps that were held back run again in order.
    startRoutine(ReplayAfterDeal());
}

engine::Routine BlackJackManager::ReplayAfterDeal() {
    // This wait covers only the pauses before the reveal; DealerRevealStart launches RevealRoutine
    // as a routine of its own and does not wait for it.
    co_await DealerRevealStart();
    co_await engine::waitSeconds(1.0f);
    PerformGameResultAction();
    co_await engine::waitSeconds(1.0f);
    PerformGameOverAction();
}

ENGINE_ENUM_NAMES(BJConstants::CurrentGame, {"VelvetBlackJackPro", BJConstants::CurrentGame::VelvetBlackJackPro},
                  {"PerfectBlackJack", BJConstants::CurrentGame::PerfectBlackJack},
                  {"SliderBlackJack", BJConstants::CurrentGame::SliderBlackJack},
                  {"SliderBlackJackPro", BJConstants::CurrentGame::SliderBlackJackPro});

ENGINE_REGISTER_COMPONENT(BlackJackManager, "BlackJackManager") {
    // The field may stay unset: start, OnServerMessage and StartUnfinishedGame then fall back to
    // BJUIManager::Instance().
    t.field("uiManager", &BlackJackManager::uiManager);
    t.field("ChipPath", &BlackJackManager::ChipPath);
    t.field("CurrentGame", &BlackJackManager::CurrentGame);
}
