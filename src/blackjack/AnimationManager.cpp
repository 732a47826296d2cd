/*
 * Runs the blackjack table on the client: it turns button clicks into bets and requests to the
 * hub, and plays the answers back as moving cards, chips, offer panels and results. Bets gather in
 * placedChips, allBetAmountDict and activeHandsList; DealCardStart checks them, sets cardsPlaced
 * and sends the request, and PerformHitOrDealActionFromServer later starts the matching card
 * routine. After the deal, ShowInsuranceOrEvenMoney walks the seats that have offers, then the
 * player acts on currentHand. QueueShowResultFromServer settles hands one by one, and
 * QueueReceivedGameOverMsgFromServer clears the table and reopens betting. The long steps are
 * coroutines, so hands and managers are looked up again after a wait, as they may be gone by then.
 */
#include "blackjack/AnimationManager.h"

#include <algorithm>

#include "blackjack/BJMoney.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackGameStates.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Card.h"
#include "blackjack/Chip.h"
#include "blackjack/Hand.h"
#include "blackjack/PerfectTable.h"
#include "blackjack/records/BJHandResult.h"
#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/assets/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/GameManager.h"
#include "services/SoundManager.h"

namespace {

engine::Ref<AnimationManager> gInstance;

// Shown by DealCardStart when activeHandsList is empty, for example when the dealer's side bet is
// the sole stake on the table.
const char *kNoMainBet = "You cannot place a side bet without placing main bet.";

std::vector<engine::GameObject *> liveChildren(engine::GameObject *parent) { return AnimationManager::LiveChildren(parent); }

} // namespace

// Uses the cached reference while it still points to a live object and searches the scene
// otherwise. The result is null when the scene holds no such component.
AnimationManager *AnimationManager::Instance() {
    if (auto *m = gInstance.get()) return m;
    gInstance = engine::findObjectOfType<AnimationManager>();
    return gInstance.get();
}

// Replaces the cached reference without a check. Passing null makes the next Instance() call
// search the scene again.
void AnimationManager::SetInstance(AnimationManager *m) { gInstance = m; }

// A missing BlackJackManager counts as having left, so button handlers, sounds and pop-ups that
// ask this first also stay quiet while the game is being torn down.
bool AnimationManager::Left() {
    auto *bm = BlackJackManager::Instance();
    return !bm || bm->left();
}

// Does nothing once the table was left, without an AssetMapper, or when the name has no clip, so
// callers can pass a name without testing anything first.
void AnimationManager::PlaySound(const std::string &name) {
    if (Left()) return;
    if (auto *mapper = AssetMapper::Instance())
        if (auto clip = mapper->GetAudioClip(name)) SoundManager::PlaySound(clip);
}

// ---- Seats ---------------------------------------------------------------------------------------

std::vector<engine::GameObject *> AnimationManager::LiveChildren(engine::GameObject *parent) {
    // Objects marked for destruction can still be listed as children, so they are filtered out
    // here; otherwise counts and loops would include chips or cards that are on their way out. The
    // result is a separate list, which lets callers destroy its entries while looping over it. A
    // null parent gives an empty list.
    std::vector<engine::GameObject *> out;
    if (!parent) return out;
    for (auto &c : parent->children())
        if (!c->isDestroying()) out.push_back(c.get());
    return out;
}

// Child 0 is the dealer and the following children are the seats, so a seat number doubles as the
// child index. Negative or too large indexes and children without a Hand give null. The index
// counts raw children, including those being destroyed, unlike LiveChildren.
Hand *AnimationManager::HandAt(std::int32_t childIndex) const {
    auto *root = handRoot.get();
    if (!root || childIndex < 0 || static_cast<std::size_t>(childIndex) >= root->childCount()) return nullptr;
    return root->child(static_cast<std::size_t>(childIndex))->getComponent<Hand>();
}

// Scans in insertion order and returns the first entry with this key. The result is null when the
// key is absent and also when the entry's hand no longer exists.
Hand *AnimationManager::ActiveHand(std::int32_t key) const {
    for (auto &[k, h] : activeHandsList)
        if (k == key) return h.get();
    return nullptr;
}

// The first hand registered under a key stays, so a second chip on the same seat changes nothing.
// New seats go to the end, which makes front() the seat that was bet on first, not the lowest
// seat.
void AnimationManager::AddActiveHand(std::int32_t key, Hand *h) {
    for (auto &[k, v] : activeHandsList)
        if (k == key) return;
    activeHandsList.emplace_back(key, h);
}

// Removes whatever entries carry the key and accepts a key that is absent. sortedDictionary is a
// separate copy and keeps the hand until UpdateSortedDictionary runs.
void AnimationManager::RemoveActiveHand(std::int32_t key) {
    std::erase_if(activeHandsList, [key](auto &e) { return e.first == key; });
}

// Includes the dealer's hand, so loops that look up bets by seat map it to key 0 through
// IsDealerHand.
std::vector<Hand *> AnimationManager::AllHands() const {
    std::vector<Hand *> out;
    for (auto *c : liveChildren(handRoot.get()))
        if (auto *h = c->getComponent<Hand>()) out.push_back(h);
    return out;
}

// ---- Start-up ------------------------------------------------------------------------------------

void AnimationManager::awake() {
    // An instance that is already set, through SetInstance or an earlier search, is left in place.
    if (!gInstance) gInstance = this;
    auto *go = gameObject();
    chipContent = go->find("Scroll View/Viewport/Content");
    refferencePointForInstantiate = go->find("RefferencePoint");
    if (auto *d = HandAt(0)) {
        DealerHand = d;
        dealerHandTrans = d->gameObject();
    }
    wireButton(dealButton.get(), [this] {
        PlaySound("ButClick");
        DealCardStart(0, 0, true, false, true);
    });
    wireButton(hitButton.get(), [this] {
        // A hit on 17 or more is confirmed first: with a sum of 16 HitAction runs at once, with 17
        // the alert opens and its Yes button calls HitAction.
        PlaySound("ButClick");
        if (currentHand && currentHand->cardSum >= 17)
            ShowAlertPopUp("Are you Sure you want to HIT ?", ButtonType::Hit, false);
        else
            HitAction();
    });
    wireButton(standButton.get(), [this] {
        PlaySound("ButClick");
        // The mirror of the hit check: a stand below 10 is confirmed first, so 9 opens the alert
        // and 10 stands at once. Without a current hand StandAction still runs, which then just
        // hides the buttons and reports the state.
        if (!currentHand || currentHand->cardSum >= 10) {
            StandAction();
        } else {
            ShowAlertPopUp("Are you Sure you want to STAND ?", ButtonType::Stand, false);
            if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::StandActionPopup));
        }
    });
    // Both double buttons are shown together by id 6. This one doubles the bets across the table,
    // while the second acts on the current hand and refuses until cardsPlaced is set.
    wireButton(doubleButton.get(), [this] { DoubleAction(); });
    wireButton(doubleButton2.get(), [this] { DoubleBetAndStandAction(); });
    wireButton(splitButton.get(), [this] {
        PlaySound("split");
        SplitAction();
    });
    wireButton(surrunderButton.get(), [this] {
        PlaySound("ButClick");
        // The buttons go before the request is sent, so a second click cannot send another
        // decision for the same hand.
        DisableButtons();
        SurrunderCoin();
    });
    wireButton(undoButton.get(), [this] {
        PlaySound("ButClick");
        UndoAction();
    });
    wireButton(clearButton.get(), [this] {
        PlaySound("ButClick");
        // The remembered bets are dropped here because ClearBetButtonAction keeps them. The end of
        // a round uses that same method and must leave them in place for the rebet buttons.
        allBetAmountDict.clear();
        if (auto *ui = BJUIManager::Instance()) ui->UpdateBet(0, true, true);
        ClearBetButtonAction(false);
        if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::ClearedBets));
    });
    wireButton(rebetButton.get(), [this] {
        PlaySound("ButClick");
        RebetButtonAction();
    });
    wireButton(rebetAndDeal.get(), [this] {
        PlaySound("ButClick");
        RebetAndDealButtonAction();
    });
    wireButton(doubleAndDeal.get(), [this] {
        PlaySound("ButClick");
        DoubleAndDealAction();
    });
    wireButton(dealerPairButton.get(), [this] {
        // Tested before the sound, so a click during a round is silent. DealCardStart clears
        // IsOpenToBet and the end of the round sets it again.
        if (!IsOpenToBet) return;
        PlaySound("chips");
        DealerPairButtonAction();
    });
    // Rebuilt from the scroll content, so the list follows the rack's order. Each chip gets a link
    // back to this manager.
    allChipList.clear();
    for (auto *c : liveChildren(chipContent.get()))
        if (auto *chip = c->getComponent<Chip>()) {
            allChipList.push_back(chip);
            chip->chipAnimationReff = this;
        }
    // The first chip of the rack is preselected. BetAChipFromHolder returns 0 without a selected
    // chip, so with an empty rack no chip can be bet through it.
    if (!allChipList.empty()) {
        selectedChip = allChipList.front()->gameObject();
        selectedChipValue = allChipList.front()->chipAmount;
    }
    // Moves the card prefab object itself to the deck, not a copy. NewCard sets position and
    // rotation again on the copies it makes.
    if (auto *card = cardPrefab.get(); card && rightDeck) card->transform().setPosition(rightDeck->transform().position());
}

void AnimationManager::start() {}

void AnimationManager::onDestroy() {
    // Cleared just when this object is the registered one; otherwise a second manager going away
    // would unregister the one still in use.
    if (gInstance.get() == this) gInstance.reset();
}

// Gives a button exactly one action. Earlier listeners are removed first, because ShowAlertPopUp
// wires its buttons anew each time it opens and would otherwise stack up old actions. A missing
// object or Button component is skipped.
void AnimationManager::wireButton(engine::GameObject *b, std::function<void()> fn) {
    if (!b) return;
    auto *button = b->getComponent<engine::ui::Button>();
    if (!button) return;
    button->onClick.removeAllListeners();
    // The actions passed in capture the plain this pointer. Testing this reference before calling
    // fn keeps a late click from reaching a manager that was destroyed, and Left() stops clicks
    // once the table was left.
    engine::Ref<AnimationManager> self(this);
    button->onClick.addListener([self, fn = std::move(fn)] {
        if (self && !Left()) fn();
    });
}

void AnimationManager::showButton(engine::GameObject *b, bool on) {
    if (b) b->setActive(on);
}

// ---- Buttons -------------------------------------------------------------------------------------

bool AnimationManager::offerPanelOpen() const {
    return (insurancePopUp && insurancePopUp->activeSelf()) || (evenMoneyPopUp && evenMoneyPopUp->activeSelf());
}

// Shows exactly the listed buttons by hiding the whole set first, so an empty list hides them all.
// While an insurance or even money panel is open the call has no effect, which keeps game buttons
// from appearing next to an unanswered offer.
void AnimationManager::EnableButtonsWithIds(const std::vector<std::int32_t> &ids) {
    if (offerPanelOpen()) return;
    // These four buttons sit in groups, and the parent object is switched along with them.
    // EnableButtonWithIndex turns a group back on when its button is wanted.
    for (auto *g : {dealButton.get(), hitButton.get(), rebetButton.get(), rebetAndDeal.get()})
        if (g && g->parent()) g->parent()->setActive(false);
    for (auto *b : {dealButton.get(), hitButton.get(), clearButton.get(), standButton.get(), rebetButton.get(),
                    rebetAndDeal.get(), doubleAndDeal.get(), doubleButton.get(), doubleButton2.get(),
                    splitButton.get(), surrunderButton.get(), undoButton.get()})
        showButton(b, false);
    for (std::int32_t id : ids) EnableButtonWithIndex(id);
}

