/*
 * Drives the panels that follow a spin. When the wheel stops, OnSpinStop refreshes the balance,
 * brings in the buttons and schedules the game state events. The player then either starts a new
 * game, which ends the round, or respins through Respin, which hides the panels and has the table
 * put its bets down again. In the scaling methods 0 means hide and any other value show, and work
 * that must wait for the shrinking sits in the tween's completion.
 */
#include "sliderroulette/SliderWheelPanelView.h"

#include "engine/Registry.h"
#include "engine/tween/Tweens.h"
#include "host/SliderStates.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/Information.h"
#include "sliderroulette/RouletteGameStates.h"
#include "sliderroulette/RouletteTableController.h"
#include "sliderroulette/RouletteWheel.h"

namespace Casino::SliderGames::Roulette {

engine::Event<> SliderWheelPanelView::OnDisableBall;
engine::Event<std::int32_t> SliderWheelPanelView::OnShowWinNumberOnWheel;

namespace {
void moveUnder(engine::GameObject *panel, engine::GameObject *parent, bool unitScale) {
    if (!panel || !parent) return;
    panel->setParent(parent, false);
    panel->setAsLastSibling();
    panel->transform().setAnchoredPosition({0, 0});
    if (unitScale) panel->transform().setLocalScale({1, 1, 1});
}
} // namespace

void SliderWheelPanelView::onEnable() {
    if (GameUI *ui = GameUI::Instance()) tableController = ui->tableController;
    // The flag keeps one subscription per enabled period; a second would run OnSpinStop twice for
    // each stop.
    if (!subscribed_) {
        stopToken_ = RouletteWheel::OnRouletteWheelStopped.subscribe([this](std::int32_t n) { OnSpinStop(n); });
        subscribed_ = true;
    }
}

void SliderWheelPanelView::onDisable() {
    if (subscribed_) RouletteWheel::OnRouletteWheelStopped.unsubscribe(stopToken_);
    subscribed_ = false;
}

void SliderWheelPanelView::SetSpinResultPanelView(float scaleValue, std::int32_t winningNumber) {
    GameUI *ui = GameUI::Instance();
    auto *g = Globals::Instance();
    if (g && g->isRoulette36 && ui) moveUnder(featuresPanelObject.get(), ui->rouletteWheel36Object.get(), true);
    OnDisableBall.raise();
    engine::GameObject *panel = spinResultPanel.get();
    if (!panel) return;
    engine::Ref<SliderWheelPanelView> self(this);
    // Listeners get the number only once the scaling ends, and get -1 when the panel closes. The
    // features panel goes back to its default parent after it has shrunk, not while still visible.
    // The reference covers this view being destroyed before the tween ends.
    engine::tween::scale(panel->transform(), scaleValue, tweenDuration)->onComplete([self, scaleValue, winningNumber] {
        OnShowWinNumberOnWheel.raise(winningNumber);
        if (self && scaleValue == 0) self->SetFeaturesPanelDefaultParent();
    });
}

void SliderWheelPanelView::SetFeaturesPanelDefaultParent() {
    if (GameUI *ui = GameUI::Instance()) moveUnder(featuresPanelObject.get(), ui->hudsParentObjTransform.get(), false);
}

void SliderWheelPanelView::OnSpinStop(std::int32_t) {
    // Delayed, so FlushGameStateEvents exists to send the events early.
    invoke("SendGameStateEvents", kGameStateDelay, [this] { SendGameStateEvents(); });
    targetScaleValue = 1;
    if (GameUI *ui = GameUI::Instance()) ui->SetBalanceAmount();
    SetFeatureButtonsView(1);
}

void SliderWheelPanelView::SendGameStateEvents() {
    auto *info = Information::Instance();
    if (!info) return;
    info->SendGameState(toString(SliderStates::GameOver));
    info->SendGameState(toString(RouletteGameStates::SpinEnded));
}

void SliderWheelPanelView::FlushGameStateEvents() {
    // Sends only what is still pending, and cancels the timer first so that the events do not go
    // out twice.
    if (!isInvoking("SendGameStateEvents")) return;
    cancelInvoke("SendGameStateEvents");
    SendGameStateEvents();
}

void SliderWheelPanelView::SetFeatureButtonsView(float scaleValue) {
    auto *g = Globals::Instance();
    GameUI *ui = GameUI::Instance();
    // The two buttons sit mirrored about the centre, at -65 and 65 for the 36 wheel and at -90 and
    // 90 for the other.
    float a = 65, b = -88;
    if (g && !g->isRoulette36) {
        if (ui) moveUnder(featuresPanelObject.get(), ui->rouletteWheel12Object.get(), true);
        a = 90;
        b = -110;
    }
    if (auto *d = doubleSpinTrans.get()) d->transform().setAnchoredPosition({-a, b});
    if (auto *r = rebetSpinTrans.get()) r->transform().setAnchoredPosition({a, b});
    // Showing the buttons means the round is over, so the running totals go to 0 before the
    // display is refreshed. Hiding them must not do this, since a respin hides them too.
    if (scaleValue != 0 && g) {
        g->totalBetAmount = 0;
        g->betAmount = 0;
        if (auto *table = tableController.get()) table->TotalBetDisplay(0, true);
    }
    engine::GameObject *buttons = buttonaPanelTrans.get();
    if (!buttons) return;
    // Hidden buttons are off, so that nothing takes a tap meant for the table under them.
    if (scaleValue != 0) buttons->setActive(true);
    engine::Ref<engine::GameObject> ref(buttons);
    // Switched off only after shrinking, or the animation would not be seen.
    engine::tween::scale(buttons->transform(), scaleValue, tweenDuration)->onComplete([ref, scaleValue] {
        if (ref && scaleValue == 0) ref->setActive(false);
    });
}

void SliderWheelPanelView::EnableChipObjects() {
    if (auto *table = tableController.get()) table->ShowAllChipObjects();
}

void SliderWheelPanelView::DiableCoinGlowAnimation() {
    if (auto *table = tableController.get()) table->DisableCoinGlowAnimation();
}

void SliderWheelPanelView::OnNewGameButtonAction() {
    GameUI *ui = GameUI::Instance();
    GameUI::PlaySound("allButtonsSound");
    SetFeatureButtonsView(0);
    DiableCoinGlowAnimation();
    if (ui) ui->SetDefaultView();
    SetSpinResultPanelView(0, -1);
    if (auto *table = tableController.get()) table->WinAnimDownOnClickNewGame();
    if (ui) {
        ui->EnableBlocker(false);
        ui->EndRound();
    }
    // Cleared last, so that the win animation's wind-down and EndRound still find the winning
    // cells listed.
    if (auto *table = tableController.get()) table->winobjects.clear();
}

// With single true the bets are repeated, with false doubled. Both checks come before any change,
// so a refusal leaves the buttons and the result on screen.
void SliderWheelPanelView::Respin(bool single) {
    GameUI *ui = GameUI::Instance();
    auto *table = tableController.get();
    if (!ui || !table) return;
    // Despite its name, a true answer here refuses the respin and opens the alert.
    if (table->ShouldHaveSufficientBalance(single)) {
        ui->CreatBetLimitAlert(true, "", -1);
        return;
    }
    // The table opens its own alert on refusal, so nothing is shown here.
    if (!table->RespinWithinLimits(single)) return;
    SetFeatureButtonsView(0);
    if (!single) DiableCoinGlowAnimation();
    SetSpinResultPanelView(0, -1);
    // The bets are renewed before the chips are shown again.
    table->UpdateServerDictWithBet(single);
    EnableChipObjects();
    if (single) DiableCoinGlowAnimation();
    GameUI::PlaySound("BallSpinOnRoulette");
}

void SliderWheelPanelView::OnDoubleSpinButtonAction() { Respin(false); }

void SliderWheelPanelView::OnRebetAndSpinButtonAction() { Respin(true); }

ENGINE_REGISTER_COMPONENT(SliderWheelPanelView, "Casino.SliderGames.Roulette.SliderWheelPanelView") {
    t.field("spinResultPanel", &SliderWheelPanelView::spinResultPanel);
    t.field("featuresPanelObject", &SliderWheelPanelView::featuresPanelObject);
    t.field("buttonaPanelTrans", &SliderWheelPanelView::buttonaPanelTrans);
    t.field("doubleSpinTrans", &SliderWheelPanelView::doubleSpinTrans);
    t.field("rebetSpinTrans", &SliderWheelPanelView::rebetSpinTrans);
    t.field("winAmountDisplayObject", &SliderWheelPanelView::winAmountDisplayObject);
    t.field("tweenDuration", &SliderWheelPanelView::tweenDuration);
    t.method("OnNewGameButtonAction", &SliderWheelPanelView::OnNewGameButtonAction);
    t.method("OnDoubleSpinButtonAction", &SliderWheelPanelView::OnDoubleSpinButtonAction);
    t.method("OnRebetAndSpinButtonAction", &SliderWheelPanelView::OnRebetAndSpinButtonAction);
}

} // namespace Casino::SliderGames::Roulette
