/*
 * Runs the ladder gamble: it shows the rungs and their amounts, moves the ladder to the current
 * rung, and lets the player gamble, collect all or collect part. A reply drives one round: it
 * resets the lights, plays a cue, lights or chases rungs and slides the ladder, and the end of
 * that slide opens the buttons or starts the close. A button sends a request whose response
 * handler begins the next round or closes the ladder. The close slides the ladder away once,
 * restores the reels and hands the result to the slot UI or the jackpot panel.
 */
#include "slots/LadderGambleUIHandler.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/ButtonActions.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {
// Zero-based index of the rung that is labelled "MYSTERY" instead of with an amount.
constexpr int kMysteryRung = 6;
void setInteractable(const engine::Ref<engine::ui::Button> &b, bool on) {
    if (auto *button = b.get()) button->interactable = on;
}
} // namespace

// Rungs depend on their child order: child 0 is the light and child 2 holds the label that SetUI
// fills. A rung without children gives null.
engine::GameObject *LadderGambleUIHandler::Glow(engine::GameObject *rung) {
    return rung && rung->childCount() > 0 ? rung->child(0) : nullptr;
}

// Turns a server index into a rung. A bad index yields null and a warning, and the callers accept
// null, so a wrong reply leaves a rung dark instead of reading outside the list.
engine::GameObject *LadderGambleUIHandler::Rung(int index, const char *what) const {
    if (index >= 0 && static_cast<std::size_t>(index) < ladderObjs.size()) return ladderObjs[static_cast<std::size_t>(index)].get();
    Debug::LogWarningOnProd(std::string("Slots: ladder ") + what + " index " + std::to_string(index) + " is outside the " +
                            std::to_string(ladderObjs.size()) + " rungs; the rung stays unlit");
    return nullptr;
}

void LadderGambleUIHandler::start() {
    // Comes first because SetUI takes the rung amounts from reply.
    SetGambleResponseDataLocally();
    SetUI();
    BlinkingFeatureOnLadder(true);
    SoundManager::PlayLoopableSound("LadderGamble");
}

// Fills the labels and puts the ladder out of view. A rung without an amount gets an empty label,
// and a count mismatch is logged but does not stop the setup.
void LadderGambleUIHandler::SetUI() {
    const auto *values = reply.gambleResponse ? &reply.gambleResponse->extendedAttributes.Ladder_Values : nullptr;
    if (values && !values->empty() && values->size() != ladderObjs.size())
        Debug::LogWarningOnProd("Slots: " + std::to_string(values->size()) + " ladder amounts for " +
                                std::to_string(ladderObjs.size()) + " rungs");
    for (std::size_t i = 0; i < ladderObjs.size(); ++i) {
        auto *rung = ladderObjs[i].get();
        auto *label = rung && rung->childCount() > 2 ? rung->child(2)->getComponent<engine::ui::Text>() : nullptr;
        if (!label) continue;
        if (i == kMysteryRung) label->text = "MYSTERY";
        else label->text = values && i < values->size() ? MathExtensions::ToCurrency((*values)[i]) : std::string();
    }
    if (auto *ladder = ladderParent.get()) {
        auto at = ladder->transform().anchoredPosition();
        // Parks the ladder two screen heights lower, so at y = 0 on a height of 1080 it starts
        // from -2160. The slide of the first round then brings it in.
        ladder->transform().setAnchoredPosition({at.x, at.y - 2.f * static_cast<float>(engine::Screen::height())});
        ladder->setActive(true);
    }
    ButtonsInteraction(false, false);
    SetSlotMachine(false);
}

void LadderGambleUIHandler::SetSlotMachine(bool visible) {
    if (auto *ui = SlotGameUI::Instance()) ui->SetReelsVisible(visible);
}

// ---- States ---------------------------------------------------------------------------------------