// Translates an option id into the buttons it shows. Ids 3, 4, 5, 6 and 8 are the same numbers
// that SendOptionResponseToHub is given for hit, stand, surrender, double and split, so both
// places must change together. An id without a case, such as 2 or 7, is ignored.
void AnimationManager::EnableButtonWithIndex(std::int32_t id) {
    auto withGroup = [this](engine::GameObject *b) {
        showButton(b, true);
        if (b && b->parent()) b->parent()->setActive(true);
    };
    switch (id) {
    case 0: withGroup(dealButton.get()); break;
    case 1: showButton(clearButton.get(), true); break;
    case 3: withGroup(hitButton.get()); break;
    case 4: showButton(standButton.get(), true); break;
    case 5: showButton(surrunderButton.get(), true); break;
    case 6:
        showButton(doubleButton.get(), true);
        showButton(doubleButton2.get(), true);
        break;
    case 8: showButton(splitButton.get(), true); break;
    case 12: showButton(doubleAndDeal.get(), true); break;
    case 13:
        withGroup(rebetAndDeal.get());
        // Brings the table back to the position of seat 3 when a new round is offered. The call
        // does nothing in landscape.
        ScrollMoveForDeal(3);
        break;
    case 14: withGroup(rebetButton.get()); break;
    case 15: showButton(undoButton.get(), true); break;
    default: break;
    }
}

void AnimationManager::RefreshUndoButtons() {
    // Once cards are on the table the bets are fixed, so the buttons are left as they are.
    if (cardsPlaced) return;
    std::vector<std::int32_t> ids{0, 1, 6};
    // Undo is offered from the second entry on. After one chip the ids are 0, 1 and 6; after two
    // they are 0, 1, 6 and 15.
    if (placedChips.size() >= 2) ids.push_back(15);
    EnableButtonsWithIds(ids);
}

void AnimationManager::ResetChipPosition() {
    for (auto &c : allChipList)
        if (auto *chip = c.get()) chip->OnResetClick();
}

// Looks for the picture under the table's ChipPath and puts it on the child named CoinImage. If
// the manager, key, sprite or child is missing the chip keeps the picture it was created with.
// Insurance chips share one fixed picture whatever their amount.
void AnimationManager::SetPicture(engine::GameObject *chip, std::int64_t amount, bool insurance) {
    auto *bm = BlackJackManager::Instance();
    if (!chip || !bm) return;
    // The key is formatted here from the amount, never taken from outside text.
    std::string key = insurance ? std::string("ChipInsurance") : BJMoney::PictureKey(amount);
    if (key.empty()) return;
    auto sprite = engine::Engine::get().service<engine::Resources>().load<engine::Sprite>(bm->ChipPath + "/" + key);
    if (!sprite) return;
    if (auto *img = chip->find("CoinImage"))
        if (auto *i = img->getComponent<engine::ui::Image>()) i->sprite = sprite;
}

// Builds a new chip on each call; nothing is taken from a pool, so the caller has to destroy or
// keep it. Without a parent the chip is placed under this manager. The result is null when the
// prefab is missing or cannot be instantiated.
engine::GameObject *AnimationManager::GetChipFromHolder(std::int64_t amount, engine::GameObject *parent,
                                                       bool bInsuranceRequest) {
    if (!chipsPrefab) return nullptr;
    auto *chip = engine::instantiate(chipsPrefab.get(), parent ? parent : gameObject(), false);
    if (!chip) return nullptr;
    chip->setActive(true);
    Chip::MakeInert(chip);
    chip->setName("NewChip__" + BJMoney::Shortest(amount));
    if (auto *c = chip->getComponent<Chip>()) c->UpdateText(BJMoney::ChipLabel(amount));
    SetPicture(chip, amount, bInsuranceRequest);
    return chip;
}

// Records one step for UndoAction. Seat -1 stands for a step over the whole table, such as a
// double or a rebet, seat 0 for the dealer's side bet, and higher numbers for a player seat. The
// first real chip of a round drops the bets remembered from the last one, but a -1 entry does not,
// because a rebet is about to replay exactly those bets.
void AnimationManager::AddToPlacedChips(std::int32_t seatNumber, std::int64_t amount, std::int32_t type) {
    if (seatNumber != -1 && placedChips.empty()) allBetAmountDict.clear();
    placedChips.push_back({seatNumber, type, amount});
}

// Flies a chip from the rack to a betting spot and returns the amount, or 0 without a selected
// chip. A betAmount of -1 means a click by the player: the selected chip's value is used and the
// step is recorded for undo. Any other value is used as given and leaves no undo record. betType
// goes into that record, while type picks which of the hand's bets is refreshed on landing.
std::int64_t AnimationManager::BetAChipFromHolder(std::int32_t index, engine::Vector3 whereToMove, std::int32_t betType,
                                                  engine::GameObject *whichParent, std::int32_t type,
                                                  std::int64_t betAmount) {
    // The betting spot is a direct child of the hand, so the Hand component is looked up one level
    // above it.
    Hand *hand = whichParent && whichParent->parent() ? whichParent->parent()->getComponent<Hand>() : nullptr;
    // Counted before the new chip is added, so the chip does not count itself. The target moves 4
    // units to the right per chip already there: with three chips it lands 12 units over.
    std::size_t c = liveChildren(whichParent).size();
    if (!selectedChip) return 0;
    std::int64_t amount = betAmount;
    if (betAmount == -1) {
        amount = selectedChipValue;
        AddToPlacedChips(index, amount, betType);
    }
    auto *parent = whichParent ? whichParent : gameObject();
    auto *fly = GetChipFromHolder(amount, parent, false);
    if (fly) {
        fly->transform().setPosition(selectedChip->transform().position());
        // The flying chip takes over the sprite of the rack chip, which makes it look the same as
        // the chip the player picked.
        auto *rackImg = selectedChip->find("CoinImage");
        auto *flyImg = fly->find("CoinImage");
        if (rackImg && flyImg)
            if (auto *a = rackImg->getComponent<engine::ui::Image>())
                if (auto *b = flyImg->getComponent<engine::ui::Image>()) b->sprite = a->sprite;
        if (auto *chip = fly->getComponent<Chip>()) {
            chip->OnResetClick();
            chip->setEnabled(false);
        }
        if (auto *b = fly->getComponent<engine::ui::Button>()) b->setInteractable(false);
    }
    if (auto *ui = BJUIManager::Instance()) ui->UpdateBet(amount, false, true);
    if (fly) {
        engine::tween::scale(fly->transform(), 0.4f, 0.01f);
        // Chip and hand are held by reference because either can be destroyed during the quarter
        // second of flight, for instance when the bets are cleared.
        engine::Ref<engine::GameObject> f(fly);
        engine::Ref<Hand> h(hand);
        auto kind = static_cast<BJConstants::HandBetType>(type);
        engine::tween::jump(fly->transform(), whereToMove + engine::Vector3{4.0f * static_cast<float>(c), 0, 0}, 15, 1,
                            0.25f)
            ->onComplete([f, h, kind] {
                // The hand is refreshed on landing. The flying chip exists for the flight alone
                // and is destroyed right after.
                if (auto *hh = h.get()) {
                    if (kind == BJConstants::HandBetType::kMainBet) hh->UpdateChips(0);
                    else if (kind == BJConstants::HandBetType::kSideBet) hh->UpdateSideBet(0);
                    else if (kind == BJConstants::HandBetType::kPerfectPair) hh->UpdatePerfectPairBet(0);
                }
                if (auto *o = f.get()) engine::destroy(o);
            });
    }
    // A chip on a player seat makes that seat take part in the deal. The dealer and seat numbers
    // above kSplitOffset are kept out of this registration; split hands enter through
    // AddSplitHandToActiveHands.
    if (hand && !hand->IsDealerHand && hand->seatNumber <= Hand::kSplitOffset && !IsActive(hand->seatNumber))
        AddActiveHand(hand->seatNumber, hand);
    return amount;
}

// Shows an amount as a stack of chips, taking values from the end of PositionalParamters backwards
// and using each as often as it fits. With the values 1, 5, 25 and an amount of 32 it builds 25,
// 5, 1, 1. The stack stops at 40 chips, and a rest that no value fits is not shown, so the stack
// is a picture and not a record of the amount.
void AnimationManager::SetDenomination(std::int64_t amount, engine::GameObject *parent) {
    // Reset before the checks, so the next stack starts at the bottom even when this call builds
    // nothing.
    chipOffset = 0;
    auto *ui = BJUIManager::Instance();
    if (amount <= 0 || !ui) return;
    int built = 0;
    for (std::size_t i = ui->PositionalParamters.size(); i-- > 0;) {
        std::int64_t v = ui->PositionalParamters[i];
        // A value of zero would never lower the amount and a negative one would raise it, so the
        // inner loop would run on to the 40 chip limit.
        if (v <= 0) continue;
        while (amount >= v && built < 40) {
            AddExcessChips(v, parent);
            amount -= v;
            ++built;
        }
        if (amount <= 0 || built >= 40) break;
    }
}

// Adds one chip on top of the stack that chipOffset describes. The height is kept in the manager
// and not per parent, so stacks must be built one after the other, with SetDenomination resetting
// it in between.
void AnimationManager::AddExcessChips(std::int64_t amount, engine::GameObject *parent) {
    if (!chipsPrefab || !parent) return;
    auto *chip = engine::instantiate(chipsPrefab.get(), parent, false);
    if (!chip) return;
    chip->setActive(true);
    Chip::MakeInert(chip);
    chip->setName("stack coin" + BJMoney::Shortest(amount));
    auto p = parent->transform().position();
    chip->transform().setPosition({p.x, p.y + static_cast<float>(chipOffset), p.z});
    // Successive chips rise by 2 units: the first sits at the parent's position, the second 2
    // above it, the fourth 6 above it.
    chipOffset += 2;
    if (auto *b = chip->getComponent<engine::ui::Button>()) b->setInteractable(false);
    if (auto *c = chip->getComponent<Chip>()) {
        c->perfectPairAmount = amount;
        c->UpdateText(BJMoney::ChipLabel(amount));
        c->setEnabled(false);
        c->parentHandInstance.reset();
    }
    chip->transform().setLocalScale({0.35f, 0.35f, 1});
    SetPicture(chip, amount, false);
}

// Takes back the newest step. A player seat gets its amount and bet type back out, seat 0 is
// handled as the dealer's side bet with type 4, and a -1 entry undoes a double or rebet on the
// hands that have a remembered bet.
void AnimationManager::UndoAction() {
    if (!placedChips.empty()) {
        // A copy, so the entry stays valid while the hands are updated.
        ChipType top = placedChips.back();
        if (top.SeatNumber > 0) {
            if (auto *h = ActiveHand(top.SeatNumber)) h->UpdateChipsValue(top.Amount, top.Type);
        } else if (top.SeatNumber == 0) {
            if (auto *d = DealerHand.get()) d->UpdateChipsValue(top.Amount, 4);
        } else {
            for (auto *h : AllHands())
                if (allBetAmountDict.count(h->IsDealerHand ? 0 : h->seatNumber)) h->UpdateDoubleBetUNDOChips();
        }
        // Tested again because pop_back on an empty vector is undefined and the hand calls above
        // run in between.
        if (!placedChips.empty()) placedChips.pop_back();
    }
    RefreshUndoButtons();
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::UndoBets));
}

// Tells whether doubling would still fit the limits, which is why the amounts are passed times
// two: a main bet of 60 is checked as 120. Kind 1 is asked for the main bet and kind 2 for the
// other two. Hands without a remembered bet are skipped, and after the cards are placed the answer
// is true without any check. As a side effect the card glow of the visited hands is switched off.
bool AnimationManager::IsValidBetPlaced() {
    if (cardsPlaced) return true;
    auto *ui = BJUIManager::Instance();
    if (!ui) return false;
    for (auto *h : AllHands()) {
        if (auto *g = h->cardGlow.get()) g->setActive(false);
        auto it = allBetAmountDict.find(h->IsDealerHand ? 0 : h->seatNumber);
        if (it == allBetAmountDict.end()) continue;
        if (!ui->CanPlaceBet(1, 2 * it->second[0])) return false;
        if (!ui->CanPlaceBet(2, 2 * it->second[1])) return false;
        if (!ui->CanPlaceBet(2, 2 * it->second[2])) return false;
    }
    return true;
}

