// The chips of a finished round settled on the table: losing stacks fly to the house together,
// each winner gets a payout chip from the house, then the won stacks fly to the player one by one;
// the rebet panel comes back at the end.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "roulette/OrientationChangeHelper.h"
#include "roulette/RouletteChip.h"
#include "roulette/RouletteFormat.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/RouletteUIManager.h"
#include "screen/Execution.h"

using engine::GameObject;
namespace tw = engine::tween;

namespace {
using Objects = std::vector<engine::Ref<GameObject>>;

engine::Vector3 worldOf(const engine::Ref<GameObject> &o) { return o ? o->transform().position() : engine::Vector3{}; }

// The stack is hidden rather than destroyed, and its anchored offset goes back to zero, so showing
// it again does not leave it at the end of its flight.
void settle(GameObject &stack) {
    stack.setActive(false);
    stack.transform().setAnchoredPosition({0, 0});
}
} // namespace

// Sorts the spots that carry a stack into winners and losers, then starts the chain: losers leave
// first, then SetWinObjectsForAnimation pays the winners, then
// IteratesWinObjectsForwinAnimationDown collects the stacks. It does nothing beyond emptying the
// half-paid list unless IsSpinCompleted is set.
void RouletteUIManager::DividingWinAndLooseObjectsForAnimation() {
    specialNonZeroBetIdObjects.clear();
    if (!IsSpinCompleted) return;
    _winLooseAnimFlag = false;
    auto *rm = RouletteManager::Instance();
    OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr;
    if (o) {
        auto &panel = IsLandscape ? o->landRebetPanel : o->portRebetPanel;
        if (panel && panel->activeSelf()) panel->setActive(false);
    }
    // A spot without its chip stack has nothing to move: it is left out, so the sequence still ends.
    Objects spots;
    for (auto &s : betOnNumObjects)
        if (s && ChipOn(*s)) spots.push_back(s);
    Objects winners, losers;
    for (auto &s : spots) {
        const std::string &name = s->name();
        // On a result of 0, a spot named in specialNonZeroBetIds counts as a winner even if 0 is
        // not among its selected numbers. It is also remembered in specialNonZeroBetIdObjects so
        // that its payout chip gets a halved label later.
        bool halfPaid = IsSpecialNonZeroBetIdsExist && winningNumber == 0 &&
                        std::find(specialNonZeroBetIds.begin(), specialNonZeroBetIds.end(), name) !=
                            specialNonZeroBetIds.end();
        if (halfPaid) {
            if (std::none_of(specialNonZeroBetIdObjects.begin(), specialNonZeroBetIdObjects.end(),
                             [&](const auto &r) { return r.get() == s.get(); }))
                specialNonZeroBetIdObjects.push_back(s);
            winners.push_back(s);
            continue;
        }
        auto *spot = s->getComponent<RouletteSelectedNumbers>();
        bool won = spot && std::find(spot->selectedNumbers.begin(), spot->selectedNumbers.end(), winningNumber) !=
                               spot->selectedNumbers.end();
        (won ? winners : losers).push_back(s);
    }
    engine::Ref<RouletteUIManager> self(this);
    // Runs after this function has returned when there are losers, so it owns a copy of the
    // winners and a checked reference to the manager. With no winners it goes straight to the
    // rebet panel, which would otherwise stay hidden.
    auto payWinners = [self, winners] {
        if (!self) return;
        if (winners.empty()) self->EnableRebetControlButtonsAfterAnimation();
        else self->SetWinObjectsForAnimation(winners, 0);
    };
    if (losers.empty()) {
        payWinners();
        return;
    }
    // The second number is the last index, not the count: with three losers the calls get 0, 1 and
    // 2 against 2, and just the call with index 2 starts the payout.
    for (std::size_t i = 0; i < losers.size(); ++i)
        PlayLooseAnimation(*losers[i], i, losers.size() - 1, [payWinners](bool last) {
            if (last) payWinners();
        });
}

void RouletteUIManager::PlayLooseAnimation(GameObject &looseObject, std::size_t index, std::size_t length,
                                           std::function<void(bool)> callback) {
    GameObject *stack = ChipOn(looseObject);
    // A missing stack still reports back, because the payout hangs on the callback of the last
    // index.
    if (!stack) {
        if (callback) callback(index == length);
        return;
    }
    engine::Ref<GameObject> ref(stack);
    tw::move(stack->transform(), worldOf(looseAnimTargetPosition), 1.f)->onComplete([ref, index, length, callback] {
        if (ref) settle(*ref);
        if (callback) callback(index == length);
    });
}

