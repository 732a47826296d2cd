/*
 * Runs one place at the table, a player's seat or the dealer's, from betting to the clearing of
 * the round. Taps add to the three stakes, which are drawn as chip stacks and copied to
 * AnimationManager's bet record for later doubling. During play the cards are revealed, totalled
 * and spoken, and a pair can be split into a cloned hand that keeps its own main stake. Results
 * then send chips to or from the dealer, and ClearHand puts state and layout back. The same
 * drawing code rebuilds an unfinished round from server data.
 */
#include "blackjack/Hand.h"

#include <algorithm>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJMoney.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackGameStates.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Card.h"
#include "blackjack/Chip.h"
#include "blackjack/GamePopUp.h"
#include "blackjack/PerfectTable.h"
#include "blackjack/VBJAssetMapper.h"
#include "blackjack/records/BJConstants.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"

namespace {

// Stacks never grow past this many chips, whatever an amount says.
constexpr int kMaxStackChips = 40;

// Labels sit inside a badge object, so the parent is switched to show or hide the text together
// with its background.
void showParent(engine::ui::Text *t, bool on) {
    if (t && t->gameObject()->parent()) t->gameObject()->parent()->setActive(on);
}

void destroyChildren(engine::GameObject *parent) {
    if (!parent) return;
    for (auto &c : parent->children()) engine::destroy(c.get());
}

std::vector<engine::GameObject *> childrenOf(engine::GameObject *parent) { return AnimationManager::LiveChildren(parent); }

std::size_t liveChildCount(engine::GameObject *parent) { return childrenOf(parent).size(); }

} // namespace

void Hand::awake() {
    // SplitCards and CreateUnfinishSplitHand call awake on their clone by hand and then fill it
    // in. A second run would put seatNumber, handIndex and handCards back to their starting
    // values.
    if (awoken_) return;
    awoken_ = true;
    auto *go = gameObject();
    if (!cardLayout) cardLayout = go->find("CardsLayout");
    if (!coinLayout) coinLayout = go->find("CoinLayout");
    if (!perfectBetReffPos) perfectBetReffPos = go->find("PerfectPair");
    if (!sideBetReffPos) sideBetReffPos = go->find("SideBet");
    if (!cardGlow) cardGlow = go->find("CardsLayout/Glow");
    if (auto *b = go->find("BetAmount/Text")) betAmountText = b->getComponent<engine::ui::Text>();
    if (auto *b = go->find("sideBetamount/Text")) sidebetAmtTxt = b->getComponent<engine::ui::Text>();
    if (auto *b = go->find("perfectPairbetAmount/Text")) perfectPairBetAmtTxt = b->getComponent<engine::ui::Text>();
    IsSplitActive = false;
    cardSum = 0;
    handIndex = 0;
    IsBusted = IsPushed = false;
    handCards.clear();
    allChips.clear();
    // The seat comes from the order of the hands under their parent: child 0 is the dealer, child
    // 3 is seat 3. Reordering the scene would change who the dealer is. Split clones overwrite
    // this value afterwards.
    seatNumber = handId = go->siblingIndex();
    handExist = true;
    IsDealerHand = seatNumber == 0;
    if (!IsDealerHand) {
        if (auto *s = surrenderPopup.get()) s->setActive(false);
        showParent(perfectPairBetAmtTxt.get(), false);
    }
    SetSumTextEnable(false);
    // Read once, before anything moves the badge. Later placements start from this point and
    // subtract the split offset, so repeated selecting and resetting doesn't make the badge drift.
    if (auto *t = sumText.get()) sumDefaultPos = t->gameObject()->parent()->transform().localPosition();
    showParent(betAmountText.get(), false);
    showParent(sidebetAmtTxt.get(), false);
    FindResultFlagLabels();
}

void Hand::AssignServerDataToHand(const GameData &gameData) {
    // Starts from a blank GameData, so fields other than the three copied here go back to their
    // defaults and don't carry over from an earlier round.
    handGameData = GameData{};
    handGameData.handInfo = gameData.handInfo;
    handGameData.playerName = gameData.playerName;
    handGameData.seatNo = gameData.seatNo;
}

void Hand::SetHandsInfo(const HandInfo &info) {
    // Leaves exactly one entry, because the code that reads totals and cards looks at handInfo[0].
    handGameData.handInfo.clear();
    handGameData.handInfo.push_back(info);
    cardSum = info.cardSum;
    handExist = true;
}

void Hand::FoldCardsInDealAction(engine::GameObject *cardObject, bool isShowingFaceValue, std::int32_t dealIndex) {
    if (!cardObject) return;
    if (!isShowingFaceValue) {
        if (auto *face = cardObject->find("CardFace")) face->setActive(true);
        return;
    }
    // Stays -1 when the server data has no card at dealIndex. RevealingTheCard then logs a warning
    // and leaves the card face down, so a short or missing card list can't cause a read past its
    // end.
    std::int32_t id = -1;
    if (IsDealerHand) {
        auto *bm = BlackJackManager::Instance();
        if (bm && dealIndex >= 0 && static_cast<std::size_t>(dealIndex) < bm->dealResponse.dealerCardInfo.size())
            id = bm->dealResponse.dealerCardInfo[dealIndex];
    } else if (!handGameData.handInfo.empty() && dealIndex >= 0 &&
               static_cast<std::size_t>(dealIndex) < handGameData.handInfo[0].cards.size()) {
        id = handGameData.handInfo[0].cards[dealIndex];
    }
    RevealingTheCard(cardObject, id, dealIndex);
}

void Hand::RevealingTheCard(engine::GameObject *cardObject, std::int32_t cardIndex, std::int32_t dealIndex) {
    if (!cardObject) return;
    // A reveal needs a card id; anything else leaves the card face down.
    if (!BJConstants::IsCardId(cardIndex)) {
        engine::Log::warning("blackjack: no card id to reveal (" + std::to_string(cardIndex) + ")");
        return;
    }
    // The name doubles as storage for the card id: SplitCards parses it back to work out what each
    // half is worth. Renaming the object elsewhere would make that value 0.
    cardObject->setName(std::to_string(cardIndex));
    if (auto *c = cardObject->getComponent<Card>()) c->Set(cardIndex);
    if (IsDealerHand) {
        // Counts the live children of the layout, not just those with a Card, and is taken before
        // the cover below is added.
        std::size_t n = liveChildCount(cardLayout.get());
        if (n == 2) {
            auto *ui = BJUIManager::Instance();
            auto *mapper = ui ? ui->assetMapper.get() : nullptr;
            if (mapper && mapper->AM_Card) {
                if (auto *cover = engine::instantiate(*mapper->AM_Card, cardLayout.get())) {
                    cover->transform().setLocalPosition({-16, 0, 0});
                    cover->transform().setLocalScale({0.6f, 0.6f, 0});
                    // The cover is reached through a Ref when its tween ends, as clearing the
                    // table may have destroyed it by then.
                    engine::Ref<engine::GameObject> c(cover);
                    engine::tween::scaleX(cover->transform(), 0, 0.15f)->onComplete([c] {
                        if (auto *o = c.get()) engine::destroy(o);
                    });
                }
            }
        }
        auto *bm = BlackJackManager::Instance();
        // From three children on, the total is worked out over as many dealer cards as handCards
        // holds, so the badge follows the cards dealt so far. With fewer, cardSum is shown as it
        // stands.
        if (n >= 3 && bm)
            SetSumText(std::to_string(bm->GetDealerCardSum(static_cast<std::int32_t>(handCards.size()))));
        else
            SetSumText(std::to_string(cardSum));
    }
    if (auto *face = cardObject->find("CardFace")) {
        face->setActive(true);
        auto *am = AnimationManager::Instance();
        if (auto *img = face->getComponent<engine::ui::Image>(); img && am &&
                                                                 static_cast<std::size_t>(cardIndex) < am->allCardsSprite.size())
            img->sprite = am->allCardsSprite[cardIndex];
    }
    // Comes last because for the first card it replaces both cardSum and the text that the dealer
    // branch has just set.
    CalculateCardsSum(cardIndex, dealIndex);
}