// The limits are checked for the whole table before the first hand is doubled, so a bet over its
// limit refuses the step as a whole instead of leaving some seats doubled.
void AnimationManager::DoubleAction() {
    ClearPreviousWinningChips();
    if (!IsValidBetPlaced()) return;
    PlaySound("double");
    for (auto *h : AllHands()) h->DoubleBetAction(false);
    // One -1 entry covers the whole double, so a single undo takes it back for the table. Nothing
    // is recorded when there was no earlier step or when cards are already out.
    if (!placedChips.empty() && !cardsPlaced) AddToPlacedChips(-1, 0, 0);
    RefreshUndoButtons();
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::DoubleBet));
}

namespace {

// Every remembered stake checked against the limits as they stand now.
bool rememberedBetsFit(AnimationManager &am, BJUIManager &ui, std::int64_t factor) {
    // The three amounts per seat are the main bet, the perfect pair bet and the side bet, in that
    // order. Factor 1 checks a plain rebet and factor 2 a doubled one. Key 0 is the dealer, which
    // has no main bet, so kind 1 is not asked for it. An empty dictionary passes.
    for (auto &[seat, v] : am.allBetAmountDict) {
        if (seat != 0 && !ui.CanPlaceBet(1, factor * v[0])) return false;
        if (!ui.CanPlaceBet(2, factor * v[1])) return false;
        if (!ui.CanPlaceBet(2, factor * v[2])) return false;
    }
    return true;
}

} // namespace

// Puts the remembered bets back on their seats. It checks no limits itself, so callers run
// rememberedBetsFit first. The dictionary key is used directly as the child index for HandAt.
void AnimationManager::ReplayRememberedBets() {
    auto *ui = BJUIManager::Instance();
    if (!ui) return;
    for (auto &[seat, v] : allBetAmountDict) {
        Hand *h = HandAt(seat);
        if (!h) continue;
        // Seats are registered as active here because no chip is flown through BetAChipFromHolder.
        // The dealer's entry has neither a main bet nor a perfect pair bet and never joins the
        // active hands.
        if (seat != 0) {
            if (!IsActive(seat)) AddActiveHand(seat, h);
            h->UpdateChips(v[0]);
            h->UpdatePerfectPairBet(v[1]);
        }
        h->UpdateSideBet(v[2]);
        if (auto *g = h->cardGlow.get()) g->setActive(false);
        // The shown total grows once per seat by the sum of its bets: an entry of 50, 10 and 5
        // adds 65.
        if (v[0] + v[1] + v[2] > 0) ui->UpdateBet(v[0] + v[1] + v[2], false, true);
    }
    TotalInHand = static_cast<std::int32_t>(activeHandsList.size());
}

void AnimationManager::RebetButtonAction() {
    auto *ui = BJUIManager::Instance();
    if (!ui) return;
    ClearPreviousWinningChips();
    if (!rememberedBetsFit(*this, *ui, 1)) return;
    // Recorded before the replay so that one undo takes back the whole rebet. It also leaves
    // placedChips filled, so a chip added afterwards does not wipe the remembered bets.
    AddToPlacedChips(-1, 0, 0);
    ReplayRememberedBets();
    EnableButtonsWithIds({0, 1, 6});
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::Rebet));
}

// A rebet followed at once by the deal, so no undo entry is made.
void AnimationManager::RebetAndDealButtonAction() {
    auto *ui = BJUIManager::Instance();
    if (!ui) return;
    ClearPreviousWinningChips();
    if (!rememberedBetsFit(*this, *ui, 1)) return;
    ReplayRememberedBets();
    // The first registered seat becomes current before the deal, and the deal routine then keeps
    // it instead of picking the first hand it serves.
    if (!activeHandsList.empty()) currentHand = activeHandsList.front().second;
    DealCardStart(0, 0, true, false, true);
    // DealCardStart returns nothing and may refuse for a limit or the stake. It sets cardsPlaced
    // after its last refusal, so the flag tells whether the deal went through.
    if (cardsPlaced)
        if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::RebetAndDeal));
}

void AnimationManager::DoubleAndDealAction() {
    auto *ui = BJUIManager::Instance();
    if (!ui) return;
    ClearPreviousWinningChips();
    // Every check that can refuse runs before the one debit.
    if (allBetAmountDict.empty()) return;
    // Kind 3 is the same per-hand check that DealCardStart makes, asked here with the doubled main
    // bet before anything on the table changes. The dealer's entry is skipped because it has no
    // main bet.
    for (auto &[seat, v] : allBetAmountDict) {
        if (seat == 0) continue;
        if (!ui->CanPlaceBet(3, 2 * v[0])) return;
    }
    if (!rememberedBetsFit(*this, *ui, 2)) return;
    // Doubling is applied to the full sum: with 50 and 10 on one seat the sum is 60 and the stake
    // to be covered is 120.
    std::int64_t sum = 0;
    for (auto &[seat, v] : allBetAmountDict) sum += v[0] + v[1] + v[2];
    if (!ui->CanPlaceBet(0, 2 * sum)) return;
    DisableButtons();
    ui->totalBetValue = 0;
    // The seats are registered before the hands double, because the table was cleared after the
    // last round and activeHandsList may be empty.
    for (auto &[seat, v] : allBetAmountDict) {
        Hand *h = HandAt(seat);
        if (h && seat != 0 && !IsActive(seat)) AddActiveHand(seat, h);
    }
    for (auto *h : AllHands()) h->DoubleBetAction(true);
    // Rebuilt now so that begin() below is the lowest seat of this round and not one left over
    // from the last.
    UpdateSortedDictionary();
    if (!currentHand && !sortedDictionary.empty()) currentHand = sortedDictionary.begin()->second;
    // The last argument is false, so DealCardStart neither checks nor debits totalBetValue. The
    // debit for this path is the doubled sum set just below.
    DealCardStart(0, 0, true, false, false);
    if (cardsPlaced)
        if (auto *bm = BlackJackManager::Instance()) {
            bm->pendingDealDebit = 2 * sum;
            bm->SendState(ToString(BlackJackGameStates::DoubleBetAndDeal));
        }
}

// Adds the selected chip to the dealer's side bet, kept under seat 0. It works on the amounts at
// once and lets the chip flight catch up afterwards.
void AnimationManager::DealerPairButtonAction() {
    auto *ui = BJUIManager::Instance();
    auto *dealer = DealerHand.get();
    if (cardsPlaced || !ui || !dealer) return;
    // With no bet on the table yet this is the first chip of a round, so the winnings still shown
    // from the last one are cleared away.
    if (ui->totalBetValue <= 0) ClearPreviousWinningChips();
    // The limit applies to the whole side bet, not to the single chip: with 30 already there and a
    // 20 chip, 50 is checked.
    if (!ui->CanPlaceBet(2, selectedChipValue + dealer->sideBetAmount)) return;
    std::int64_t value = selectedChipValue;
    ui->UpdateBet(value, false, true);
    auto *chip = GetChipFromHolder(value, refferencePointForInstantiate ? refferencePointForInstantiate.get() : gameObject(),
                                   false);
    // Must come before allBetAmountDict[0] is written. On the first chip of a round this call
    // clears the dictionary, which would take the new entry with it.
    AddToPlacedChips(0, value, 4);
    RefreshUndoButtons();
    // Raised now and not on landing, so a quick second click is checked against the new sum.
    dealer->sideBetAmount += value;
    allBetAmountDict[0] = {0, 0, dealer->sideBetAmount};
    if (chip) {
        if (auto *c = chip->getComponent<Chip>()) c->setEnabled(false);
        engine::tween::scale(chip->transform(), 0.7f, 0.01f);
        engine::Ref<engine::GameObject> f(chip);
        engine::Ref<Hand> d(dealer);
        engine::Ref<AnimationManager> self(this);
        engine::Vector3 to = dealer->sideBetReffPos ? dealer->sideBetReffPos->transform().position()
                                                    : dealer->transform().position();
        engine::tween::jump(chip->transform(), to, 30, 1, 0.4f)->onComplete([f, d, self] {
            auto *am = self.get();
            auto *dh = d.get();
            if (auto *o = f.get()) engine::destroy(o);
            // The flying chip is removed even when the manager or dealer is gone; the rebuild
            // below needs both.
            if (!am || !dh) return;
            am->chipOffset = 0;
            // The stack is rebuilt from the full side bet instead of adding the landed chip.
            // Several small chips can thus turn into fewer large ones, and two chips in flight at
            // once still end in the right stack.
            for (auto *c : liveChildren(dh->sideBetReffPos.get())) engine::destroy(c);
            dh->RefreshLabels();
            am->SetDenomination(dh->sideBetAmount, dh->sideBetReffPos.get());
        });
    }
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::DealersBet));
}

// Resets the table for new bets, one frame later. allBetAmountDict is left untouched on purpose of
// the rebet buttons, so callers that want a full clear empty it themselves. The flag is handed on
// to each hand's ResetAllChips.
void AnimationManager::ClearBetButtonAction(bool chipClearRequire) {
    DisableButtons();
    engine::Ref<AnimationManager> self(this);
    // The manager and the flag are passed as parameters and not captured. A coroutine keeps copies
    // of its parameters, but captures live in the lambda object, which is a temporary here and
    // gone after the first suspension.
    startRoutine([](engine::Ref<AnimationManager> self, bool clear) -> engine::Routine {
        if (auto *am = self.get()) am->dealtCardList.clear();
        co_await engine::nextFrame();
        auto *am = self.get();
        if (!am) co_return;
        // The hands are reset while currentHand and activeHandsList still hold their entries; the
        // lists are emptied after that.
        for (auto *h : am->AllHands()) h->ResetAllChips(clear);
        if (auto *d = am->DealerHand.get()) d->ClearHand(false);
        am->activeHandsList.clear();
        am->currentHand.reset();
        am->TotalInHand = 0;
        for (auto *g : engine::GameObject::findGameObjectsWithTag("GlowParent"))
            if (g->childCount() > 0) g->child(0)->setActive(true);
        // This reopens the bet actions that refuse while cards are out, such as the dealer's side
        // bet.
        am->cardsPlaced = false;
        if (auto *ui = BJUIManager::Instance()) ui->totalBetValue = 0;
        am->placedChips.clear();
        if (Hand::OnProTable())
            if (auto *ui = BJUIManager::Instance()) ui->ShowMinMaxScrollText(true);
    }(self, chipClearRequire));
}

// Removes the stack of won chips and its label. Bet and deal actions call it first, so the
// winnings stay visible until the player does something.
void AnimationManager::ClearPreviousWinningChips() {
    if (auto *ui = BJUIManager::Instance())
        for (auto *c : liveChildren(ui->coinsCollectObj.get())) engine::destroy(c);
    if (auto *p = prevWinChipsObject.get()) p->setActive(false);
}

void AnimationManager::CloseAlert() {
    if (auto *a = alertPopUp.get()) a->setActive(false);
}