// Handles one winner and calls itself for the next when the payout chip lands, so payouts run one
// after another. Past the last winner it hands the collected stacks to the second pass. Spots
// without a stack, or whose copy fails, are skipped without breaking the chain.
void RouletteUIManager::SetWinObjectsForAnimation(Objects winObjects, std::size_t idx) {
    if (idx >= winObjects.size()) return;
    engine::Ref<GameObject> spot = winObjects[idx];
    GameObject *stack = spot ? ChipOn(*spot) : nullptr;
    engine::Ref<RouletteUIManager> self(this);
    auto next = [self, winObjects, idx] {
        if (!self) return;
        if (idx + 1 < winObjects.size()) self->SetWinObjectsForAnimation(winObjects, idx + 1);
        else self->IteratesWinObjectsForwinAnimationDown(self->_objects, 0);
    };
    if (!stack) {
        next();
        return;
    }
    GameObject *payout = engine::instantiate(stack, spot.get(), false);
    // Recorded before the copy is checked, so a stack whose payout chip could not be made still
    // flies to the player in the second pass.
    _objects.emplace_back(stack);
    if (!payout) {
        next();
        return;
    }
    payout->setName("PayoutChip");
    payout->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    payout->transform().setPosition(worldOf(winAnimObject));
    payout->transform().setLocalEulerAngles(stack->transform().localEulerAngles());
    payout->setActive(true);
    bool half = std::any_of(specialNonZeroBetIdObjects.begin(), specialNonZeroBetIdObjects.end(),
                            [&](const auto &r) { return r.get() == spot.get(); });
    auto *payoutChip = payout->getComponent<RouletteChip>();
    auto *betChip = stack->getComponent<RouletteChip>();
    if (half && payoutChip && betChip) UpdateChipText(*payoutChip, *betChip);
    engine::Ref<GameObject> payoutRef(payout);
    tw::move(payout->transform(), stack->transform().position(), 0.6f)->onComplete([next, payoutRef] {
        // The next step starts before this payout chip is destroyed; the reference is tested
        // because the object may have gone in the meantime.
        next();
        if (payoutRef) engine::destroy(payoutRef.get());
    });
}

// Halves the label on the payout chip at once and on the bet chip after half a second, shortly
// before the 0.6 second flight ends. A "1k" chip becomes "0.5k"; if chipDetailsDict has no such
// label, the payout chip's present sprite is kept for both.
void RouletteUIManager::UpdateChipText(RouletteChip &winChip, RouletteChip &betChip) {
    std::string label = RouletteFormat::HalfLabel(winChip.chipAmountText ? winChip.chipAmountText->text : "");
    std::shared_ptr<engine::Sprite> sprite = winChip.sprite();
    for (const auto &[l, s] : chipDetailsDict)
        if (l == label) sprite = s;
    winChip.UpdateChipDetails(label, sprite);
    engine::Ref<RouletteChip> bet(&betChip);
    Casino::Utilities::Execution::Instance()->Wait(0.5f, [bet, label, sprite] {
        if (bet) bet->UpdateChipDetails(label, sprite);
    }, false, this);
}

// Moves one stack at a time and recurses with idx + 1. The list is passed by value, so clearing
// _objects at the end cannot disturb a step in progress, and it leaves the next round an empty
// collection.
void RouletteUIManager::IteratesWinObjectsForwinAnimationDown(Objects winObjects, std::size_t idx) {
    if (idx >= winObjects.size()) {
        EnableRebetControlButtonsAfterAnimation();
        _objects.clear();
        return;
    }
    engine::Ref<RouletteUIManager> self(this);
    auto next = [self, winObjects, idx] {
        if (self) self->IteratesWinObjectsForwinAnimationDown(winObjects, idx + 1);
    };
    engine::Ref<GameObject> stack = winObjects[idx];
    if (!stack) {
        next();
        return;
    }
    tw::move(stack->transform(), worldOf(winAnimTargetPosition), 0.7f)->onComplete([next, stack] {
        next();
        if (stack) settle(*stack);
    });
}

void RouletteUIManager::EnableRebetControlButtonsAfterAnimation() {
    auto *rm = RouletteManager::Instance();
    OrientationChangeHelper *o = rm ? rm->orientationHelper.get() : nullptr;
    if (!o) return;
    auto &panel = IsLandscape ? o->landRebetPanel : o->portRebetPanel;
    if (panel && !panel->activeSelf()) panel->setActive(true);
}