void Hand::CalculateCardsSum(std::int32_t cardIndex, std::int32_t dealIndex) {
    if (dealIndex <= 0) {
        // The first card is valued from its id. Id 4 gives 5 and id 8 gives 9, while a picture
        // card leaves 11, 12 or 0 and is set to 10 below. An ace leaves 1 and ends as 11 with the
        // text "1/11".
        cardSum = (cardIndex + 1) % 13;
        auto card = BlackJackManager::GetCardForValue(cardIndex);
        auto v = card->cardValue;
        using V = BJConstants::BJCardValues;
        if (v == V::Card_J || v == V::Card_Q || v == V::Card_K) cardSum = 10;
        SetSumText(std::to_string(cardSum));
        if (v == V::Card_A) {
            cardSum = 11;
            SetSumText("1/11");
        }
    } else if (!IsDealerHand) {
        if (!handGameData.handInfo.empty()) {
            const HandInfo &h = handGameData.handInfo[0];
            // For later cards the server's total is taken over and nothing is added up here. With
            // cardSumAce1 at 7 and cardSum at 17 the badge reads "7/17"; with cardSumAce1 at 0 it
            // reads "17".
            cardSum = h.cardSum;
            SetSumText(h.cardSumAce1 >= 1 ? std::to_string(h.cardSumAce1) + "/" + std::to_string(h.cardSum)
                                          : std::to_string(h.cardSum));
        }
    } else if (dealIndex == _iDealDealerIndex) {
        // Copied now, so the voice speaks the total of this moment even if cardSum changes during
        // the half second.
        std::int32_t total = cardSum;
        engine::Ref<Hand> self(this);
        invoke("SpeakDealerTotal", 0.5f, [self, total] {
            if (auto *h = self.get()) h->PlaySelectedHandSound(total);
        });
    }
    SetSumTextEnable(true);
}

void Hand::RevealCardForDealer(std::int32_t newCardIndex, bool extraCards) {
    // Looks for the last child that has a Card, since the layout can also hold other objects such
    // as the glow. With no card found, RevealingTheCard returns at once and the total is still
    // shown.
    auto kids = childrenOf(cardLayout.get());
    engine::GameObject *last = nullptr;
    for (auto *k : kids)
        if (k->getComponent<Card>()) last = k;
    // A dealIndex of 3 keeps CalculateCardsSum out of its first-card branch, so cardSum isn't
    // recomputed from this one card. It must already hold the dealer's total when this method is
    // called.
    RevealingTheCard(last, newCardIndex, 3);
    // Must be set before PerformInsuranceResult below, because InsuranceResult compares this copy
    // with 21 to decide whether insurance won.
    _DealerCardSum = cardSum;
    engine::Ref<Hand> self(this);
    if (extraCards) {
        auto *bm = BlackJackManager::Instance();
        // When more cards are to follow, the badge and the voice give the total of the first two
        // cards, so the final total isn't given away early. Without the manager it falls back to
        // cardSum.
        std::int32_t two = bm ? bm->GetDealerCardSum(2) : cardSum;
        SetSumText(std::to_string(two));
        SetSumTextEnable(true);
        invoke("SpeakDealerTotal", 0.3f, [self, two] {
            if (auto *h = self.get()) h->PlaySelectedHandSound(two);
        });
    } else {
        SetSumText(std::to_string(cardSum));
        SetSumTextEnable(true);
        std::int32_t total = cardSum;
        invoke("SpeakDealerTotal", 0.5f, [self, total] {
            if (auto *h = self.get()) h->PlaySelectedHandSound(total);
        });
    }
    PerformInsuranceResult(true);
}

std::string Hand::SumSoundName(std::int32_t total) {
    // Sound names have two digits below ten: 7 becomes "07" and 17 stays "17".
    return (total < 10 ? std::string("0") : std::string()) + std::to_string(total);
}

void Hand::PlaySelectedHandSound(std::int32_t iCardSum) {
    if (AnimationManager::Left()) return;
    std::string name = (iCardSum < _iSingleDigitCardSum ? _prefixSoundFileName : std::string()) + std::to_string(iCardSum);
    if (auto *am = AnimationManager::Instance()) am->PlaySound(name);
}

// Hides or shows the badge around the total, not just the text, and does nothing when the hand has
// no sumText.
void Hand::SetSumTextEnable(bool bEnable) {
    if (auto *t = sumText.get()) showParent(t, bEnable);
}

void Hand::SetSumText(const std::string &text) {
    if (auto *t = sumText.get()) t->setText(text);
}