// Fills the shared alert and shows the buttons that belong to buttonId. The whole set is hidden
// first, because the same panel may still have the buttons of the previous alert switched on.
void AnimationManager::ShowAlertPopUp(const std::string &popUpMessage, ButtonType buttonId, bool isReloadGame) {
    auto *alert = alertPopUp.get();
    if (!alert || Left()) return;
    if (auto *d = alert->find("Panel/Discription"))
        if (auto *t = d->getComponent<engine::ui::Text>()) t->setText(popUpMessage);
    const char *names[] = {"Panel/OkButton", "Panel/Buttons/YesButton", "Panel/Buttons/NoButton",
                           "Panel/ButtonsOutOfFund/NoDeposit", "Panel/ButtonsOutOfFund/Deposit"};
    for (const char *n : names)
        if (auto *b = alert->find(n)) b->setActive(false);
    // Shows and wires one button of the panel. wireButton drops the old listeners, so a Yes left
    // from a hit alert cannot fire in a stand alert.
    auto bind = [this, alert](const char *path, std::function<void()> fn) {
        auto *b = alert->find(path);
        if (!b) return;
        b->setActive(true);
        // Buttons inside a group need the group switched on too. OkButton sits directly under
        // Panel, so nothing more is switched for it.
        if (b->parent() && b->parent() != alert->find("Panel")) b->parent()->setActive(true);
        wireButton(b, std::move(fn));
    };
    switch (buttonId) {
    case ButtonType::Deposit:
        bind("Panel/ButtonsOutOfFund/Deposit", [this] {
            if (auto *gm = GameManager::instance()) gm->SendRequestForDepositeUrl();
            CloseAlert();
        });
        bind("Panel/ButtonsOutOfFund/NoDeposit", [this] { CloseAlert(); });
        break;
    case ButtonType::Ok:
        bind("Panel/OkButton", [this, isReloadGame] {
            // The alert is closed first, so whatever the calls below start is not covered by it.
            CloseAlert();
            auto *gm = GameManager::instance();
            auto *bm = BlackJackManager::Instance();
            if (gm && bm && bm->IsUnfinishedGame) gm->UnfinishedOkayButtonAction();
            if (gm && isReloadGame) gm->SendReloadGame();
        });
        break;
    case ButtonType::Hit:
    case ButtonType::Stand: {
        bool hit = buttonId == ButtonType::Hit;
        bind("Panel/Buttons/YesButton", [this, hit] {
            CloseAlert();
            if (hit) HitAction();
            else StandAction();
        });
        bind("Panel/Buttons/NoButton", [this] { CloseAlert(); });
        break;
    }
    }
    alert->setActive(true);
    // Sent for every kind of alert, including the hit and stand questions. The stand button sends
    // a further state after this one.
    if (auto *bm = BlackJackManager::Instance()) bm->SendState(ToString(BlackJackGameStates::LimitPopup));
}

void AnimationManager::HomeButtonAction() {
    if (auto *gm = GameManager::instance()) gm->UnloadGame();
}

// ---- Dealing -------------------------------------------------------------------------------------

void AnimationManager::DealCardStart(std::int32_t workIndex, std::int32_t, bool updateEvent, bool, bool bTotalBetUpdate) {
    // Starts either the first deal or a draw, by workIndex: 1 draws for the current hand and other
    // values deal. No card moves here; the method checks, locks the table and sends the request.
    // The cards follow when the answer arrives.
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    if (!ui || !bm) return;
    // Remembered for PerformHitOrDealActionFromServer, which gets no arguments and has to know
    // which of the two was asked for.
    tempWorkIndex = workIndex;
    // Offers belong to one deal, so those of the last one must not be found by
    // ShowInsuranceOrEvenMoney.
    insuredHands.clear();
    evenMoneyHands.clear();
    ClearPreviousWinningChips();
    if (workIndex == 1) {
        cardsPlaced = true;
        ui->EnableChipHolder(false);
        // A double passes false because it has already sent option 6; sending option 3 as well
        // would ask for a second card.
        if (updateEvent) {
            DisableButtons();
            if (auto *h = currentHand.get()) bm->SendOptionResponseToHub(h->GetSeatNumber(), 3, h->handIndex);
            bm->SendState(ToString(BlackJackGameStates::Hit));
        }
        return;
    }
    // A side bet on the dealer does not register a hand, so this catches a deal without any seat
    // in play.
    if (activeHandsList.empty()) {
        ShowAlertPopUp(kNoMainBet, ButtonType::Ok, false);
        return;
    }
    for (auto &[seat, h] : activeHandsList)
        if (auto *hand = h.get(); hand && !ui->CanPlaceBet(3, hand->betAmount)) return;
    // The stake is checked and noted as the pending debit. DoubleAndDealAction passes false and
    // sets its own debit.
    if (bTotalBetUpdate) {
        std::int64_t stake = ui->totalBetValue;
        if (!ui->CanPlaceBet(0, stake)) return;
        bm->pendingDealDebit = stake;
    }
    // Set after the last check that can refuse. RebetAndDealButtonAction and DoubleAndDealAction
    // read it as the sign that the deal was accepted.
    cardsPlaced = true;
    ui->EnableChipHolder(false);
    // Cards left from the last round are removed. Testing for the Card component spares other
    // children of the layout.
    for (auto *h : AllHands())
        for (auto *c : liveChildren(h->cardLayout.get()))
            if (c->getComponent<Card>()) engine::destroy(c);
    DisableButtons();
    IsOpenToBet = false;
    if (updateEvent) {
        bm->SendDealRequestToHub();
        bm->SendState(ToString(BlackJackGameStates::Deal));
    }
}

// Continues what DealCardStart began, once the server has answered. Two cards go to each hand on a
// deal, and one card to the current hand on a draw. Nothing starts when the hand or hands needed
// are missing.
void AnimationManager::PerformHitOrDealActionFromServer() {
    if (tempWorkIndex == 0 && !activeHandsList.empty()) {
        startRoutine(QueueDealCardWithDelay(2));
    } else if (tempWorkIndex == 1 && currentHand) {
        startRoutine(QueueHitWithDelay(currentHand, false, -1));
    }
}

// Creates a face-down card at the deck, ready for DistributeCard to fly it to its place. The
// hand's handCards list is not touched here, so a card that is not passed on to DistributeCard is
// unknown to the hand.
engine::GameObject *AnimationManager::NewCard(Hand *hand) {
    if (!cardPrefab || !hand) return nullptr;
    auto *card = engine::instantiate(cardPrefab.get(), hand->gameObject(), false);
    if (!card) return nullptr;
    card->setActive(true);
    if (rightDeck) {
        card->transform().setPosition(rightDeck->transform().position());
        card->transform().setLocalEulerAngles(rightDeck->transform().localEulerAngles());
    }
    // Moved into the layout after it was placed at the deck, so the flight starts from there.
    if (hand->cardLayout) card->setParent(hand->cardLayout.get(), true);
    if (auto *face = card->find("CardFace")) face->setActive(false);
    return card;
}

// Deals in rounds like at a real table: in each round the seats get one card in ascending order,
// then the dealer. With seats 1 and 3 the order is 1, 3, dealer, 1, 3, dealer. Afterwards it goes
// on to the offers or straight to the player's options.
engine::Routine AnimationManager::QueueDealCardWithDelay(std::int32_t numberOfCardPerHand) {
    auto *bm = BlackJackManager::Instance();
    if (!bm) co_return;
    bm->SendState("GameStart");
    gameData = bm->dealResponse.gameData;
    cardsAnimating = true;
    allCardsOpened = false;
    // activeHandsList is in the order of betting; the sorted copy gives the order of seats.
    UpdateSortedDictionary();
    // Locals that live across suspensions stay at function scope (see QueueShowResultFromServer).
    std::vector<engine::Ref<Hand>> order;
    // A copy of the references, so changes to sortedDictionary during the waits cannot disturb the
    // loop.
    for (auto &e : sortedDictionary) order.push_back(e.second);
    engine::Ref<Hand> ref;
    engine::Ref<engine::GameObject> card;
    GameData data;
    for (std::int32_t r = 0; r < numberOfCardPerHand; ++r) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            ref = order[k];
            Hand *hand = ref.get();
            if (!hand) continue;
            SoundManager::StopSound("Card");
            // Emptied for each hand, so a seat missing from the answer gets blank data and not
            // that of the hand before it.
            data = GameData{};
            for (auto &g : gameData)
                if (g.seatNo == hand->GetSeatNumber()) {
                    data = g;
                    break;
                }
            hand->AssignServerDataToHand(data);
            ScrollMoveForDeal(hand->handId);
            card = NewCard(hand);
            co_await engine::waitSeconds(0.01f);
            // Looked up again after the wait, here and below. A hand that has gone is skipped and
            // the deal goes on with the next one.
            hand = ref.get();
            if (!hand) continue;
            if (card) {
                DistributeCard(hand, card.get(), false);
                dealtCardList.push_back(card);
            }
            PlaySound("Card");
            co_await engine::waitSeconds(0.3f);
            hand = ref.get();
            if (!hand) continue;
            hand->FoldCardsInDealAction(card.get(), true, r);
            co_await engine::waitSeconds(0.05f);
            hand = ref.get();
            if (!hand) continue;
            PlaySound("Card");
            if (!currentHand) currentHand = hand;
            if (perfecttable::Active()) {
                if (auto *co = hand->coinLayout.get()) co->setActive(false);
                hand->SetSumTextEnable(false);
            }
        }
        // Started but not awaited. The dealer's card takes about 0.4 seconds and this routine
        // waits 0.3, so its end overlaps the next round a little.
        startRoutine(QueueDealForDealerHand(r));
        co_await engine::waitSeconds(0.3f);
    }
    ref.reset();
    card.reset();
    order.clear();
    co_await engine::waitSeconds(0.5f);
    bm = BlackJackManager::Instance();
    if (!bm) co_return;
    if (auto *h = currentHand.get()) {
        h->ResetHand();
        // Offers come before options. cardsAnimating stays true on this path and is cleared by
        // ShowInsuranceOrEvenMoney when the last offer has been answered.
        if (!insuredHands.empty() || !evenMoneyHands.empty()) {
            h->SetSelectedHand(false);
            ShowInsuranceOrEvenMoney(false);
        } else {
            cardsAnimating = false;
            h->StartResetSideBets(bm->dealResponse);
            h->SetSelectedHand(true);
            bm->PerFormGameOptionsAction(false);
        }
    } else {
        cardsAnimating = false;
    }
    // Set before the check for a finished game, so that check sees the deal as complete.
    allCardsOpened = true;
    bm->CheckForGameFinish();
}

// Gives the dealer one card. Index is the round: round 0 passes true to FoldCardsInDealAction and
// round 1 passes false, while players' cards get true in both rounds.
engine::Routine AnimationManager::QueueDealForDealerHand(std::int32_t index) {
    engine::Ref<Hand> dealer = DealerHand;
    engine::Ref<engine::GameObject> card(NewCard(dealer.get()));
    co_await engine::waitSeconds(0.1f);
    if (auto *d = dealer.get(); d && card) DistributeCard(d, card.get(), false);
    co_await engine::waitSeconds(0.3f);
    if (card) dealtCardList.push_back(card);
    if (auto *d = dealer.get(); d && card) d->FoldCardsInDealAction(card.get(), index == 0, index);
}