void LadderGambleUIHandler::ResetBlinkVariables() {
    canStartBlinkingAnim = false;
    isMysteryEnabled = false;
    blinkPreviousObj.reset();
    blinkCurrentObj.reset();
    blinkNextObj.reset();
    // The chase must stop before mysteryObjs is cleared. Its endless loop waits only inside the
    // pass over that list, so an empty list would keep it spinning without ever yielding.
    if (chase_) stopRoutine(chase_);
    chase_ = {};
    mysteryObjs.clear();
    ButtonsInteraction(false, false);
    for (auto &r : ladderObjs) EnableObjectsGlow(r.get(), false);
}

// Plays one round from the current reply. The reset goes first because it wipes isMysteryEnabled
// and the rung references, which are filled again below.
void LadderGambleUIHandler::BlinkingFeatureOnLadder(bool fromStart) {
    ResetBlinkVariables();
    SetGambleResponseDataLocally();
    if (!reply.gambleResponse) return;
    const auto &r = *reply.gambleResponse;
    const auto &a = r.extendedAttributes;
    ladderValList = a.Ladder_Values;
    isMysteryEnabled = a.isMystryEnabled;
    winAmount = r.winAmount;
    // While resultValue is -1 there is no earlier rung to compare with, and the round is silent.
    if (resultValue != -1) {
        // The first matching case wins. Going from rung 3 to 4 plays "LadderWin"; with 12 amounts,
        // staying on 11 plays "ladderCelebSnd". A mystery round, or landing on rung 6 without
        // climbing, plays "LadderMystery", and other results play "LadderLose".
        const char *cue = a.win_Value > resultValue                                  ? "LadderWin"
                          : a.win_Value == static_cast<int>(ladderValList.size()) - 1 ? "ladderCelebSnd"
                          : isMysteryEnabled || a.win_Value == kMysteryRung           ? "LadderMystery"
                                                                                      : "LadderLose";
        SoundManager::PlaySound(cue);
    }
    // Updated after the cue is chosen, since the choice compares the new rung with the old one.
    resultValue = a.win_Value;
    // A negative amount is accepted only in a mystery round; an amount above the top rung never
    // is. The round ends here, before anything is lit or moved.
    if (ladderValList.empty() || winAmount > TopAmount() || (winAmount < 0 && !isMysteryEnabled)) {
        Debug::LogWarningOnProd("Slots: the ladder reply has no rungs or holds an amount off the ladder");
        return;
    }
    // In a mystery round previousCards carries rung indexes, not cards. If the list is empty, the
    // round is shown as a normal one.
    if (!r.previousCards.empty() && isMysteryEnabled) {
        BlinkMysteryObjects(a.loss_Value, r.previousCards);
        return;
    }
    CoroutineStatus(true, true);
    NormalBlink(a.loss_Value, a.win_Value, a.collect_Value, fromStart);
}

// Lights the win, collect and loss rungs and moves the ladder so that the win rung decides its
// height. A negative collect index means there is no such rung and is passed over without a
// warning.
void LadderGambleUIHandler::NormalBlink(int lossIndex, int winIndex, int collectIndex, bool) {
    blinkNextObj = Rung(winIndex, "win");
    if (collectIndex >= 0) blinkCurrentObj = Rung(collectIndex, "collect");
    blinkPreviousObj = Rung(lossIndex, "loss");
    for (auto *o : {blinkNextObj.get(), blinkCurrentObj.get(), blinkPreviousObj.get()}) EnableObjectsGlow(o, true);
    auto *ladder = ladderParent.get();
    if (!ladder) return;
    int rungs = static_cast<int>(ladderObjs.size());
    // Keeps the index usable for positioning even when the win rung is off the ladder; the inner
    // max covers a ladder without rungs.
    int at = std::clamp(winIndex, 0, std::max(0, rungs - 1));
    auto &t = ladder->transform();
    auto seq = engine::tween::sequence();
    seq->append(engine::tween::scale(t, 1.f, tweenTime));
    // A higher rung gives a smaller y, so the ladder slides down as the player climbs. With 12
    // rungs and yFactor 100, rung 4 gives 800 and rung 9 gives 300.
    seq->join(engine::tween::anchorPosY(t, static_cast<float>(yFactor * (rungs - at)), tweenTime));
    // Runs after the joined scale and slide, so the whole move takes twice tweenTime. From rung 5
    // upwards the ladder shrinks to 0.7.
    seq->append(engine::tween::scale(t, at < 5 ? 1.f : 0.7f, tweenTime));
    seq->setTarget(gameObject());
    engine::Ref<LadderGambleUIHandler> self(this);
    // Numbers this move so that the end of an older one is ignored. Otherwise a superseded slide
    // could open the buttons or start the close in the wrong round.
    unsigned move = ++move_;
    seq->onComplete([self, move] {
        if (auto *s = self.get(); s && move == s->move_) s->OffTweener();
    });
    // Blinking starts while the ladder still moves; it does not wait for the slide to end.
    canStartBlinkingAnim = true;
}