// Marks the hand whose turn it is. Scrolling and the spoken total happen even for a hand without
// cards, while glow, badge and bobbing need at least one child in the card layout. ResetHand is
// the counterpart that takes the marking off.
void Hand::SetSelectedHand(bool playSound) {
    auto *am = AnimationManager::Instance();
    if (am) am->ScrollMoveForDeal(handId);
    if (playSound) PlaySelectedHandSound(cardSum);
    if (liveChildCount(cardLayout.get()) >= 1) {
        if (auto *g = cardGlow.get()) g->setActive(true);
        SetSumTextEnable(true);
        // The perfect table stops here: its hands get the glow and the total but no badge image
        // change or bobbing.
        if (perfecttable::Active()) return;
        if (auto *t = sumText.get()) {
            auto *badge = t->gameObject()->parent();
            if (auto *img = badge->getComponent<engine::ui::Image>(); img && am) img->sprite = am->SelectedHand;
            PlayCardsHighlightAnimation();
            // The pro table's badge stays where the card count put it.
            if (OnProTable()) return;
            // The bobbing loop below has no end, so an earlier one is killed first. Otherwise
            // selecting the hand twice would leave two tweens moving the same badge.
            engine::tweens().kill(badge->transform());
            auto base = sumDefaultPos;
            // The offset is 65 for a split hand whose cards moved down and 0 otherwise. With a
            // default y of 100, a split hand's badge bobs between 35 and 45.
            base.y -= _SplitCardOffSetValue;
            badge->transform().setLocalPosition(base);
            auto up = engine::tween::localMoveY(badge->transform(), base.y + 10, 0.35f);
            up->setDelay(0.05f).setEase(engine::Ease::Linear).setLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void Hand::ResetHand() {
    if (auto *t = sumText.get(); t && !perfecttable::Active()) {
        auto *badge = t->gameObject()->parent();
        auto *am = AnimationManager::Instance();
        if (auto *img = badge->getComponent<engine::ui::Image>(); img && am) img->sprite = am->NormalHand;
        StopCardsHighLightAnimation();
        // The endless tween can stop anywhere in its swing, so the badge is put back to its
        // resting place after the kill. The other order would let the tween move it again.
        engine::tweens().kill(badge->transform());
        if (!OnProTable()) {
            auto base = sumDefaultPos;
            base.y -= _SplitCardOffSetValue;
            badge->transform().setLocalPosition(base);
        }
    }
    if (auto *g = cardGlow.get()) g->setActive(false);
}

// The last card of the server's hand, or -1 when there is no hand or no card. Callers have to test
// for -1 before using it as a card id.
std::int32_t Hand::GetSplitCardIndex() const {
    if (handGameData.handInfo.empty() || handGameData.handInfo[0].cards.empty()) return -1;
    return handGameData.handInfo[0].cards.back();
}

void Hand::DrawSplitCard(CardDrawType type) {
    if (auto *am = AnimationManager::Instance()) am->DrawSplitCard(this, type);
}

// Turns a pair into two hands by cloning this whole object, cards and chips included, and then
// removing from each side what belongs to the other. State is copied first, cards are sorted out
// next, and layout comes last, since the animations start from the cards that remain.
void Hand::SplitCards() {
    auto *ui = BJUIManager::Instance();
    auto *am = AnimationManager::Instance();
    // The second hand needs a stake as large as the first, so the table total grows by betAmount:
    // a hand of 500 adds another 500.
    if (ui) ui->UpdateBet(betAmount, false, true);
    auto *cloneObj = engine::instantiate(gameObject(), gameObject()->parent(), false);
    if (!cloneObj) return;
    auto *clone = cloneObj->getComponent<Hand>();
    if (!clone) {
        engine::destroy(cloneObj);
        return;
    }
    // A bobbing tween left over from the selection would work against the moves started further
    // down.
    if (auto *t = sumText.get()) engine::tweens().kill(t->gameObject()->parent()->transform());
    // The clone carries this hand's stakes and labels.
    clone->awake();
    // Written after awake, which resets seat, index and card list. Placed before it, several of
    // these values would be lost.
    clone->betAmount = betAmount;
    // Side bets stay with the original hand. If the clone carried them as well, the same stake
    // would count twice.
    clone->perfectBetAmount = 0;
    clone->sideBetAmount = 0;
    clone->sumDefaultPos = sumDefaultPos;
    clone->handId = handId;
    clone->AssignServerDataToHand(handGameData);
    clone->handIndex = 1;
    // Marks the side bets as done, so ResetSideBets returns at once on the clone and the result
    // isn't paid or collected a second time.
    clone->_bSideBetHandled = true;
    // The offset gives the clone a seat number of its own in the active hands. Numbers above the
    // offset also mark it as a split half, which placeOnSpot and WriteBetRecord turn away.
    clone->seatNumber = seatNumber + kSplitOffset;
    clone->IsDealerHand = false;
    clone->parentHandInstance = this;
    splithandInstance = clone;
    IsSplitActive = clone->IsSplitActive = true;
    // Neither half may be doubled after a split. ClearHand allows it again for the next round.
    IsDoubleEnabled = clone->IsDoubleEnabled = false;
    clone->RefreshLabels();
    SetbetAmountTextEnable(true);
    clone->SetbetAmountTextEnable(true);
    if (am) am->AddSplitHandToActiveHands(clone);

    // The parent keeps the pair's second card, the clone the first.
    clone->handCards.clear();
    // Both card lists are collected before anything is destroyed, so index 0 and 1 still mean the
    // first and second card in the lines below.
    auto mine = childrenOf(cardLayout.get());
    auto theirs = childrenOf(clone->cardLayout.get());
    std::vector<engine::GameObject *> myCards, theirCards;
    for (auto *c : mine)
        if (c->getComponent<Card>()) myCards.push_back(c);
    for (auto *c : theirs)
        if (c->getComponent<Card>()) theirCards.push_back(c);
    // Drops the first entry to match the first card object destroyed on the next line. The list
    // and the layout have to stay in step, because handCards.size() is used for totals.
    if (!handCards.empty()) handCards.erase(handCards.begin());
    if (!myCards.empty()) engine::destroy(myCards.front());
    if (!theirCards.empty()) clone->handCards.push_back(theirCards.front());
    for (std::size_t i = 1; i < theirCards.size(); ++i) engine::destroy(theirCards[i]);
    // Reads a card's worth from its object name. Id 25 gives 25 % 13 + 1 = 13, capped to 10; id 13
    // gives 1, so an ace counts as 1 here. A missing card, a name that isn't a number or an id out
    // of range gives 0.
    auto valueOf = [](engine::GameObject *card) {
        if (!card) return 0;
        int id = -1;
        // std::stoi throws for a name that doesn't start with a number, as with a card that was
        // not revealed, and for one too large for an int.
        try {
            id = std::stoi(card->name());
        } catch (...) {
            id = -1;
        }
        if (!BJConstants::IsCardId(id)) return 0;
        return std::min(id % 13 + 1, 10);
    };
    cardSum = valueOf(myCards.size() > 1 ? myCards[1] : nullptr);
    clone->cardSum = valueOf(theirCards.empty() ? nullptr : theirCards.front());
    SetSumText(std::to_string(cardSum));
    clone->SetSumText(std::to_string(clone->cardSum));
    // Set before ResetHand, which uses it to place this hand's badge at the lowered position.
    _SplitCardOffSetValue = 65;
    clone->ResetHand();
    ResetHand();
    bool perfect = perfecttable::Active();
    if (!perfect)
        engine::tween::localMove(cloneObj->transform(),
                                 gameObject()->transform().localPosition() + engine::Vector3{0, 110, 0}, 0.5f);
    // The clone also copied the seat's background and side bet places. They are hidden so that the
    // seat shows them once, under the original hand.
    for (const char *n : {"Bkg", "PerfectPairImage", "SideBetImage", "PerfectPair", "SideBet"})
        if (auto *o = cloneObj->find(n)) o->setActive(false);
    for (const char *n : {"MainSpot", "PairSpot", "SideSpot"})
        if (auto *o = cloneObj->find(n)) o->setActive(false);
    if (perfect) {
        // Side by side, each half's card in the middle of its place, totals hidden until a card comes.
        MoveSplitObjects(clone, false);
        // The remaining cards slide to x 0 from the places they had as a pair. The clone's card
        // was the first and this hand's card the second, hence the different indexes.
        if (myCards.size() > 1) engine::tween::localMoveX(myCards[1]->transform(), 0, 0.5f);
        if (!theirCards.empty()) engine::tween::localMoveX(theirCards.front()->transform(), 0, 0.5f);
        SetSumTextEnable(false);
        clone->SetSumTextEnable(false);
        if (am) am->PlaySound("ButClick");
        return;
    }
    // Cards and chips move down by the same 65 that _SplitCardOffSetValue holds. Changing one
    // number without the other would separate the badge from its cards.
    if (auto *cl = cardLayout.get()) engine::tween::localMoveY(cl->transform(), cl->transform().localPosition().y - 65, 0.5f);
    if (auto *co = coinLayout.get()) engine::tween::localMoveY(co->transform(), co->transform().localPosition().y - 65, 0.5f);
    if (auto *t = sumText.get(); t && OnProTable()) {
        t->gameObject()->parent()->setActive(true);
    } else if (t) {
        auto *badge = t->gameObject()->parent();
        // The layout's tween has only just been started, so the current height is used and the 65
        // is taken off here. A layout at 34 gives 34 - 65 - 4 = -35, which is 4 below where the
        // cards come to rest.
        float y = (cardLayout ? cardLayout->transform().localPosition().y : 0) - 65 - 4;
        engine::Ref<engine::GameObject> b(badge);
        engine::tween::localMoveY(badge->transform(), y, 0.5f)->onComplete([b] {
            // The badge is switched on when it arrives, in case it was hidden while moving.
            if (auto *o = b.get()) o->setActive(true);
        });
    }
    if (myCards.size() > 1) engine::tween::localMoveX(myCards[1]->transform(), -30, 0.5f);
    if (am) am->PlaySound("ButClick");
}

void Hand::ResetSurrunderHand() {
    // On the perfect table surrender just takes the glow away, and the stake is left as it is.
    if (perfecttable::Active()) {
        if (auto *g = cardGlow.get()) g->setActive(false);
        return;
    }
    // Half the stake is given up. The division is on whole cents and rounds down: 500 leaves 250
    // and 25 leaves 12.
    betAmount = betAmount / 2;
    if (auto *t = betAmountText.get())
        if (auto *ui = BJUIManager::Instance()) t->setText(ui->GetBetText(betAmount));
    if (auto *t = sumText.get()) {
        auto *badge = t->gameObject()->parent();
        auto *am = AnimationManager::Instance();
        if (auto *img = badge->getComponent<engine::ui::Image>(); img && am) img->sprite = am->LossHand;
        StopCardsHighLightAnimation();
        engine::tweens().kill(badge->transform());
        if (!OnProTable()) {
            auto base = sumDefaultPos;
            base.y -= _SplitCardOffSetValue;
            badge->transform().setLocalPosition(base);
        }
    }
    if (auto *g = cardGlow.get()) g->setActive(false);
}

void Hand::StartCardsFold() {
    // Set here as well as inside the routine, so folding_ is already true when this call returns,
    // whether or not the routine has begun to run.
    folding_ = true;
    startRoutine(CardsFoldAnimation());
}

// Gathers the cards into one pile, swaps them for a single cover card and sends that to the left
// deck. folding_ is true for the length of the routine and is also cleared on the early exit, so
// waiting code isn't held up by a hand without cards.
engine::Routine Hand::CardsFoldAnimation() {
    folding_ = true;
    auto kids = childrenOf(cardLayout.get());
    if (kids.empty()) {
        folding_ = false;
        co_return;
    }
    if (perfecttable::Active())
        for (auto *k : kids)
            if (!k->getComponent<Card>()) k->setActive(false);
    float x = kids.front()->transform().localPosition().x;
    for (auto *k : kids) engine::tween::localMoveX(k->transform(), x, 0.35f);
    handExist = false;
    // As long as the slide above, so the cards are replaced once they lie on top of one another.
    co_await engine::waitSeconds(0.35f);
    // The children are fetched again after the wait. Pointers gathered before it may belong to
    // objects that have been destroyed in the meantime.
    for (auto *k : childrenOf(cardLayout.get()))
        if (k->getComponent<Card>()) engine::destroy(k);
    auto *ui = BJUIManager::Instance();
    auto *am = AnimationManager::Instance();
    auto *mapper = ui ? ui->assetMapper.get() : nullptr;
    if (mapper && mapper->AM_Card) {
        if (auto *cover = engine::instantiate(*mapper->AM_Card, cardLayout.get())) {
            cover->transform().setLocalPosition({-75, 0, 0});
            engine::Ref<engine::GameObject> c(cover);
            auto seq = engine::tween::sequence();
            seq->append(engine::tween::scale(cover->transform(), 0.6f, 0.25f));
            // The cover first grows for 0.25 seconds, then turns, scales and jumps together for
            // 0.3, as join runs a tween beside the appended one. Without a left deck it just grows
            // and is destroyed.
            if (am && am->leftDeck) {
                seq->append(engine::tween::rotate(cover->transform(), am->leftDeck->transform().localEulerAngles(), 0.3f));
                seq->join(engine::tween::scale(cover->transform(), 0.8f, 0.3f));
                seq->join(engine::tween::jump(cover->transform(), am->leftDeck->transform().position(), -5, 1, 0.3f));
            }
            seq->onComplete([c] {
                if (auto *o = c.get()) engine::destroy(o);
            });
        }
    }
    if (IsDealerHand) {
        showParent(betAmountText.get(), false);
        auto *bm = BlackJackManager::Instance();
        if (bm && bm->DealerGamePopUp) {
            bm->DealerGamePopUp->ClosePopUp();
            // Dropped right after closing, so the next round can't act on a popup that is about to
            // destroy itself.
            bm->DealerGamePopUp.reset();
        }
    }
    SetSumTextEnable(false);
    if (auto *g = cardGlow.get()) g->setActive(false);
    // folding_ turns false 0.35 seconds after the cover appears, while the cover's flight to the
    // deck takes 0.25 + 0.3 = 0.55. A false flag therefore means the cards are gone, not that the
    // cover has landed.
    co_await engine::waitSeconds(0.35f);
    folding_ = false;
}

// Puts the hand back to its state before betting. needSwitch passes the turn on from this seat;
// ResetAllChips passes false because it clears without a turn change. The bet record in
// AnimationManager isn't touched here, so DoubleBetAction can still read the last stakes after a
// clear.
void Hand::ClearHand(bool needSwitch) {
    auto *am = AnimationManager::Instance();
    if (am) {
        // Removed before the turn is switched, so this hand is no longer among the active ones
        // when the next is chosen.
        am->RemoveActiveHand(seatNumber);
        if (needSwitch) am->SwitchActiveHandTurn(seatNumber, true);
    }
    if (auto *s = splithandInstance.get()) {
        // The split half is taken off the active list before its object is destroyed, so the list
        // keeps no entry for it.
        if (am) am->RemoveActiveHand(s->seatNumber);
        engine::destroy(s->gameObject());
    }
    splithandInstance.reset();
    if (auto *t = sumText.get()) {
        auto *badge = t->gameObject()->parent();
        if (auto *img = badge->getComponent<engine::ui::Image>(); img && am && !perfecttable::Active())
            img->sprite = am->NormalHand;
        StopCardsHighLightAnimation();
        engine::tweens().kill(badge->transform());
        // Goes to the default position without the split offset, since the offset is set to 0 just
        // below.
        if (!OnProTable()) badge->transform().setLocalPosition(sumDefaultPos);
    }
    if (auto *l = placeYourBetsText.get(); l && OnProTable()) l->gameObject()->setActive(true);
    _bSideBetHandled = IsSplitActive = IsBusted = IsPushed = IsSideBetCleared = IsTurnCompleted = IsResultShow = false;
    _SplitCardOffSetValue = 0;
    IsDoubleEnabled = true;
    perfectBetAmount = sideBetAmount = betAmount = 0;
    cardSum = 0;
    handCards.clear();
    SetSumText("");
    SetSumTextEnable(false);
    showParent(betAmountText.get(), false);
    showParent(sidebetAmtTxt.get(), false);
    if (!IsDealerHand) showParent(perfectPairBetAmtTxt.get(), false);
    bool perfect = perfecttable::Active();
    // Undoes the shift of a split: a layout lowered from 34 to -31 returns to 34. On the perfect
    // table the resting height is 0.
    if (auto *cl = cardLayout.get()) cl->transform().setLocalPosition({0, perfect ? 0.0f : 34.0f, 0});
    if (auto *co = coinLayout.get()) co->transform().setLocalPosition({0, 0, 0});
    if (auto *g = cardGlow.get()) g->transform().setLocalPosition({0, 80, 0});
    if (auto *f = winLooseFlag.get()) f->transform().setLocalPosition({0, 45, 0});
    handExist = true;
}

// ---- Bets and stacks ----------------------------------------------------------------------------

void Hand::BetButtonAction() { placeOnSpot(1); }
void Hand::PerfectBetButtonAction() { placeOnSpot(3); }
void Hand::SideBetButtonAction() { placeOnSpot(2); }

// Shared path for the three bet spots, where 1 is the main bet, 2 is 21+3 and 3 is the pair. It
// checks that betting is open, tests the limit, throws the chip, and then updates stake, labels
// and record in that order.
void Hand::placeOnSpot(std::int32_t betType) {
    auto *am = AnimationManager::Instance();
    auto *ui = BJUIManager::Instance();
    if (!am || !ui || !am->IsOpenToBet || AnimationManager::Left()) return;
    // The dealer's place and split halves don't take bets from these buttons.
    if (IsDealerHand || seatNumber > kSplitOffset) return;
    am->PlaySound("chips");
    // A total of zero means this is the first chip of a new bet, so winnings still lying on the
    // table are cleared away.
    if (ui->totalBetValue <= 0) am->ClearPreviousWinningChips();
    // A reference to the chosen member, so the addition further down changes the hand's own stake
    // and not a copy.
    std::int64_t &stake = betType == 1 ? betAmount : betType == 3 ? perfectBetAmount : sideBetAmount;
    // The limit is tested against the stake as it would become: 300 on the spot and a chip of 100
    // are checked as 400. The main bet has its own kind, and both side bets share the other.
    if (!ui->CanPlaceBet(betType == 1 ? 1 : 2, stake + am->selectedChipValue)) return;
    if (betType == 1) handExist = true;
    engine::GameObject *target = betType == 1 ? chipsPos.get() : betType == 3 ? pairsPos.get() : sidebetPos.get();
    engine::Vector3 where = target ? target->transform().position() : transform().position();
    if (betType != 2) where.y -= 5;
    engine::GameObject *parent = betType == 1 ? coinLayout.get() : betType == 3 ? perfectBetReffPos.get() : sideBetReffPos.get();
    auto kind = betType == 1 ? BJConstants::HandBetType::kMainBet
                : betType == 3 ? BJConstants::HandBetType::kPerfectPair : BJConstants::HandBetType::kSideBet;
    std::int64_t amount =
        am->BetAChipFromHolder(seatNumber, where, betType, parent, static_cast<std::int32_t>(kind), -1);
    // Adds what BetAChipFromHolder reports as laid, which need not be the selected chip's value.
    // Labels and record follow, since both are made from the updated stake.
    stake += amount;
    RefreshLabels();
    WriteBetRecord();
    auto *bm = BlackJackManager::Instance();
    if (bm)
        bm->SendState(ToString(betType == 1   ? BlackJackGameStates::MainBet
                               : betType == 3 ? BlackJackGameStates::PerfectBet
                                              : BlackJackGameStates::SideBet));
}

void Hand::RefreshLabels() {
    auto *ui = BJUIManager::Instance();
    // Sets the text and shows the label for amounts above zero. At zero the badge is hidden, so an
    // empty spot shows no amount. Without the UI manager the old text stays and just the
    // visibility changes.
    auto set = [ui](engine::ui::Text *t, std::int64_t v) {
        if (!t) return;
        if (ui) t->setText(ui->GetBetText(v));
        showParent(t, v > 0);
    };
    set(betAmountText.get(), betAmount);
    if (IsDealerHand) {
        set(sidebetAmtTxt.get(), sideBetAmount);
    } else {
        set(sidebetAmtTxt.get(), sideBetAmount);
        set(perfectPairBetAmtTxt.get(), perfectBetAmount);
    }
}

// The record holds main, pair and 21+3 in that order, and DoubleBetAction reads it back by the
// same positions. The dealer uses key 0 with its stake in the third place. Split halves aren't
// recorded, so a repeated bet lays the seat's own stake once.
void Hand::WriteBetRecord() {
    auto *am = AnimationManager::Instance();
    if (!am || seatNumber > kSplitOffset) return;
    if (IsDealerHand)
        am->allBetAmountDict[0] = {0, 0, sideBetAmount};
    else
        am->allBetAmountDict[seatNumber] = {betAmount, perfectBetAmount, sideBetAmount};
}

void Hand::EnableBetButtons() {
    auto *am = AnimationManager::Instance();
    // Once cards are on the table the betting buttons stay as they are.
    if (!am || am->cardsPlaced) return;
    std::vector<std::int32_t> ids{0, 1, 6};
    // This button is added when more than one chip has been placed.
    if (am->placedChips.size() > 1) ids.push_back(15);
    am->EnableButtonsWithIds(ids);
}

// Rebuilds the main stack from scratch. A positive argument replaces the stake, while 0 or less
// keeps the current one and just redraws it, which is how the restore of an unfinished round uses
// it. A hand whose turn is completed is left alone.
void Hand::UpdateChips(std::int64_t prevBetAmount) {
    if (IsTurnCompleted) return;
    auto *bm = BlackJackManager::Instance();
    // While an unfinished round is being restored the bet buttons aren't enabled, as its stakes
    // are already fixed.
    if (!bm || !bm->IsUnfinishedGame) EnableBetButtons();
    // Emptied before the chip objects are destroyed, so the list isn't left pointing at them.
    allChips.clear();
    destroyChildren(coinLayout.get());
    if (prevBetAmount > 0) betAmount = prevBetAmount;
    if (auto *t = betAmountText.get()) {
        if (betAmount > 0)
            if (auto *ui = BJUIManager::Instance()) t->setText(ui->GetBetText(betAmount));
        showParent(t, betAmount > 0);
    }
    SetDenomination(betAmount, coinLayout.get());
}

// Works like UpdateChips for the 21+3 stack, and for the dealer's pair bet, which uses the same
// stake and place. Passing 0 redraws the stored amount.
void Hand::UpdateSideBet(std::int64_t prevBetAmount) {
    EnableBetButtons();
    destroyChildren(sideBetReffPos.get());
    if (prevBetAmount > 0) sideBetAmount = prevBetAmount;
    if (auto *t = sidebetAmtTxt.get()) {
        if (auto *ui = BJUIManager::Instance()) t->setText(ui->GetBetText(sideBetAmount));
        showParent(t, sideBetAmount > 0);
    }
    SetDenomination(sideBetAmount, sideBetReffPos.get());
}

// The pair bet's version of the same rebuild: old chips go, a positive argument replaces the
// stake, and the stack is drawn again.
void Hand::UpdatePerfectPairBet(std::int64_t prevBetAmount) {
    EnableBetButtons();
    destroyChildren(perfectBetReffPos.get());
    if (prevBetAmount > 0) perfectBetAmount = prevBetAmount;
    if (auto *t = perfectPairBetAmtTxt.get()) {
        if (auto *ui = BJUIManager::Instance()) t->setText(ui->GetBetText(perfectBetAmount));
        showParent(t, perfectBetAmount > 0);
    }
    SetDenomination(perfectBetAmount, perfectBetReffPos.get());
}

// Breaks an amount into chips, starting from the end of the value list, which therefore has to be
// sorted from small to large. With values 100, 500 and 2500, an amount of 3100 becomes 2500, 500
// and 100. It draws chips without changing the stake, so what is left over below the smallest
// value just isn't shown.
void Hand::SetDenomination(std::int64_t amount, engine::GameObject *parent) {
    if (parent) parent->setActive(true);
    auto *ui = BJUIManager::Instance();
    if (amount <= 0 || !ui) return;
    int built = 0;
    const auto &values = ui->PositionalParamters;
    for (std::size_t i = values.size(); i-- > 0;) {
        std::int64_t v = values[i];
        // A value of zero would never reduce the amount, and a negative one would raise it, so
        // such entries are skipped.
        if (v <= 0) continue;
        // The cap limits the objects created for a very large amount. Past 40 chips the stack
        // stops growing while the label still gives the full stake.
        while (amount >= v && built < kMaxStackChips) {
            AddExcessChips(v, parent);
            amount -= v;
            ++built;
        }
        if (amount <= 0 || built >= kMaxStackChips) break;
    }
}

void Hand::AddExcessChips(std::int64_t amt, engine::GameObject *parent) {
    auto *am = AnimationManager::Instance();
    if (!am || !am->chipsPrefab || !parent) return;
    auto *chip = engine::instantiate(am->chipsPrefab.get(), parent, false);
    if (!chip) return;
    chip->setActive(true);
    Chip::MakeInert(chip);
    chip->setName("stack coin" + BJMoney::Shortest(amt));
    // The new chip is already a child here and is counted too: the first chip in an empty stack
    // sits 2 above the base, the second 4, and so on upwards.
    int offset = static_cast<int>(liveChildCount(parent)) * 2;
    // Fallback place near the hand, used without a stacking offset when the parent matches none of
    // the stacks below or the spot's marker isn't set.
    engine::Vector3 base = transform().position() + engine::Vector3{15, -15, 0};
    if (parent == coinLayout.get() && chipsPos) base = chipsPos->transform().position();
    else if (parent == sideBetReffPos.get()) base = parent->transform().position();
    else if (parent == perfectBetReffPos.get() && pairsPos) base = pairsPos->transform().position();
    else offset = 0;
    chip->transform().setPosition({base.x, base.y + static_cast<float>(offset), base.z});
    allChips.push_back(chip);
    if (auto *b = chip->getComponent<engine::ui::Button>()) b->setInteractable(false);
    if (auto *c = chip->getComponent<Chip>()) {
        // The amount goes into the field that belongs to its stack. OnReduceHandAmount passes the
        // three fields on separately, so the wrong field would lower the wrong stake.
        if (parent == coinLayout.get()) c->chipAmount = amt;
        else if (parent == perfectBetReffPos.get()) c->perfectPairAmount = amt;
        else c->sideBetAmount = amt;
        c->UpdateText(BJMoney::ChipLabel(amt));
        c->setEnabled(false);
        c->parentHandInstance = this;
    }
    engine::tween::scale(chip->transform(), 0.35f, 0.2f);
    am->SetPicture(chip, amt, false);
    if (auto *l = placeYourBetsText.get(); l && OnProTable()) l->gameObject()->setActive(false);
}

// Takes amounts off the three stakes and is the point where an emptied hand is noticed. Labels and
// record are written first; when nothing is left, the chips are cleared and the record is erased,
// so that an empty seat doesn't remain in it with three zeros.
void Hand::UpdateBetAmounts(std::int64_t betamt, std::int64_t sidebetamt, std::int64_t perfectBetamt) {
    betAmount -= betamt;
    perfectBetAmount -= perfectBetamt;
    sideBetAmount -= sidebetamt;
    // A deduction larger than the stake ends at zero: 300 less 500 would be -200 and becomes 0.
    betAmount = std::max<std::int64_t>(betAmount, 0);
    perfectBetAmount = std::max<std::int64_t>(perfectBetAmount, 0);
    sideBetAmount = std::max<std::int64_t>(sideBetAmount, 0);
    RefreshLabels();
    WriteBetRecord();
    if (betAmount == 0 && perfectBetAmount == 0 && sideBetAmount == 0) {
        ResetAllChips(true);
        if (auto *am = AnimationManager::Instance()) am->allBetAmountDict.erase(IsDealerHand ? 0 : seatNumber);
    }
}

// Sends the chips away and then clears the hand. With bClearing the player's chips go to the
// collecting point, otherwise to the reference point; the dealer's side stack goes to the
// reference point in both cases.
void Hand::ResetAllChips(bool bClearing) {
    auto *am = AnimationManager::Instance();
    auto *ui = BJUIManager::Instance();
    if (bClearing) {
        IsSplitActive = false;
        if (auto *co = coinLayout.get()) co->setActive(true);
    }
    engine::GameObject *refPoint = am ? am->refferencePointForInstantiate.get() : nullptr;
    engine::GameObject *collect = ui ? ui->coinsCollectObj.get() : nullptr;
    // Each chip flies on its own and destroys itself on arrival, then hides the stack's label.
    // Chip and label holder are held as Refs because the hand may be gone by the time they land.
    // Without a target the chip jumps on the spot and is still removed.
    auto fly = [](engine::GameObject *parent, engine::GameObject *to, float power, float duration, bool shrink,
                  engine::ui::Text *label) {
        if (!parent) return;
        engine::Ref<engine::GameObject> holder(label ? label->gameObject()->parent() : nullptr);
        for (auto *c : childrenOf(parent)) {
            engine::Ref<engine::GameObject> chip(c);
            if (shrink) engine::tween::scale(c->transform(), 0.5f, 0.01f);
            engine::Vector3 end = to ? to->transform().position() : c->transform().position();
            engine::tween::jump(c->transform(), end, power, 1, duration)->onComplete([chip, holder] {
                if (auto *o = chip.get()) engine::destroy(o);
                if (auto *h = holder.get()) h->setActive(false);
            });
        }
    };
    fly(coinLayout.get(), bClearing ? collect : refPoint, bClearing ? 275 : 5, 0.5f, true, betAmountText.get());
    if (IsDealerHand) {
        fly(sideBetReffPos.get(), refPoint, 15, 0.3f, false, sidebetAmtTxt.get());
    } else {
        fly(sideBetReffPos.get(), bClearing ? collect : refPoint, 5, bClearing ? 0.5f : 0.9f, true, sidebetAmtTxt.get());
        fly(perfectBetReffPos.get(), bClearing ? collect : refPoint, 5, bClearing ? 0.5f : 0.7f, true,
            perfectPairBetAmtTxt.get());
    }
    // Stakes are zeroed while the chips are still in the air. That works because the flights hold
    // their own references and don't read the hand's state.
    ClearHand(false);
}

void Hand::PlaceDoubleBet() {
    auto *am = AnimationManager::Instance();
    if (betAmount <= 0 || !am) return;
    IsDoubleEnabled = false;
    // The old stake is exactly what has to be added: 500 becomes 1000, and a chip of 500 is thrown
    // onto the stack. It is saved before the doubling because it can't be read from betAmount
    // afterwards.
    std::int64_t before = betAmount;
    betAmount = 2 * betAmount;
    RefreshLabels();
    engine::Vector3 where = chipsPos ? chipsPos->transform().position() : transform().position();
    where.y -= 5;
    am->BetAChipFromHolder(seatNumber, where, 1, coinLayout.get(),
                           static_cast<std::int32_t>(BJConstants::HandBetType::kMainBet), before);
}

// Doubles what the bet record says, not what the stakes currently hold, because after a round the
// stakes may already be cleared while the record remains. A seat without a record does nothing.
void Hand::DoubleBetAction(bool bAterMPBJGameResult) {
    auto *am = AnimationManager::Instance();
    if (!am) return;
    if ((IsDealerHand && am->cardsPlaced) || IsTurnCompleted) return;
    std::int32_t key = IsDealerHand ? 0 : seatNumber;
    auto it = am->allBetAmountDict.find(key);
    if (it == am->allBetAmountDict.end()) return;
    // The record itself is doubled in place, so calling this twice turns 500 into 2000.
    for (auto &v : it->second) v *= 2;
    // A copy, so the chip throws below work with fixed numbers even if the record changes while
    // they run.
    auto values = it->second;
    auto lay = [&](std::int64_t d, std::int64_t &stake, engine::GameObject *target, std::int32_t betType,
                   engine::GameObject *parent, BJConstants::HandBetType kind, float dy) {
        // A spot without a bet is skipped and gets no chip.
        if (d <= 0) return;
        stake = d;
        engine::Vector3 where = target ? target->transform().position() : transform().position();
        where.y += dy;
        // With 500 doubled to 1000, a stack still on the table needs just the other 500. After a
        // game result the full 1000 is laid.
        am->BetAChipFromHolder(seatNumber, where, betType, parent, static_cast<std::int32_t>(kind),
                               bAterMPBJGameResult ? d : d / 2);
    };
    if (IsDealerHand) {
        lay(values[2], sideBetAmount, sideBetReffPos.get(), 4, sideBetReffPos.get(),
            BJConstants::HandBetType::kSideBet, 0);
    } else {
        lay(values[0], betAmount, chipsPos.get(), 1, coinLayout.get(), BJConstants::HandBetType::kMainBet, -5);
        lay(values[1], perfectBetAmount, pairsPos.get(), 3, perfectBetReffPos.get(),
            BJConstants::HandBetType::kPerfectPair, -5);
        lay(values[2], sideBetAmount, sidebetPos.get(), 2, sideBetReffPos.get(), BJConstants::HandBetType::kSideBet, 0);
    }
    RefreshLabels();
    am->DisableButtons();
}

// Takes back a doubling by removing half of each stake, so 1000 goes back to 500. This is right as
// long as the doubling was the last change made to the stakes. The dealer has one stake and uses
// type 4.
void Hand::UpdateDoubleBetUNDOChips() {
    if (IsDealerHand) {
        if (sideBetAmount > 0) UpdateChipsValue(sideBetAmount / 2, 4);
        return;
    }
    if (betAmount > 0) UpdateChipsValue(betAmount / 2, 1);
    if (sideBetAmount > 0) UpdateChipsValue(sideBetAmount / 2, 2);
    if (perfectBetAmount > 0) UpdateChipsValue(perfectBetAmount / 2, 3);
}

// Takes an amount off one stack, where 1 is main, 2 is 21+3, 3 is the pair and 4 is the dealer
// pair. The table total drops first, a chip with the removed amount flies off for show, and the
// stack is then redrawn from the stake that remains.
void Hand::UpdateChipsValue(std::int64_t amountToDeduct, std::int32_t type) {
    auto *am = AnimationManager::Instance();
    auto *ui = BJUIManager::Instance();
    if (!am) return;
    if (amountToDeduct > 0 && ui) ui->UpdateBet(-amountToDeduct, false, true);
    engine::GameObject *stackParent = type == 1 ? coinLayout.get() : type == 3 ? perfectBetReffPos.get()
                                      : (type == 2 || type == 4) ? sideBetReffPos.get() : nullptr;
    if (am->chipsPrefab) {
        if (auto *chip = engine::instantiate(am->chipsPrefab.get(), gameObject(), false)) {
            chip->setActive(true);
            // The flying chip is for display, so it must not catch taps meant for the spot below
            // it.
            Chip::MakeInert(chip);
            if (stackParent) chip->transform().setPosition(stackParent->transform().position());
            if (auto *b = chip->getComponent<engine::ui::Button>()) b->setInteractable(false);
            if (auto *c = chip->getComponent<Chip>()) {
                c->chipAmount = amountToDeduct;
                c->UpdateText(BJMoney::UndoChipLabel(amountToDeduct));
                c->setEnabled(false);
                c->parentHandInstance = this;
            }
            chip->transform().setLocalScale({0.5f, 0.5f, 1});
            am->SetPicture(chip, amountToDeduct, false);
            engine::Ref<engine::GameObject> ch(chip);
            engine::Vector3 end = am->refferencePointForInstantiate ? am->refferencePointForInstantiate->transform().position()
                                                                    : chip->transform().position();
            engine::tween::jump(chip->transform(), end, 15, 1, 0.5f)->onComplete([ch] {
                if (auto *o = ch.get()) engine::destroy(o);
            });
        }
    }
    // UpdateBetAmounts can lead to a full clear of the hand when the last stake is gone, so the
    // hand is tested again before its stack is rebuilt.
    engine::Ref<Hand> self(this);
    switch (type) {
    case 1:
        // The old chips go before the stake changes, and the new stack is drawn after it. With 700
        // less 200, the rebuilt stack shows 500. If the stake reaches 0, SetDenomination adds
        // nothing.
        destroyChildren(coinLayout.get());
        UpdateBetAmounts(amountToDeduct, 0, 0);
        if (self) SetDenomination(betAmount, coinLayout.get());
        break;
    case 2:
    case 4:
        destroyChildren(sideBetReffPos.get());
        UpdateBetAmounts(0, amountToDeduct, 0);
        if (self) SetDenomination(sideBetAmount, sideBetReffPos.get());
        break;
    case 3:
        destroyChildren(perfectBetReffPos.get());
        UpdateBetAmounts(0, 0, amountToDeduct);
        if (self) SetDenomination(perfectBetAmount, perfectBetReffPos.get());
        break;
    default: break;
    }
}

void Hand::SetbetAmountTextEnable(bool bEnable) { showParent(betAmountText.get(), bEnable); }

// ---- Results ------------------------------------------------------------------------------------

engine::Routine Hand::MoveLostChipsToDealer() {
    auto *am = AnimationManager::Instance();
    if (auto *t = sumText.get(); t && !perfecttable::Active()) {
        if (auto *img = t->gameObject()->parent()->getComponent<engine::ui::Image>(); img && am) img->sprite = am->LossHand;
    }
    co_await engine::waitSeconds(1.0f);
    // Fetched again after the wait, as the manager may have been destroyed while the routine was
    // paused.
    am = AnimationManager::Instance();
    engine::Vector3 to = am && am->dealerHandTrans ? am->dealerHandTrans->transform().position() : transform().position();
    for (auto *c : childrenOf(coinLayout.get())) engine::tween::jump(c->transform(), to, 10, 1, 0.45f);
    co_await engine::waitSeconds(0.5f);
    // The chips have finished their 0.45 second jump by now. They are switched off and not
    // destroyed, so they remain children of the stack until it is cleared.
    for (auto *c : childrenOf(coinLayout.get())) c->setActive(false);
    SetbetAmountTextEnable(false);
}

// ---- Side bets and insurance ---------------------------------------------------------------------

void Hand::FlyWinIn(std::int64_t win, engine::GameObject *landing, engine::GameObject *stack, engine::ui::Text *label,
                    bool clearStack) {
    auto *am = AnimationManager::Instance();
    if (!am || !landing) return;
    // The win is added before a chip is obtained, so the total is right even when there is no chip
    // to show.
    am->WinAmount += win;
    auto *chip = am->GetChipFromHolder(win, landing, false);
    if (!chip) return;
    if (am->dealerHandTrans) chip->transform().setPosition(am->dealerHandTrans->transform().position());
    // A picked chip is put back to normal first. OnResetClick then kills the transform's tweens
    // and sets the scale to 1, so it has to run before the shrinking below starts.
    if (auto *c = chip->getComponent<Chip>()) c->OnResetClick();
    engine::tween::scale(chip->transform(), 0.35f, 0.01f);
    engine::Ref<engine::GameObject> fly(chip), stackRef(stack);
    engine::Ref<engine::ui::Text> text(label);
    engine::Ref<Hand> self(this);
    engine::tween::jump(chip->transform(), landing->transform().position(), 15, 1, 0.25f)
        ->onComplete([fly, stackRef, text, self, win, clearStack] {
            if (auto *o = fly.get()) engine::destroy(o);
            auto *ui = BJUIManager::Instance();
            if (auto *t = text.get(); t && ui) {
                t->setText(ui->GetBetText(win));
                showParent(t, true);
            }
            auto *h = self.get();
            auto *s = stackRef.get();
            if (!h || !s) return;
            // With clearStack the stake's chips are replaced by the win. Otherwise the win's chips
            // are added to those already there.
            if (clearStack)
                for (auto *c : childrenOf(s)) engine::destroy(c);
            h->SetDenomination(win, s);
        });
}

// Sends a lost stack to the dealer. The label is hidden when a chip arrives, so a stack without
// chips leaves its label as it was.
void Hand::LoseStake(engine::GameObject *stack, engine::ui::Text *label) {
    auto *am = AnimationManager::Instance();
    if (!am || !stack) return;
    engine::Vector3 to = am->dealerHandTrans ? am->dealerHandTrans->transform().position() : transform().position();
    engine::Ref<engine::ui::Text> text(label);
    for (auto *c : childrenOf(stack)) {
        engine::Ref<engine::GameObject> chip(c);
        engine::tween::jump(c->transform(), to, 10, 1, 0.5f)->onComplete([chip, text] {
            if (auto *t = text.get()) showParent(t, false);
            if (auto *o = chip.get()) engine::destroy(o);
        });
    }
}

// Settles the seat's two side bets once per round. The response is taken by value because the
// routine pauses and may run on after the caller's object is gone.
engine::Routine Hand::ResetSideBets(NewBJGameResponse response) {
    if (_bSideBetHandled) co_return;
    // Set before the search, so a seat without a result also counts as handled. ClearHand resets
    // it for the next round.
    _bSideBetHandled = true;
    BJSideBetResult r;
    bool found = false;
    for (auto &e : response.sideBetResult)
        if (e.seatNo == GetSeatNumber()) {
            r = e;
            found = true;
            break;
        }
    if (!found) co_return;
    if (auto *ui = BJUIManager::Instance()) {
        if (r.pairSideBetResultIdentifier > 0) ui->EnableSideBetEffect(r.pairSideBetResultIdentifier);
        if (r.plusThreeSideBetResultIdentifier > 0) ui->Enable21PlusThreeEffect(r.plusThreeSideBetResultIdentifier);
    }
    if (r.playerPairWinAmount > 0)
        FlyWinIn(r.playerPairWinAmount, pairsPos.get(), perfectBetReffPos.get(), perfectPairBetAmtTxt.get(), true);
    else
        LoseStake(perfectBetReffPos.get(), perfectPairBetAmtTxt.get());
    // A short gap lets the pair bet's chips start before those of the 21+3 bet.
    co_await engine::waitSeconds(0.2f);
    if (r.plusThreeWinAmount > 0)
        FlyWinIn(r.plusThreeWinAmount, sidebetPos.get(), sideBetReffPos.get(), sidebetAmtTxt.get(), true);
    else
        LoseStake(sideBetReffPos.get(), sidebetAmtTxt.get());
}

void Hand::StartResetSideBets(const NewBJGameResponse &deal) { startRoutine(ResetSideBets(deal)); }

engine::Routine Hand::HighlightDealerSideBet(std::int32_t sideBetIdentifier) {
    if (sideBetIdentifier <= 0) co_return;
    // The effect is shown for 0.7 seconds and then switched off again; identifiers of 0 or less
    // have no effect to show.
    if (auto *ui = BJUIManager::Instance()) ui->EnableSideBetEffect(sideBetIdentifier);
    co_await engine::waitSeconds(0.7f);
    if (auto *ui = BJUIManager::Instance()) ui->DisableSideBetResult();
}

void Hand::HandleDealerSideBetWinning(std::int64_t dealerWinAmount, std::int32_t pairSideBetResultIdentifier) {
    if (dealerWinAmount > 0) {
        startRoutine(HighlightDealerSideBet(pairSideBetResultIdentifier));
        // The win stack is built over the stake's chips.
        FlyWinIn(dealerWinAmount, sideBetReffPos.get(), sideBetReffPos.get(), sidebetAmtTxt.get(), false);
    } else {
        LoseStake(sideBetReffPos.get(), sidebetAmtTxt.get());
    }
}

void Hand::HandleInsuranceBet(std::int64_t insuranceAmount) {
    auto *am = AnimationManager::Instance();
    auto *label = am ? am->insuranceAmountText.get() : nullptr;
    // Zero is the signal to clear the insurance and hide its label. Other amounts are added up, so
    // two calls with 250 show 500.
    if (insuranceAmount == 0) {
        insuranceBetAmount = 0;
        showParent(label, false);
        return;
    }
    insuranceBetAmount += insuranceAmount;
    auto *ui = BJUIManager::Instance();
    if (label && ui) label->setText(ui->GetBetText(insuranceBetAmount));
    showParent(label, true);
}

void Hand::PerformInsuranceResult(bool isDealerCall) {
    // Insurance depends on the dealer's total, so calls on other hands do nothing.
    if (IsDealerHand) startRoutine(InsuranceResult(isDealerCall));
}

// Called at the dealer's reveal with true and again later with false, and one of the two does the
// work. At 21 the first call returns and the second collects the chips for the player; at another
// total the first removes them as lost and the second returns.
engine::Routine Hand::InsuranceResult(bool isDealerCall) {
    engine::Vector3 target{};
    if (_DealerCardSum == 21) {
        // Insurance pays: its chips go to the player at game over.
        if (auto *ui = BJUIManager::Instance(); ui && ui->coinsCollectObj) target = ui->coinsCollectObj->transform().position();
        if (isDealerCall) co_return;
        co_await engine::waitSeconds(0.5f);
    } else {
        target = {0, 1000, 0};
        if (!isDealerCall) co_return;
        auto *am = AnimationManager::Instance();
        auto *label = am ? am->insuranceAmountText.get() : nullptr;
        // Read before the wait, since the label shows whether insurance was taken and could be
        // hidden while the routine is paused.
        bool insured = label && label->gameObject()->parent() && label->gameObject()->parent()->activeSelf();
        co_await engine::waitSeconds(0.5f);
        if (insured) {
            am = AnimationManager::Instance();
            if (auto *ui = BJUIManager::Instance(); ui && am)
                ui->ShowPopUp(PopUpType::kLost, "LOST", am->insuranceCoinPoint.get(), false, true, true);
            co_await engine::waitSeconds(0.5f);
        }
    }
    auto *am = AnimationManager::Instance();
    if (!am) co_return;
    engine::Vector3 deck = am->leftDeck ? am->leftDeck->transform().position() : engine::Vector3{};
    auto away = [](engine::GameObject *parent, engine::Vector3 to, float power, float seconds) {
        for (auto *c : childrenOf(parent)) {
            engine::Ref<engine::GameObject> chip(c);
            engine::tween::jump(c->transform(), to, power, 1, seconds)->onComplete([chip] {
                if (auto *o = chip.get()) engine::destroy(o);
            });
        }
    };
    // Chips gathered at the reference point go to the left deck in either case. The insurance
    // chips follow the target chosen above: the player's collecting point, or straight up and
    // away.
    away(am->refferencePointForInstantiate.get(), deck, -5, 0.3f);
    away(am->insuranceCoinPoint.get(), target, -25, 0.5f);
    // Clears the amount and the label, so the next round starts from no insurance.
    HandleInsuranceBet(0);
}


// ---- Unfinished round ----------------------------------------------------------------------------

void Hand::SetUnfinshPreviousBets(const HandInfo &info, const PlayerSideBetData *sideBetData) {
    betAmount = std::max<std::int64_t>(info.betOnHand, 0);
    // A split half has a main stake only. Side bets and the bet record belong to the first hand,
    // and writing them here would replace the seat's record with the half's.
    if (info.handIndex != 0) return;
    if (sideBetData) {
        perfectBetAmount = std::max<std::int64_t>(sideBetData->playerSideBet, 0);
        sideBetAmount = std::max<std::int64_t>(sideBetData->plusThreeBet, 0);
    }
    // The stake as first placed, so a rebet after the restore lays that.
    if (auto *am = AnimationManager::Instance())
        am->allBetAmountDict[seatNumber] = {std::max<std::int64_t>(info.initialBetOnHand, 0), perfectBetAmount,
                                            sideBetAmount};
}

// Builds the split half of a restored round in its finished place, without the animations of
// SplitCards. Returns null when the clone can't be made or has no Hand, so the caller must test
// the result before drawing cards into it.
Hand *Hand::CreateUnfinishSplitHand(const GameData &gameData, const HandInfo &splitInfo) {
    auto *am = AnimationManager::Instance();
    auto *cloneObj = engine::instantiate(gameObject(), gameObject()->parent(), false);
    if (!cloneObj) return nullptr;
    auto *clone = cloneObj->getComponent<Hand>();
    if (!clone) {
        engine::destroy(cloneObj);
        return nullptr;
    }
    clone->awake();
    // Removed at once, because the restored cards are added soon after and the copied ones must
    // not be counted or laid out with them.
    for (auto *c : childrenOf(clone->cardLayout.get())) engine::destroyImmediate(c);
    // A half over 21 has already lost its stake, so the copied chips go too.
    if (splitInfo.cardSum > 21)
        for (auto *c : childrenOf(clone->coinLayout.get())) engine::destroyImmediate(c);
    clone->handCards.clear();
    clone->sumDefaultPos = sumDefaultPos;
    clone->handId = gameData.seatNo;
    clone->AssignServerDataToHand(gameData);
    clone->seatNumber = gameData.seatNo + kSplitOffset;
    clone->handIndex = splitInfo.handIndex;
    clone->_bSideBetHandled = true;
    clone->cardSum = splitInfo.cardSum;
    clone->IsDealerHand = false;
    clone->parentHandInstance = this;
    clone->perfectBetAmount = clone->sideBetAmount = 0;
    IsDoubleEnabled = clone->IsDoubleEnabled = false;
    IsSplitActive = clone->IsSplitActive = true;
    splithandInstance = clone;
    // Matches the 65 by which cards and chips are lowered at the end, so that selecting this hand
    // later puts the badge at the right height.
    _SplitCardOffSetValue = 65;
    if (am) am->AddSplitHandToActiveHands(clone);
    bool perfect = perfecttable::Active();
    if (!perfect) clone->transform().setLocalPosition(transform().localPosition() + engine::Vector3{0, 95, 0});
    for (const char *part : {"Bkg", "PerfectPairImage", "SideBetImage", "PerfectPair", "SideBet"})
        if (auto *o = cloneObj->find(part)) o->setActive(false);
    if (perfect) {
        MoveSplitObjects(clone, false);
        SetSumTextEnable(false);
        clone->SetSumTextEnable(false);
        // This hand's cards were laid before it had a pair: its flags and glow follow it aside.
        RelayAfterSplit();
        return clone;
    }
    if (auto *cl = cardLayout.get()) cl->transform().setLocalPosition(cl->transform().localPosition() - engine::Vector3{0, 65, 0});
    if (auto *co = coinLayout.get()) co->transform().setLocalPosition(co->transform().localPosition() - engine::Vector3{0, 65, 0});
    return clone;
}

// Redraws one player hand from server data. The stakes must have been set before, since the stack
// rebuilds are called with 0 and draw what the hand already holds. A handResult of 9 draws no
// cards or main stack, and the side bets are judged separately below.
void Hand::DrawUnfinshCards(const HandInfo &info, const PlayerSideBetData *sideBetData, const BJSideBetResult *betResult) {
    auto *am = AnimationManager::Instance();
    if (info.cardSum > 21) {
        // Busted: settled already, nothing drawn.
        IsResultShow = true;
    } else if (info.handResult != 9 && am) {
        // The card count comes from the server, so it is capped to keep a wrong list from filling
        // the table.
        for (std::size_t i = 0; i < info.cards.size() && i < kMaxRestoredCards; ++i) am->CreateUnfinishedCard(this, info.cards[i]);
        if (info.cardSum > 0) {
            cardSum = info.cardSum;
            SetSumText(info.cardSumAce1 > 0 ? std::to_string(info.cardSumAce1) + "/" + std::to_string(cardSum)
                                            : std::to_string(cardSum));
        }
        SetSumTextEnable(info.cardSum > 0);
        UpdateChips(0);
        RefreshLabels();
        SetbetAmountTextEnable(betAmount > 0);
    }
    // Side bets are drawn for the first hand of the seat. An identifier of -1 leaves its stack
    // undrawn, even when a stake was recorded.
    if (sideBetData && betResult && info.handIndex == 0) {
        if (betResult->pairSideBetResultIdentifier != -1 && sideBetData->playerSideBet > 0) UpdatePerfectPairBet(0);
        if (betResult->plusThreeSideBetResultIdentifier != -1 && sideBetData->plusThreeBet > 0) UpdateSideBet(0);
    }
}

void Hand::DrawUnfinshDealerCards(const std::vector<std::int32_t> &cards, std::int32_t dealerCardsSum,
                                  const DealerSideBetData *sideBetData) {
    auto *am = AnimationManager::Instance();
    if (!am) return;
    for (std::size_t i = 0; i < cards.size() && i < kMaxRestoredCards; ++i) am->CreateUnfinishedCard(this, cards[i]);
    if (dealerCardsSum > 0) {
        cardSum = dealerCardsSum;
        SetSumText(std::to_string(cardSum));
    }
    SetSumTextEnable(dealerCardsSum > 0);
    if (sideBetData && sideBetData->dealerSideBet > 0) {
        // Set before UpdateSideBet(0), which keeps and draws the current amount. The record gets
        // it in the third place, where DoubleBetAction looks for the dealer's stake.
        sideBetAmount = sideBetData->dealerSideBet;
        UpdateSideBet(0);
        am->allBetAmountDict[0] = {0, 0, sideBetAmount};
    }
}

ENGINE_REGISTER_COMPONENT(Hand, "Hand") {
    t.field("sidebetPos", &Hand::sidebetPos).field("chipsPos", &Hand::chipsPos).field("pairsPos", &Hand::pairsPos);
    t.field("surrenderPopup", &Hand::surrenderPopup);
    t.field("sumText", &Hand::sumText);
    t.field("cardsGlowTransform", &Hand::cardsGlowTransform).field("placeYourBetsText", &Hand::placeYourBetsText);
    t.field("pathPositions", &Hand::pathPositions);
    t.field("betAmount", &Hand::betAmount);
    t.field("perfectBetAmount", &Hand::perfectBetAmount);
    t.field("sideBetAmount", &Hand::sideBetAmount);
    t.field("winLooseFlag", &Hand::winLooseFlag).field("winFlag", &Hand::winFlag).field("redFlag", &Hand::redFlag);
    t.method("BetButtonAction", &Hand::BetButtonAction);
    t.method("PerfectBetButtonAction", &Hand::PerfectBetButtonAction);
    t.method("SideBetButtonAction", &Hand::SideBetButtonAction);
}