// Adds a card to a hand and moves it to its place. This is where handCards grows, and the place
// follows from the new count, so a card must be passed in once. With noAnimation it is put there
// directly, as for a restored game.
void AnimationManager::DistributeCard(Hand *hand, engine::GameObject *card, bool noAnimation) {
    if (!hand || !card) return;
    hand->handCards.push_back(card);
    auto n = static_cast<std::int32_t>(hand->handCards.size());
    std::int32_t k = n - 1;
    // Cards lie 30 units apart starting at -30: the first at -30, the second at 0, the third at
    // 30.
    float x = 30.0f * k - 30, y = 0;
    const bool pro = Hand::OnProTable();
    if (n > numOfCardsInRow) {
        // Cards beyond the first row go 50 units lower and start again from the left. For the
        // sixth card this gives -30 on the pro table and 0 elsewhere.
        x = 30.0f * (n - (pro ? 6 : 5)) - 30;
        y = -50;
    }
    bool perfect = perfecttable::Active();
    if (perfect && !hand->IsDealerHand) {
        // Perfect tables have their own layout for player hands, which replaces the place worked
        // out above; the dealer keeps it.
        auto at = perfecttable::CardPlace(k);
        x = at.x;
        y = at.y;
        // Entry i is the new x of card i. Cards already lying in the row move aside to make room,
        // and their y stays as it is.
        auto slides = perfecttable::RowSlides(k);
        for (std::size_t i = 0; i < slides.size(); ++i) {
            auto *earlier = hand->handCards[i].get();
            if (!earlier) continue;
            if (noAnimation) {
                auto p = earlier->transform().anchoredPosition();
                earlier->transform().setAnchoredPosition({slides[i], p.y});
            } else {
                engine::tween::anchorPosX(earlier->transform(), slides[i], 0.45f);
            }
        }
    }
    engine::tween::localRotate(card->transform(), {0, 0, 0}, 0.2f);
    engine::Vector3 end{x, y, 0};
    std::vector<engine::Vector3> path;
    for (auto &p : hand->pathPositions)
        if (auto *o = p.get()) path.push_back(o->transform().localPosition());
    engine::TweenPtr flight;
    if (noAnimation) {
        card->transform().setLocalPosition(end);
    } else if (path.empty()) {
        flight = engine::tween::localJump(card->transform(), end, -25, 1, 0.25f);
    } else {
        // The path gets the card's present place in front and its final place at the end, so the
        // curve starts without a jump and ends exactly where the card belongs.
        path.insert(path.begin(), card->transform().localPosition());
        path.push_back(end);
        flight = engine::tween::localPath(card->transform(), path, 0.45f, engine::tween::PathType::CatmullRom);
    }
    if (pro) hand->UpdateHandSumBgPosition();
    if (!perfect) return;
    // The badge, glow and flags follow the card once it is down.
    engine::Ref<Hand> owner(hand);
    auto landed = [owner, x, y] {
        if (auto *h = owner.get()) h->UpdateHandUI(x, y);
    };
    // A card put down without a flight has nothing to wait for, so the update runs at once.
    if (flight) flight->onComplete(landed);
    else landed();
}

// Draws one card for a hand, or for its split hand when bSplit is set. With iCardIdx -1 the card
// and the sum come from the latest server data; with a given id that card is shown and the sum is
// left alone, as DrawSplitCard needs it.
engine::Routine AnimationManager::QueueHitWithDelay(engine::Ref<Hand> activeHand, bool bSplit, std::int32_t iCardIdx) {
    auto *bm = BlackJackManager::Instance();
    Hand *hand = activeHand.get();
    if (!hand || !bm) co_return;
    hand->IsDoubleEnabled = false;
    std::vector<std::int32_t> cards;
    const HandInfo *info = nullptr;
    if (bm->curHandData && !bm->curHandData->currentHandData.empty()) {
        const auto &infos = bm->curHandData->currentHandData[0].handInfo;
        // The server lists the first hand at index 0 and its split at index 1.
        std::size_t want = bSplit ? 1 : 0;
        if (want < infos.size()) info = &infos[want];
    }
    // Cards and sum are copied before the first wait. After it info is just tested for null and no
    // longer read, since the data it points to may have been replaced by a newer message.
    if (info) cards = info->cards;
    else engine::Log::warning("Exception: no hand data for the draw");
    std::int32_t cardSum = info ? info->cardSum : 0;
    if (bSplit) {
        // Switched after the data was read, because the caller passes the original hand and the
        // split is found through it. activeHand changes too, so the later lookups find the split
        // hand.
        hand = hand->splithandInstance.get();
        if (!hand) co_return;
        activeHand = hand;
    }
    ScrollMoveForDeal(hand->handId);
    engine::Ref<engine::GameObject> card(NewCard(hand));
    if (auto *g = hand->cardGlow.get()) g->setActive(false);
    co_await engine::waitSeconds(0.1f);
    hand = activeHand.get();
    if (!hand) co_return;
    if (card) {
        DistributeCard(hand, card.get(), false);
        dealtCardList.push_back(card);
    }
    PlaySound("Card");
    co_await engine::waitSeconds(0.3f);
    hand = activeHand.get();
    if (!hand) co_return;
    // The newest card is the last in the list: for 5, 12, 30 it is 30. With an empty list the id
    // is -1.
    std::int32_t id = iCardIdx != -1 ? iCardIdx : (cards.empty() ? -1 : cards.back());
    hand->FoldCardsInHitAction(card.get(), id);
    if (iCardIdx == -1 && info) {
        hand->cardSum = cardSum;
        hand->SetSumText(std::to_string(cardSum));
        if (auto *g = hand->cardGlow.get()) g->setActive(true);
    }
    co_await engine::waitSeconds(0.1f);
}

// Refills the hands after a split. The original hand draws first and, for TwoCard, the split hand
// follows 0.3 seconds later. The turn is then passed on, and isSplitAnimating, set in SplitAction,
// is cleared after another 0.6 seconds.
void AnimationManager::DrawSplitCard(Hand *hand, CardDrawType type) {
    if (!hand) return;
    engine::Ref<Hand> h(hand);
    engine::Ref<AnimationManager> self(this);
    startRoutine([](engine::Ref<AnimationManager> self, engine::Ref<Hand> h, CardDrawType type) -> engine::Routine {
        auto *am = self.get();
        if (!am || !h) co_return;
        am->startRoutine(am->QueueHitWithDelay(h, false, h->GetSplitCardIndex()));
        co_await engine::waitSeconds(0.3f);
        am = self.get();
        if (!am) co_return;
        if (type == CardDrawType::TwoCard && h && h->splithandInstance) {
            am->startRoutine(am->QueueHitWithDelay(h, true, h->splithandInstance->GetSplitCardIndex()));
        }
        if (auto *bm = BlackJackManager::Instance()) bm->CheckAndPerformNextCurrentHand(h.get());
        co_await engine::waitSeconds(0.6f);
        if (auto *a = self.get()) a->isSplitAnimating = false;
    }(self, h, type));
}

// Draws one dealer card. dealerCardRunning_ is true for the whole run. A missing dealer skips the
// steps but does not end the routine early, so the flag is still cleared at the end. The sum is
// worked out when canPlaySum is set, once the card is turned.
engine::Routine AnimationManager::QueueAddCardForDealer(std::int32_t index, bool canPlaySum) {
    dealerCardRunning_ = true;
    engine::Ref<Hand> dealer = DealerHand;
    engine::Ref<engine::GameObject> card(NewCard(dealer.get()));
    co_await engine::waitSeconds(0.1f);
    if (auto *d = dealer.get(); d && card) {
        DistributeCard(d, card.get(), false);
        dealtCardList.push_back(card);
    }
    PlaySound("Card");
    co_await engine::waitSeconds(0.1f);
    if (auto *d = dealer.get()) d->FoldRandomCardForDealer(card.get(), index);
    co_await engine::waitSeconds(0.1f);
    if (auto *d = dealer.get(); d && canPlaySum) d->CalculateCardsSum(index, 33);
    dealerCardRunning_ = false;
}

// ---- Decisions -----------------------------------------------------------------------------------

void AnimationManager::HitAction() { DealCardStart(1, 0, true, false, false); }

// Ends the turn locally before the server confirms: the hand is marked as completed and its
// highlight is removed, then option 4 is sent. Without a current hand just the state is reported.
void AnimationManager::StandAction() {
    auto *bm = BlackJackManager::Instance();
    DisableButtons();
    if (auto *h = currentHand.get()) {
        h->IsTurnCompleted = true;
        h->ResetHand();
        if (bm) bm->SendOptionResponseToHub(h->GetSeatNumber(), 4, h->handIndex);
    }
    if (bm) bm->SendState(ToString(BlackJackGameStates::Stand));
}

// Doubles the current hand, takes one card and ends its turn. It needs cards on the table, unlike
// DoubleAction, which works on the bets before the deal.
void AnimationManager::DoubleBetAndStandAction() {
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    ClearPreviousWinningChips();
    Hand *h = currentHand.get();
    if (!cardsPlaced || !ui || !bm || !h) return;
    // The extra stake equals the present bet, so a bet of 50 needs room for another 50.
    if (!ui->CanPlaceBet(0, h->betAmount)) return;
    PlaySound("double");
    DisableButtons();
    // The second stake's chip adds itself to the shown total bet.
    h->PlaceDoubleBet();
    bm->SendOptionResponseToHub(h->GetSeatNumber(), 6, h->handIndex);
    // Sets tempWorkIndex to 1, so the server's answer draws a single card. updateEvent is false
    // because option 6 was sent just above. currentHand must stay set for that draw.
    DealCardStart(1, 0, false, false, false);
    h->IsTurnCompleted = true;
    h->ResetHand();
    bm->SendState(ToString(BlackJackGameStates::DoubleBet));
}

// Needs a second stake as large as the first. The cards are pulled apart at once and the request
// follows half a second later, so the answer does not arrive in the middle of that movement.
void AnimationManager::SplitAction() {
    auto *ui = BJUIManager::Instance();
    Hand *h = currentHand.get();
    if (!ui || !h) return;
    if (!ui->CanPlaceBet(0, h->betAmount)) return;
    DisableButtons();
    isSplitAnimating = true;
    h->SplitCards();
    invoke("SendSplitRequestOnDelay", 0.5f, [this] { SendSplitRequestOnDelay(); });
}

void AnimationManager::SendSplitRequestOnDelay() {
    auto *bm = BlackJackManager::Instance();
    // Looked up again after the delay, as the hand may have changed or the table may have been
    // left.
    Hand *h = currentHand.get();
    if (!bm || !h || Left()) return;
    bm->SendOptionResponseToHub(h->GetSeatNumber(), 8, h->handIndex);
    bm->SendState(ToString(BlackJackGameStates::Split));
}

// Sends the hand's chips to the dealer, closes the hand and reports option 5. The chips fly as
// separate objects and are destroyed on landing.
void AnimationManager::SurrunderCoin() {
    auto *bm = BlackJackManager::Instance();
    auto *ui = BJUIManager::Instance();
    Hand *h = currentHand.get();
    if (!h || !bm) return;
    engine::Vector3 to = dealerHandTrans ? dealerHandTrans->transform().position() : h->transform().position();
    for (auto *c : liveChildren(h->coinLayout.get())) {
        engine::Ref<engine::GameObject> chip(c);
        engine::tween::jump(c->transform(), to, -45, 1, 0.95f)->onComplete([chip] {
            if (auto *o = chip.get()) engine::destroy(o);
        });
    }
    h->IsTurnCompleted = true;
    // Worked out before ResetSurrunderHand, which may change the bet. With a total of 150 and a
    // bet of 50 the shown total becomes 100. A rest of 0 is not written.
    std::int64_t rest = ui ? ui->totalBetValue - h->betAmount : 0;
    h->ResetSurrunderHand();
    if (ui && rest > 0) ui->UpdateBet(rest, true, true);
    if (auto *s = h->surrenderPopup.get()) s->setActive(true);
    bm->SendOptionResponseToHub(h->GetSeatNumber(), 5, h->handIndex);
}