// Shows a mystery round: the loss rung stays lit while the listed rungs light up one after
// another. The ladder goes to a fixed size and height, since no single win rung exists to aim at.
void LadderGambleUIHandler::BlinkMysteryObjects(int lossIndex, const std::vector<std::int32_t> &mysteryIndexes) {
    SoundManager::PlaySound("LadderMystery");
    EnableObjectsGlow(Rung(lossIndex, "loss"), true);
    // Indexes off the ladder are dropped here, so the chase runs over existing rungs.
    for (auto i : mysteryIndexes)
        if (auto *rung = Rung(i, "mystery")) mysteryObjs.emplace_back(rung);
    if (auto *ladder = ladderParent.get()) {
        auto &t = ladder->transform();
        auto seq = engine::tween::sequence();
        seq->append(engine::tween::scale(t, 0.55f, tweenTime));
        seq->join(engine::tween::anchorPosY(t, 300.f, tweenTime));
        seq->setTarget(gameObject());
        engine::Ref<LadderGambleUIHandler> self(this);
        unsigned move = ++move_;
        seq->onComplete([self, move] {
            if (auto *s = self.get(); s && move == s->move_) s->OffTweener();
        });
    }
    // Started for a non-empty list only, because the chase would never reach its wait without an
    // entry.
    if (!mysteryObjs.empty()) chase_ = startRoutine(PlayMysteryObjectsAnim());
}

// Lights one rung at a time for 0.1 seconds, so three rungs make a round of about 0.3 seconds. It
// has no end of its own; ResetBlinkVariables stops it.
engine::Routine LadderGambleUIHandler::PlayMysteryObjectsAnim() {
    for (;;) {
        for (std::size_t i = 0; i < mysteryObjs.size(); ++i) {
            auto *rung = mysteryObjs[i].get();
            EnableObjectsGlow(rung, true);
            co_await engine::waitSeconds(0.1f);
            // The list is checked and read again after the wait, since it may have changed while
            // the routine was suspended.
            if (i < mysteryObjs.size()) EnableObjectsGlow(mysteryObjs[i].get(), false);
        }
    }
}

void LadderGambleUIHandler::EnableObjectsGlow(engine::GameObject *rung, bool on) {
    if (auto *glow = Glow(rung)) glow->setActive(on);
}

// Starts a blink step when none is running. The parity of enableDisableFactor picks the phase: an
// even value lights the win rung and darkens the loss rung, an odd value does the reverse.
void LadderGambleUIHandler::lateUpdate() {
    if (!canStartBlinkingAnim || blinkStep_) return;
    // Set before the routine starts, as the routine clears it after its wait; this keeps the steps
    // from overlapping.
    blinkStep_ = true;
    startRoutine(playBlinkingAnim(enableDisableFactor % 2 == 0));
    ++enableDisableFactor;
}

// The two rungs swap lights and hold for 0.15 seconds, about 0.3 for a full cycle. The collect
// rung takes no part and stays lit. The wait runs even if a rung is missing, so that blinkStep_ is
// released.
engine::Routine LadderGambleUIHandler::playBlinkingAnim(bool on) {
    if (blinkNextObj && blinkPreviousObj) {
        EnableObjectsGlow(blinkNextObj.get(), on);
        EnableObjectsGlow(blinkPreviousObj.get(), !on);
    }
    co_await engine::waitSeconds(0.15f);
    blinkStep_ = false;
}

