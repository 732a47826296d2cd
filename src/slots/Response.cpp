/*
 * Passes each kind of slot response on to SlotGlobals, SlotMachineManagerUI and SlotGameUI. A
 * target that does not exist is skipped without a log line or a result, so callers cannot tell
 * whether a response was handled. Where a handler calls several targets, they run in the order
 * written.
 */
#include "slots/Response.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

namespace {
engine::Ref<Response> g_instance;
}

Response *Response::Instance() {
    // Searches only while no instance is held, and may still return null.
    if (!g_instance) g_instance = engine::findObjectOfType<Response>();
    return g_instance.get();
}

void Response::OnGameInfoAvailable() {
    if (auto *g = SlotGlobals::Instance()) g->OnGameInfoAvailable();
}

void Response::OnReelSetInfoAvailable() {
    if (auto *m = SlotMachineManagerUI::Instance()) m->OnReelSetInfoAvailable();
    if (auto *ui = SlotGameUI::Instance()) ui->OnReelSetInfoAvailable();
}

void Response::OnSpinResponseInfoAvailable() {
    // The shared state takes in the spin result before the reels are told to stop.
    if (auto *g = SlotGlobals::Instance()) g->OnSpinResponseInfoAvailable();
    if (auto *m = SlotMachineManagerUI::Instance()) m->StopSlotMachine();
}

void Response::OnRespinResponseInfoAvailable() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnStickyWildAction();
}

void Response::OnUnfinishedGameInfoAvailable(bool bUnfinishedSpinResponse) {
    if (auto *m = SlotMachineManagerUI::Instance()) m->SetUnfinishedSlotMachine();
    if (auto *g = SlotGlobals::Instance()) g->OnUnfinishedGameInfoAvailable();
    auto *ui = SlotGameUI::Instance();
    if (!ui) return;
    ui->SetUI();
    if (bUnfinishedSpinResponse) ui->UnFinishedSpin();
    else ui->UnFinishedGambleFeature();
}

void Response::PickFeatureUnfinished(const OrderedJson &messageData) {
    if (auto *ui = SlotGameUI::Instance()) ui->OnFeatureUnfinishedResponseReceieved(messageData);
}

void Response::OnFeatureTypeResponseInfoAvailable(const OrderedJson &messageData) {
    if (auto *ui = SlotGameUI::Instance()) ui->OnFeatureResponseReceieved(messageData);
}

void Response::OnAutoSpinResponseInfoAvailable() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    // Runs before the flags below are read, so any change it makes to them counts.
    g->OnAutoSpinResponseInfoAvailable();
    if (g->IsDoingFreeSpin) return;
    auto *m = SlotMachineManagerUI::Instance();
    if (!m) return;
    // Auto spin starts only at a count of 1; while it goes on with other counts, neither call is
    // made.
    if (!g->IsAutoSpinning) m->StopAutoSpin();
    else if (g->autoSpinCount == 1) m->StartAutoSpin();
}

void Response::OnFreeSpinFinishedResponseInfoAvailable(Money tableBalance) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    // Only records the end of the round and the balance; no screen is called from here.
    g->IsFreeSpinRoundFinished = true;
    g->balanceAmount = tableBalance;
}

void Response::OnJackpotInfoAvailable() {
    if (auto *ui = SlotGameUI::Instance())
        if (auto *hud = ui->HudController.get()) hud->EnableJackpot();
}

void Response::OnBonusFreeSpinResponseInfoAvailable() {
    if (auto *ui = SlotGameUI::Instance()) ui->InstantiateBonusFreeSpin();
}

void Response::OnGambleResponseInfoAvailable() {
    auto *g = SlotGlobals::Instance();
    if (g && g->OnGambleResponseAction) {
        // Calls a copy, so the action may replace or clear the stored one while it is still
        // running.
        auto action = g->OnGambleResponseAction;
        action();
    }
}

void Response::OnErrorResponseInfoAvailable() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnErrorResponseAvailable();
}

void Response::OnResponseNotAvailable() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnResponseNotAvailable();
}

} // namespace Casino::Slots

ENGINE_REGISTER_COMPONENT(Casino::Slots::Response, "Casino.Slots.Response") {}