// Hands the turn to another seat. With no active hands left the table is cleared instead.
void AnimationManager::SwitchActiveHandTurn(std::int32_t seatToAssign, bool) {
    auto *bm = BlackJackManager::Instance();
    if (activeHandsList.empty()) {
        DisableButtons();
        ClearBetButtonAction(true);
        currentHand.reset();
        return;
    }
    if (auto *h = currentHand.get()) h->ResetHand();
    // The highlight is taken off the whole list, so no two hands appear selected. currentHand is
    // reset separately above because it need not be in the list.
    for (auto &[k, h] : activeHandsList)
        if (auto *hh = h.get()) hh->ResetHand();
    if (Hand *next = ActiveHand(seatToAssign)) {
        currentHand = next;
        next->SetSelectedHand(false);
        if (bm) next->StartResetSideBets(bm->dealResponse);
    } else {
        // An unknown seat leaves currentHand as it was; isCurrentSeatChanged is set all the same.
        engine::Log::warning("Exception: no active hand for seat " + std::to_string(seatToAssign));
    }
    if (bm) bm->isCurrentSeatChanged = true;
}

// Rebuilds the copy sorted by seat and has to be called after activeHandsList changes. If two
// entries share a key the later one stays in the map, while TotalInHand counts both.
void AnimationManager::UpdateSortedDictionary() {
    sortedDictionary.clear();
    for (auto &[k, h] : activeHandsList) sortedDictionary[k] = h;
    TotalInHand = static_cast<std::int32_t>(activeHandsList.size());
}

// Compares hands and not keys, unlike AddActiveHand, so the same split hand is not listed twice
// but a key already in use does not keep it out.
void AnimationManager::AddSplitHandToActiveHands(Hand *splitHand) {
    if (!splitHand) return;
    for (auto &[k, h] : activeHandsList)
        if (h.get() == splitHand) return;
    activeHandsList.emplace_back(splitHand->seatNumber, splitHand);
}

void AnimationManager::CheckAndAssignCurrentHand() {
    if (!sortedDictionary.empty()) currentHand = sortedDictionary.begin()->second;
}

// Slides the table so the given seat is in view, in portrait alone. Seats 1 to 5 use entries 0 to
// 4 of ContentXPosition; the dealer's 0 and higher ids are ignored, so callers may pass any hand
// id.
void AnimationManager::ScrollMoveForDeal(std::int32_t index) {
    auto *ui = BJUIManager::Instance();
    if (!ui || ui->IsLandscape || index < 1 || index > 5) return;
    auto *scroll = ui->tableScrollView.get();
    if (!scroll) return;
    engine::Ref<engine::ui::ScrollRect> s(scroll);
    float target = ContentXPosition[static_cast<std::size_t>(index - 1)];
    // Both functions go through the reference, so the tween does no harm when the scroll view is
    // destroyed within its half second.
    engine::tween::to([s] { return s ? s->horizontalNormalizedPosition() : 0.f; },
                      [s](float v) {
                          if (auto *r = s.get()) r->setHorizontalNormalizedPosition(v);
                      },
                      target, 0.5f)
        ->setTarget(scroll);
}

// Puts a card of a restored game straight into its place, without a flight from the deck. The
// result is null when the prefab, hand or layout is missing.
engine::GameObject *AnimationManager::CreateUnfinishedCard(Hand *hand, std::int32_t cardIndex) {
    if (!cardPrefab || !hand || !hand->cardLayout) return nullptr;
    auto *card = engine::instantiate(cardPrefab.get(), hand->cardLayout.get(), false);
    if (!card) return nullptr;
    card->setActive(true);
    card->setName(std::to_string(cardIndex));
    card->transform().setLocalPosition({0, 0, 0});
    card->transform().setLocalEulerAngles({0, 0, 0});
    auto *face = card->find("CardFace");
    // An id that is not a card leaves the card face down. A card id beyond the end of
    // allCardsSprite shows the face with the picture of the prefab.
    if (BJConstants::IsCardId(cardIndex)) {
        if (auto *c = card->getComponent<Card>()) c->Set(cardIndex);
        if (face) {
            face->setActive(true);
            if (auto *img = face->getComponent<engine::ui::Image>();
                img && static_cast<std::size_t>(cardIndex) < allCardsSprite.size())
                img->sprite = allCardsSprite[static_cast<std::size_t>(cardIndex)];
        }
    } else if (face) {
        face->setActive(false);
    }
    DistributeCard(hand, card, true);
    dealtCardList.push_back(card);
    return card;
}

// ---- Offers --------------------------------------------------------------------------------------

namespace {
bool offered(const std::vector<MPBJInsuranceResponse> &list, std::int32_t seat) {
    return std::any_of(list.begin(), list.end(), [seat](const MPBJInsuranceResponse &r) { return r.seatNumber == seat; });
}
engine::ui::Button *buttonAt(engine::GameObject *panel, const char *name) {
    // Null when the panel, the child or its Button component is missing, so callers need one test.
    auto *o = panel ? panel->find(name) : nullptr;
    return o ? o->getComponent<engine::ui::Button>() : nullptr;
}
// An offer panel's Accept and Decline, earlier listeners removed.
void wireAnswers(engine::GameObject *panel, const std::function<void(bool)> &answer) {
    for (auto [name, accept] : {std::pair{"AcceptButton", true}, std::pair{"DeclineButton", false}})
        if (auto *b = buttonAt(panel, name)) {
            b->onClick.removeAllListeners();
            b->onClick.addListener([answer, accept = accept] { answer(accept); });
        }
}
} // namespace

// Walks the seats and opens one offer at a time. An answer calls this method again, and
// currentInsuredhandIndex remembers how far it got. With seats 1, 3, 5 and an offer for 3 alone,
// seat 1 is passed over, the panel opens for 3, and after the answer 5 is passed over and the walk
// ends.
void AnimationManager::ShowInsuranceOrEvenMoney(bool) {
    auto *bm = BlackJackManager::Instance();
    if (!bm) return;
    const bool restoring = bm->IsUnfinishedGame;
    // A seat without an offer is passed over: the seats after it may still have theirs.
    for (;;) {
        std::int32_t seat = -1;
        auto at = static_cast<std::size_t>(std::max(currentInsuredhandIndex, 0));
        // A restored game has its own list of seats; a normal one uses the seats in ascending
        // order.
        if (restoring) {
            if (at < bm->UnFinishedInsuredHands.size()) seat = bm->UnFinishedInsuredHands[at];
        } else if (at < sortedDictionary.size()) {
            if (auto *h = std::next(sortedDictionary.begin(), static_cast<std::ptrdiff_t>(at))->second.get())
                seat = h->GetSeatNumber();
        }
        if (seat < 0) break;
        if (auto *h = currentHand.get()) h->ResetHand();
        Hand *hand = ActiveHand(seat);
        // A seat found in both lists gets the insurance offer.
        bool insurance = offered(insuredHands, seat), evenMoney = !insurance && offered(evenMoneyHands, seat);
        // Raised before the panel opens, so the next call starts behind this seat. The panel
        // therefore receives a position counted from 1.
        ++currentInsuredhandIndex;
        if (hand && (insurance || evenMoney)) {
            currentHand = hand;
            startRoutine(insurance ? QueueShowInsurancePopUp(currentInsuredhandIndex)
                                   : QueueShowEvenMoneyPopUp(currentInsuredhandIndex));
            return;
        }
    }
    // The walk is over: the index goes back to 0 for the next deal and the panels close before the
    // options are shown, because EnableButtonsWithIds refuses while one of them is open.
    currentInsuredhandIndex = 0;
    if (insurancePopUp) insurancePopUp->setActive(false);
    if (evenMoneyPopUp) evenMoneyPopUp->setActive(false);
    if (restoring) {
        // The upper bound is the smaller of the reported seat number and 5, the highest seat.
        for (std::int32_t i = 1; i <= std::min(bm->dealResponse.currentSeatNumber, 5); ++i)
            if (auto *h = HandAt(i)) h->StartResetSideBets(bm->dealResponse);
    } else if (!sortedDictionary.empty()) {
        currentHand = sortedDictionary.begin()->second;
        if (auto *h = currentHand.get()) h->StartResetSideBets(bm->dealResponse);
    }
    cardsAnimating = false;
    bm->PerFormGameOptionsAction(true);
}

// Opens the insurance panel for currentHand. Index is the position in the walk, counted from 1. It
// gives up when the even money panel is showing or the table was left during the wait.
engine::Routine AnimationManager::QueueShowInsurancePopUp(std::int32_t index) {
    if (evenMoneyPopUp && evenMoneyPopUp->activeSelf()) co_return;
    co_await engine::waitSeconds(0.3f);
    engine::GameObject *panel = insurancePopUp.get();
    if (!panel || Left()) co_return;
    DisableButtons();
    // Kept apart from currentHand, so the answer goes to the hand the panel was opened for even if
    // the turn moves meanwhile.
    _insuranceHand = currentHand;
    if (auto *h = _insuranceHand.get()) h->SetSelectedHand(false);
    auto *toggleObject = panel->find("ApplyToAllRed");
    WireApplyToAll(toggleObject);
    // One answer for all is offered on the first panel, and when there are at least as many offers
    // as active hands. With three hands and two offers the toggle stays hidden.
    if (toggleObject) toggleObject->setActive(insuredHands.size() >= activeHandsList.size() && index == 1);
    // The toggle was switched off without a notification, so its picture has to be brought up to
    // date here.
    OnToggleChange();
    panel->setActive(true);
    engine::Ref<AnimationManager> self(this);
    auto answer = [self, index](bool accept) {
        auto *am = self.get();
        auto *bm = BlackJackManager::Instance();
        if (!am || !bm || Left()) return;
        auto *t = am->applyToAll.get();
        // A toggle that is hidden does not count, even when it is still on.
        if (t && t->gameObject()->activeInHierarchy() && t->isOn()) {
            bm->ShowCheckingForBJPopUp(1, 0.2f);
            am->startRoutine(am->QueueApplyToAllInsurance(accept));
            return;
        }
        // When the position equals the number of active hands this is the last seat, and the
        // pop-up for the dealer's check follows the answer.
        if (index == static_cast<std::int32_t>(am->activeHandsList.size())) bm->ShowCheckingForBJPopUp(1, 0.2f);
        if (accept) am->AcceptInsurance();
        else am->DeclineInsurance();
    };
    wireAnswers(panel, answer);
    co_await engine::waitSeconds(0.2f);
    PlaySound("insurance");
}

void AnimationManager::AcceptInsurance() {
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    Hand *h = _insuranceHand.get();
    if (!ui || !bm || !h) return;
    std::int64_t cost = InsuranceCost(h->betAmount);
    if (!ui->CanPlaceBet(0, cost)) return;   // the panel stays open: the player may still decline
    if (insurancePopUp) insurancePopUp->setActive(false);
    if (auto *chip = GetChipFromHolder(cost, insuranceCoinPoint.get(), true)) {
        if (refferencePointForInstantiate) chip->transform().setPosition(refferencePointForInstantiate->transform().position());
        engine::Vector3 to = insuranceCoinPoint ? insuranceCoinPoint->transform().position() : engine::Vector3{};
        engine::tween::jump(chip->transform(), to, 15, 1, 0.25f);
        // The insurance chip stays on the table after landing, so the hand keeps hold of it.
        h->insuranceChip = chip;
    }
    bm->SendInsuranceResponseToHub(h->GetSeatNumber(), true, -1);
    h->ResetHand();
    ui->UpdateBet(cost, false, true);
    if (auto *d = DealerHand.get()) d->HandleInsuranceBet(cost);
    // Goes on to the next seat with an offer, or to the options when there is none.
    ShowInsuranceOrEvenMoney(false);
}

// Costs nothing, so there is no check and no chip: the refusal is sent, the panel closes and the
// walk continues.
void AnimationManager::DeclineInsurance() {
    auto *bm = BlackJackManager::Instance();
    Hand *h = _insuranceHand.get();
    if (!bm || !h) return;
    bm->SendInsuranceResponseToHub(h->GetSeatNumber(), false, -1);
    if (insurancePopUp) insurancePopUp->setActive(false);
    h->ResetHand();
    ShowInsuranceOrEvenMoney(false);
}