// Decides what follows once the ladder has arrived. An amount of 0 or the top amount leaves
// nothing to gamble, so the ladder closes. With a top of 5000, a win of 1200 opens the buttons:
// all of them in a normal round, though the partial one needs half collect, and just the gamble
// button in a mystery round.
void LadderGambleUIHandler::OffTweener() {
    if (winAmount != 0 && winAmount != TopAmount()) {
        ButtonsInteraction(!isMysteryEnabled, isMysteryEnabled);
        return;
    }
    CoroutineStatus(true, false);
    DestroyOnMinMaxReachLimit();
}

// Leaves the final rung on view for tweenTime before closing. A close that began in the meantime
// makes the delayed call do nothing.
void LadderGambleUIHandler::DestroyOnMinMaxReachLimit() {
    ButtonsInteraction(false, false);
    engine::Ref<LadderGambleUIHandler> self(this);
    invoke("DestroyOnMinMaxReachLimit", tweenTime, [self] {
        if (auto *s = self.get()) s->DestroyLadderGamble();
    });
}

void LadderGambleUIHandler::DestroyMinMaxLimit() { DestroyOnMinMaxReachLimit(); }

// The gamble button works in both kinds of round, the other two in a normal one. Partial collect
// also needs the reply to allow it, so without a gamble response that button stays off.
void LadderGambleUIHandler::ButtonsInteraction(bool on, bool isMystery) {
    bool half = reply.gambleResponse && reply.gambleResponse->extendedAttributes.isHalfCollectEnabled;
    setInteractable(collectButton, on);
    setInteractable(gambleButton, on || isMystery);
    setInteractable(partialButton, on && half);
}

// ---- Requests ------------------------------------------------------------------------------------

void LadderGambleUIHandler::Send(int collectType, int gambleRound, void (LadderGambleUIHandler::*handler)()) {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (!g || !info || closing_ || ButtonActions::GambleRequestWaits()) return;
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
    engine::Ref<LadderGambleUIHandler> self(this);
    g->OnGambleResponseAction = [self, handler] {
        if (auto *g = SlotGlobals::Instance()) g->OnGambleResponseAction = nullptr;
        if (auto *s = self.get()) (s->*handler)();
    };
    ButtonsInteraction(false, false);
    // No idle collect may go out while this request waits.
    CoroutineStatus(true, false);
    g->selectedCard = 0;
    // The amount at stake and the round number are taken over only with a gamble response; without
    // one the values already in the globals remain.
    if (reply.gambleResponse) {
        g->winAmount = reply.gambleResponse->winAmount;
        g->gambleRound = gambleRound;
    }
    g->gambleType = 3;
    g->collectType = collectType;
    info->SendLadderGambleRequest();
}

void LadderGambleUIHandler::OnGambleClick() { Send(0, 1, &LadderGambleUIHandler::GambleClickResponse); }
void LadderGambleUIHandler::OnCollectAction() { Send(1, 0, &LadderGambleUIHandler::OnCollectResponse); }
void LadderGambleUIHandler::OnPartialCollectAction() { Send(2, 0, &LadderGambleUIHandler::OnPartialCollectResponse); }

// Begins the next round from the new reply. With no gamble response there is no rung to show, so
// the ladder closes.
void LadderGambleUIHandler::GambleClickResponse() {
    SetGambleResponseDataLocally();
    if (!reply.gambleResponse) {
        Debug::LogWarningOnProd("Slots: the ladder reply has no GambleResponse; the win is collected");
        DestroyLadderGamble();
        return;
    }
    ButtonsInteraction(true, false);
    BlinkingFeatureOnLadder(false);
}

// A partial collect goes on with the ladder, so its reply is shown like that of a gamble.
void LadderGambleUIHandler::OnPartialCollectResponse() { GambleClickResponse(); }

// The close reads the collect reply itself, once.
void LadderGambleUIHandler::OnCollectResponse() { DestroyLadderGamble(); }

// ---- Idle time-out -----------------------------------------------------------------------------------