// Gives one answer for all active hands. Accepting is checked against the summed cost before
// anything is sent, so either each hand is insured or the panel stays open with nothing changed.
engine::Routine AnimationManager::QueueApplyToAllInsurance(bool bAccepted) {
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    if (!ui || !bm) co_return;
    if (bAccepted) {
        // Each hand's half rounded up, so the debit is what the chips and the total bet show.
        std::int64_t cost = 0;
        for (auto &[seat, h] : activeHandsList)
            if (auto *hand = h.get()) cost += InsuranceCost(hand->betAmount);
        if (!ui->CanPlaceBet(0, cost)) co_return;
        if (insurancePopUp) insurancePopUp->setActive(false);
        // The answers go out before the chip animation, so they do not depend on its waits.
        for (auto &[seat, h] : activeHandsList)
            if (auto *hand = h.get()) bm->SendInsuranceResponseToHub(hand->GetSeatNumber(), true, -1);
        if (!activeHandsList.empty()) currentHand = activeHandsList.front().second;
        std::vector<engine::Ref<Hand>> order;
        for (auto &e : sortedDictionary) order.push_back(e.second);
        std::int64_t running = 0;
        for (auto &ref : order) {
            Hand *hand = ref.get();
            ui = BJUIManager::Instance();
            if (!hand || !ui) continue;
            std::int64_t half = InsuranceCost(hand->betAmount);
            // The chip shows the cost so far while the total bet and the dealer receive the single
            // amounts. For 10, 25 and 5 the chips read 10, 35 and 40, and the amounts added are
            // 10, 25 and 5.
            running += half;
            if (auto *chip = GetChipFromHolder(running, insuranceCoinPoint.get(), true)) {
                if (refferencePointForInstantiate)
                    chip->transform().setPosition(refferencePointForInstantiate->transform().position());
                if (auto *c = chip->getComponent<Chip>()) c->setEnabled(false);
                engine::Vector3 to = insuranceCoinPoint ? insuranceCoinPoint->transform().position() : engine::Vector3{};
                engine::tween::jump(chip->transform(), to, 15, 1, 0.25f);
            }
            ui->UpdateBet(half, false, true);
            if (auto *d = DealerHand.get()) d->HandleInsuranceBet(half);
            co_await engine::waitSeconds(0.1f);
        }
    } else {
        if (insurancePopUp) insurancePopUp->setActive(false);
        for (auto &[seat, h] : activeHandsList)
            if (auto *hand = h.get()) bm->SendInsuranceResponseToHub(hand->GetSeatNumber(), false, -1);
    }
    if (Left()) co_return;
    // Set to the end of the longer list, so the next call finds no seat in either of them and goes
    // straight to its closing part.
    currentInsuredhandIndex = static_cast<std::int32_t>(std::max(sortedDictionary.size(), bm->UnFinishedInsuredHands.size()));
    ShowInsuranceOrEvenMoney(false);
}

// Opens the even money panel for currentHand. The insurance panel is tested after the wait because
// it could have been opened in the meantime.
engine::Routine AnimationManager::QueueShowEvenMoneyPopUp(std::int32_t index) {
    co_await engine::waitSeconds(0.5f);
    engine::GameObject *panel = evenMoneyPopUp.get();
    if (!panel || Left() || (insurancePopUp && insurancePopUp->activeSelf())) co_return;
    DisableButtons();
    evenMoneyHand = currentHand;
    if (auto *h = evenMoneyHand.get()) h->SetSelectedHand(true);
    auto *toggleObject = panel->find("ApplyToAllRed");
    WireApplyToAll(toggleObject);
    // Same rule as for insurance: first panel alone, and at least as many offers as active hands.
    if (toggleObject) toggleObject->setActive(evenMoneyHands.size() >= activeHandsList.size() && index == 1);
    OnToggleChange();
    panel->setActive(true);
    engine::Ref<AnimationManager> self(this);
    auto answer = [self](bool accept) {
        auto *am = self.get();
        if (!am || Left()) return;
        auto *t = am->applyToAll.get();
        am->AddListenersOnAcceptOrDeclineEvenMoney(accept, t && t->gameObject()->activeInHierarchy() && t->isOn());
    };
    wireAnswers(panel, answer);
}

void AnimationManager::AddListenersOnAcceptOrDeclineEvenMoney(bool accept, bool applyToAllSeats) {
    if (applyToAllSeats) startRoutine(AcceptOrDeclineEvenMoneyForAll(accept));
    else AcceptOrDeclineEvenMoney(accept, true);
}

// Answers the offer for evenMoneyHand, which must be set beforehand. doShowEvenMoney continues the
// walk; the routine that answers for all seats passes false because it does its own loop.
void AnimationManager::AcceptOrDeclineEvenMoney(bool doAccept, bool doShowEvenMoney) {
    auto *bm = BlackJackManager::Instance();
    Hand *h = evenMoneyHand.get();
    if (!bm || !h) return;
    if (evenMoneyPopUp) evenMoneyPopUp->setActive(false);
    if (doAccept) {
        // Even money pays as much as the bet, so the chip shown is worth betAmount.
        if (auto *chip = GetChipFromHolder(h->betAmount, gameObject(), false)) {
            if (dealerHandTrans) chip->transform().setPosition(dealerHandTrans->transform().position());
            engine::Vector3 to = refferencePointForInstantiate ? refferencePointForInstantiate->transform().position()
                                                               : engine::Vector3{};
            engine::Ref<engine::GameObject> c(chip);
            engine::tween::jump(chip->transform(), to, 30, 1, 0.75f)->onComplete([c] {
                if (auto *o = c.get()) engine::destroy(o);
            });
        }
    }
    // The last argument is 11 for even money, where insurance answers pass -1.
    bm->SendInsuranceResponseToHub(h->GetSeatNumber(), doAccept, 11);
    h->ResetHand();
    if (doShowEvenMoney) ShowInsuranceOrEvenMoney(false);
}

// Answers for the hands one after the other. Accepted ones are highlighted and spaced half a
// second before and after, so the player can follow the payouts; refusals go out without a pause.
// The list is copied first because it may change during the waits.
engine::Routine AnimationManager::AcceptOrDeclineEvenMoneyForAll(bool accept) {
    std::vector<engine::Ref<Hand>> order;
    for (auto &e : activeHandsList) order.push_back(e.second);
    for (auto &ref : order) {
        if (!ref || Left()) continue;
        evenMoneyHand = ref;
        if (accept) {
            ref->SetSelectedHand(true);
            co_await engine::waitSeconds(0.5f);
            if (!ref || Left()) continue;
            // Set again after the wait, since AcceptOrDeclineEvenMoney reads this field and it may
            // have been changed in between.
            evenMoneyHand = ref;
            AcceptOrDeclineEvenMoney(true, false);
            co_await engine::waitSeconds(0.5f);
        } else {
            AcceptOrDeclineEvenMoney(false, false);
        }
    }
    currentInsuredhandIndex = 0;
    cardsAnimating = false;
}

// Connects the toggle of the panel being opened. Both offer panels share applyToAll, so it has to
// be set each time. Without a toggle it becomes null, which the answer handlers read as off.
void AnimationManager::WireApplyToAll(engine::GameObject *toggleObject) {
    applyToAll = toggleObject ? toggleObject->getComponent<engine::ui::Toggle>() : nullptr;
    auto *t = applyToAll.get();
    if (!t) return;
    // An earlier choice must not carry over. The switch is silent so that listeners from the last
    // panel do not run.
    t->setIsOnWithoutNotify(false);
    engine::Ref<AnimationManager> self(this);
    t->onValueChanged.removeAllListeners();
    t->onValueChanged.addListener([self](bool) {
        if (auto *am = self.get()) am->OnToggleChange();
    });
}

void AnimationManager::OnToggleChange() {
    auto *t = applyToAll.get();
    if (!t) return;
    if (auto *img = t->getComponent<engine::ui::Image>()) {
        auto &sprite = t->isOn() ? toggleGreen : toggleRed;
        // A sprite that was not set leaves the present picture.
        if (sprite) img->sprite = sprite;
    }
}

// ---- Results -------------------------------------------------------------------------------------

bool AnimationManager::CheckedHandResult(std::int32_t r) { return r != -2 && r != -1 && r != 10; }

// Plays the results of a server message one hand after another. A message may come during the
// round or as the final payoff, and the final one also starts the end of the round. Results -2, -1
// and 10 do not settle a hand; other values do.
engine::Routine AnimationManager::QueueShowResultFromServer(MPBJGameResult result) {
    auto *bm = BlackJackManager::Instance();
    if (!bm) co_return;
    bool final = result.resultType == BJConstants::GAME_PAYOFF_IDENTIFIER;
    bm->IsMPGameResultShow = true;
    if (final) {
        if (auto *h = currentHand.get()) h->ResetHand();
        co_await engine::waitSeconds(2.0f);
    }
    // Locals that live across suspensions are kept at function scope and plain loops are used:
    // the compiler's coroutine lowering mishandles objects declared inside a suspended loop body.
    engine::Ref<Hand> hand;
    PlayerHandInfo info;
    std::size_t entries = result.playerHandsPayoffData.size();
    for (std::size_t e = 0; e < entries; ++e) {
        std::int32_t seat = result.playerHandsPayoffData[e].seatNumber;
        // At most two results per seat are used: the hand itself and its split.
        std::size_t count = std::min<std::size_t>(result.playerHandsPayoffData[e].playerHandInfo.size(), 2);
        for (std::size_t i = 0; i < count; ++i) {
            info = result.playerHandsPayoffData[e].playerHandInfo[i];
            // Cleared so that an unknown seat is skipped instead of falling back on the hand
            // before it.
            hand.reset();
            if (seat >= 1 && seat <= 5) {
                if (Hand *h = ActiveHand(seat)) {
                    if (i == 0) hand = h;
                    else if (h->splithandInstance) hand = h->splithandInstance;
                }
            }
            bool settles = CheckedHandResult(info.handResult);
            if (!hand || !hand->handExist) continue;
            // Marked before the animation begins. Another message arriving during the waits then
            // skips this hand, so it is not paid or counted twice.
            if (settles) hand->handExist = false;
            co_await QueuePerformResultAction(info, hand.get(), final);
            if (handlePlayerSideBetAtResult && final)
                if (auto *h = hand.get(); h && bm) h->StartResetSideBets(bm->dealResponse);
            co_await engine::waitSeconds(0.2f);
            bm = BlackJackManager::Instance();
            if (!bm) co_return;
            if (!settles) continue;
            // Counts down once per settled hand. QueueCheckAndFoldDealerCards ends the round when
            // it reaches zero.
            --bm->activeHandsCount;
            if (auto *h = hand.get()) {
                if (auto *s = h->surrenderPopup.get()) s->setActive(false);
                if (h->insuranceBetAmount > 0) {
                    if (auto *d = DealerHand.get()) d->HandleInsuranceBet(h->insuranceBetAmount);
                    // Zeroed after it was passed to the dealer, so it is counted once.
                    h->insuranceBetAmount = 0;
                }
                h->StartCardsFold();
                // The next hand waits until no hand on the table is folding any more.
                co_await engine::waitUntil([this] { return !foldPending(); });
            }
            co_await engine::waitSeconds(0.2f);
        }
    }
    hand.reset();
    bm = BlackJackManager::Instance();
    if (!bm) co_return;
    bm->IsMPGameResultShow = false;
    if (final) {
        co_await QueueCheckAndFoldDealerCards();
        handlePlayerSideBetAtResult = false;
    }
}

bool AnimationManager::foldPending() const {
    for (auto *h : AllHands())
        if (h->folding()) return true;
    return false;
}

// Shows one result: it moves the chips, puts up a pop-up or flag, and plays the sound.
// bAddWinAmount says whether the win is added to WinAmount, which is shown at the end of the
// round.
engine::Routine AnimationManager::QueuePerformResultAction(PlayerHandInfo info, Hand *activehand, bool bAddWinAmount) {
    engine::Ref<Hand> hand(activehand);
    std::int32_t r = info.handResult;
    std::int64_t w = info.winOnHand;
    if (r == -2) co_return;
    // An insurance payout, with no animation of its own. It is added to the win, and half the bet
    // is taken off for the hand: a payout of 75 on a bet of 50 gives 75 - 25 = 50.
    if (r == 10) {
        WinAmount += w;
        if (auto *h = hand.get()) h->insuranceBetAmount = w - h->betAmount / 2;
        co_return;
    }
    if (auto *h = hand.get()) ScrollMoveForDeal(h->handId);
    co_await engine::waitSeconds(0.5f);
    Hand *h = hand.get();
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    if (!h || !ui || !bm) co_return;
    auto popup = [&](PopUpType t, const std::string &text) {
        h->SetSumTextEnable(false);
        ui->ShowPopUp(t, text, h->cardLayout ? h->cardLayout.get() : h->gameObject(), false, true, false);
    };
    // Perfect tables show result flags over the cards instead of popups.
    bool perfect = perfecttable::Active();
    // Code 1 is a push, 2 and 14 a blackjack, 3 and 6 a win, 4 a bust, 5 and 7 a loss.
    // IsResultShow keeps a pop-up or flag from appearing twice for one hand; it does not hold back
    // the chips or WinAmount.
    switch (r) {
    case 1:
        if (bAddWinAmount) WinAmount += w;
        if (!h->IsResultShow) {
            h->IsResultShow = true;
            if (perfect) {
                h->ShowGameResultForPerfectBlackJack(1, w);
            } else {
                h->IsPushed = true;
                popup(PopUpType::kPush, std::to_string(h->cardSum) + " PUSH");
            }
        }
        PlaySound("push");
        break;
    case 2:
    case 14:
        // Passes true whatever the message type, so a blackjack counts towards WinAmount even
        // before the final payoff. Codes 3 and 6 follow bAddWinAmount.
        MoveWinningChipTohand(h, w, true);
        if (!h->IsResultShow) {
            h->StartResetSideBets(bm->dealResponse);
            h->IsResultShow = true;
            if (perfect) h->ShowGameResultForPerfectBlackJack(2, w);
            else popup(PopUpType::kBlackJack, "BLACKJACK");
        }
        PlaySound("blackjack");
        break;
    case 3:
        co_await engine::waitSeconds(1.5f);
        // The wait may outlive the hand, so the pointer is fetched anew before it is used.
        h = hand.get();
        if (!h) co_return;
        MoveWinningChipTohand(h, w, bAddWinAmount);
        if (!h->IsResultShow && perfect) h->ShowGameResultForPerfectBlackJack(3, w);
        h->IsResultShow = true;
        PlaySound("youwin");
        break;
    case 4:
        MoveLosingChipToDealer(h);
        if (!h->IsResultShow && perfect) {
            h->IsResultShow = true;
            h->ShowGameResultForPerfectBlackJack(4, w);
            co_await engine::waitSeconds(0.5f);
        } else if (!h->IsResultShow) {
            h->IsResultShow = true;
            h->IsBusted = true;
            popup(PopUpType::kBusted, std::to_string(h->cardSum) + " BUST");
            h->PlaySelectedHandSound(h->cardSum);
            co_await engine::waitSeconds(0.3f);
            PlaySound("Bust");
            co_await engine::waitSeconds(0.2f);
        }
        break;
    case 5:
        MoveLosingChipToDealer(h);
        h->IsResultShow = true;
        break;
    case 6:
        MoveWinningChipTohand(h, w, bAddWinAmount);
        h->IsResultShow = true;
        break;
    case 7:
        MoveLosingChipToDealer(h);
        h->IsResultShow = true;
        // The dealer's blackjack beats several seats at once, so the pop-up is skipped while
        // DealerGamePopUp is set.
        if (!perfect && !bm->DealerGamePopUp && DealerHand) {
            PlaySound("blackjack");
            ui->ShowPopUp(PopUpType::kBlackJack, "BLACKJACK", DealerHand->gameObject(), true, false, false);
        }
        break;
    default: break;
    }
    co_await engine::waitSeconds(0.6f);
}

// Flies a chip from the dealer to the hand and books the win. The chip shows the profit and the
// bet label afterwards the full payout: with a payout of 125 on a bet of 50 the chip reads 75 and
// the label then shows 125.
void AnimationManager::MoveWinningChipTohand(Hand *h, std::int64_t w, bool bAddWinAmount) {
    if (!h) return;
    if (bAddWinAmount) WinAmount += w;
    PlaySound("chips");
    if (auto *t = h->sumText.get(); t && !perfecttable::Active())
        if (auto *img = t->gameObject()->parent()->getComponent<engine::ui::Image>()) img->sprite = WinHand;
    h->StopCardsHighLightAnimation();
    engine::GameObject *from = dealerHandTrans ? dealerHandTrans.get() : gameObject();
    engine::GameObject *chip = nullptr;
    // A copy of the hand's own first chip is preferred and the prefab serves as fallback. With
    // neither there is no flight, but the win was already added above.
    if (!h->allChips.empty() && h->allChips.front())
        chip = engine::instantiate(h->allChips.front().get(), from, false);
    else if (chipsPrefab)
        chip = engine::instantiate(chipsPrefab.get(), from, false);
    if (!chip) return;
    chip->setActive(true);
    Chip::MakeInert(chip);
    if (auto *c = chip->getComponent<Chip>()) {
        c->UpdateText(BJMoney::Shortest(w - h->betAmount));
        c->setEnabled(false);
    }
    SetPicture(chip, w, false);
    chip->transform().setPosition(from->transform().position());
    engine::Ref<engine::GameObject> ch(chip);
    engine::Ref<Hand> hand(h);
    engine::tween::jump(chip->transform(), h->transform().position(), -45, 1, 0.8f)->onComplete([ch, hand, w] {
        if (auto *hh = hand.get())
            if (auto *t = hh->betAmountText.get())
                if (auto *ui = BJUIManager::Instance()) t->setText(ui->GetBetText(w));
        if (auto *o = ch.get()) o->setActive(false);
    });
}

void AnimationManager::MoveLosingChipToDealer(Hand *h) {
    // Started on the hand and not on this manager, so the routine belongs to the object whose
    // chips it moves.
    if (h) h->startRoutine(h->MoveLostChipsToDealer());
}

engine::Routine AnimationManager::QueueCheckAndFoldDealerCards() {
    co_await engine::waitSeconds(0.5f);
    auto *bm = BlackJackManager::Instance();
    // A final message with hands still open does not end the round here.
    if (bm && bm->activeHandsCount <= 0) startRoutine(QueueReceivedGameOverMsgFromServer());
}

// Closes the round in a fixed order: fold the dealer's cards, settle the insurance, clear the
// table, show the win, then reopen betting.
engine::Routine AnimationManager::QueueReceivedGameOverMsgFromServer() {
    // With this list empty the next chip counts as the first of a new round, and AddToPlacedChips
    // then drops the remembered bets.
    placedChips.clear();
    co_await engine::waitSeconds(0.1f);
    if (auto *d = DealerHand.get()) {
        d->StartCardsFold();
        // The table is cleared after this, so the dealer's cards must have finished folding.
        co_await engine::waitUntil([this] { return !foldPending(); });
    }
    co_await engine::waitSeconds(0.3f);
    if (auto *d = DealerHand.get()) d->PerformInsuranceResult(false);
    ClearBetButtonAction(true);
    co_await engine::waitSeconds(0.5f);
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    if (!ui || !bm) co_return;
    if (WinAmount > 0) {
        std::int64_t amount = WinAmount;
        ui->ShowWinAmount(amount);
        if (!perfecttable::Active()) {
            PlaySound("chips");
            if (auto *p = prevWinChipsObject.get()) {
                p->setActive(true);
                if (auto *t = p->getComponentInChildren<engine::ui::Text>()) t->setText(ui->GetBetText(amount));
            }
            // The stack of won chips stays until ClearPreviousWinningChips runs at the next bet or
            // deal. Perfect tables show the amount without it.
            SetDenomination(amount, ui->coinsCollectObj.get());
        }
    } else {
        bm->PerformSetBetAction();
    }
    co_await engine::waitSeconds(1.5f);
    ui = BJUIManager::Instance();
    bm = BlackJackManager::Instance();
    if (!ui || !bm) co_return;
    ui->HideWinAmount();
    // Reset after it was shown, so the next round starts counting from zero.
    WinAmount = 0;
    ui->EnableChipHolder(true);
    auto lower = [](std::string s) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (auto &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string brand, state;
    if (auto *gm = GameManager::instance()) {
        brand = lower(gm->GameBrandId.value_or(""));
        state = lower(gm->GameState.value_or(""));
    }
    // One pair of brand and state gets the two rebet buttons without id 12, double and deal. Both
    // texts are lowered first, so the comparison ignores case, and a missing value counts as
    // empty.
    if (brand == "dunvale" && state == "nj") EnableButtonsWithIds({13, 14});
    else EnableButtonsWithIds({12, 13, 14});
    ui->UpdateBet(0, true, true);
    // Opens the dealer's side bet again; it stays closed from the deal up to this point.
    IsOpenToBet = true;
    bm->setBetStepDone = true;
}

// The strings are the names under which the registry knows these members, and scene data refers to
// them. Renaming a string without the data would leave that field unset, while a C++ member can be
// renamed freely.
ENGINE_REGISTER_COMPONENT(AnimationManager, "AnimationManager") {
    t.field("handRoot", &AnimationManager::handRoot);
    t.field("rightDeck", &AnimationManager::rightDeck).field("leftDeck", &AnimationManager::leftDeck);
    t.field("allChips", &AnimationManager::allChips);
    t.field("cardPrefab", &AnimationManager::cardPrefab).field("chipsPrefab", &AnimationManager::chipsPrefab);
    t.field("alertPopUp", &AnimationManager::alertPopUp);
    t.field("prevWinChipsObject", &AnimationManager::prevWinChipsObject);
    t.field("insurancePopUp", &AnimationManager::insurancePopUp).field("evenMoneyPopUp", &AnimationManager::evenMoneyPopUp);
    t.field("insuranceCoinPoint", &AnimationManager::insuranceCoinPoint);
    t.field("insuranceAmountText", &AnimationManager::insuranceAmountText);
    t.field("toggleRed", &AnimationManager::toggleRed).field("toggleGreen", &AnimationManager::toggleGreen);
    t.method("OnToggleChange", &AnimationManager::OnToggleChange);
    t.field("dealButton", &AnimationManager::dealButton).field("hitButton", &AnimationManager::hitButton);
    t.field("clearButton", &AnimationManager::clearButton).field("standButton", &AnimationManager::standButton);
    t.field("rebetButton", &AnimationManager::rebetButton).field("rebetAndDeal", &AnimationManager::rebetAndDeal);
    t.field("doubleAndDeal", &AnimationManager::doubleAndDeal).field("doubleButton", &AnimationManager::doubleButton);
    t.field("doubleButton2", &AnimationManager::doubleButton2).field("splitButton", &AnimationManager::splitButton);
    t.field("surrunderButton", &AnimationManager::surrunderButton).field("undoButton", &AnimationManager::undoButton);
    t.field("dealerPairButton", &AnimationManager::dealerPairButton);
    t.field("SelectedHand", &AnimationManager::SelectedHand).field("NormalHand", &AnimationManager::NormalHand);
    t.field("LossHand", &AnimationManager::LossHand).field("WinHand", &AnimationManager::WinHand);
    // Set in the scene on the pro table; the table screen fills it from the bundle elsewhere.
    t.field("allCardsSprite", &AnimationManager::allCardsSprite);
}