void LadderGambleUIHandler::OnIdleTimeOut() {
    ButtonsInteraction(false, false);
    OnCollectAction();
}

// ---- Close -------------------------------------------------------------------------------------------

void LadderGambleUIHandler::DestroyLadderGamble() {
    if (closing_) return;
    closing_ = true;
    CoroutineStatus(true, false);
    ResetBlinkVariables();
    // Outdates any slide still running, so its end can neither open the buttons nor schedule
    // another close.
    ++move_;
    SoundManager::StopSound("LadderGamble");
    auto *ladder = ladderParent.get();
    if (!ladder) {
        DestroyCallback();
        return;
    }
    auto &t = ladder->transform();
    engine::Ref<LadderGambleUIHandler> self(this);
    // Slides down three screen heights in one second: from 800 on a height of 1080 to 800 - 3240 =
    // -2440. The final step runs when the slide completes, or at once when there is no ladder
    // object.
    auto tw = engine::tween::anchorPosY(t, t.anchoredPosition().y - 3.f * static_cast<float>(engine::Screen::height()), 1.f);
    tw->setTarget(gameObject());
    tw->onComplete([self] {
        if (auto *s = self.get()) s->DestroyCallback();
    });
}

// Reads the reply afresh and keeps a local copy, so the steps after the destroy call use that copy
// and not the member.
void LadderGambleUIHandler::DestroyCallback() {
    SetGambleResponseDataLocally();
    GambleReplyCopy last = reply;
    if (auto *g = SlotGlobals::Instance()) g->gambleRound = 0;
    engine::destroy(gameObject());
    auto *ui = SlotGameUI::Instance();
    if (!ui) return;
    // The reels come back on every close, also when the jackpot wheel takes over.
    SetSlotMachine(true);
    // The jackpot panel takes over here, so the balance, win amount and panel buttons below are
    // left untouched on this path.
    if (last.hasWinners()) {
        ui->InstantiateJackPot();
        return;
    }
    // A finished game sets both the balance and the total win. With neither that nor a gamble
    // response, the win display returns to the spin's own amount; with a gamble response alone it
    // is left as it is.
    if (last.gameOver) {
        ui->UpdateAmount(last.gameOver->tableBalance);
        if (auto *h = ui->HudController.get()) h->SetWinAmountData(last.gameOver->totalWin);
    } else if (!last.gambleResponse) {
        if (auto *h = ui->HudController.get()) h->SetWinAmountData(SpinWinAmount());
    }
    ui->GamblePanelButtonInteraction(true);
    ui->ResetPanelCollectAction();
}

} // namespace Casino::Slots

using Casino::Slots::LadderGambleUIHandler;
// The quoted keys are separate from the C++ names, so renaming a member does not change its key.
ENGINE_REGISTER_COMPONENT(LadderGambleUIHandler, "Casino.Slots.LadderGambleUIHandler") {
    t.field("ladderObjs", &LadderGambleUIHandler::ladderObjs);
    t.field("ladderParent", &LadderGambleUIHandler::ladderParent);
    t.field("partialButton", &LadderGambleUIHandler::partialButton);
    t.field("collectButton", &LadderGambleUIHandler::collectButton);
    t.field("gambleButton", &LadderGambleUIHandler::gambleButton);
    t.field("closeButton", &LadderGambleUIHandler::closeButton);
    t.field("tweenTime", &LadderGambleUIHandler::tweenTime);
    t.field("yFactor", &LadderGambleUIHandler::yFactor);
    t.field("timeOutSecounds", &LadderGambleUIHandler::timeOutSecounds);
    t.method("OnGambleClick", &LadderGambleUIHandler::OnGambleClick);
    t.method("OnCollectAction", &LadderGambleUIHandler::OnCollectAction);
    t.method("OnPartialCollectAction", &LadderGambleUIHandler::OnPartialCollectAction);
    // Registers the public wrapper, which starts the same delayed close that OffTweener uses.
    t.method("DestroyMinMaxLimit", &LadderGambleUIHandler::DestroyMinMaxLimit);
}
