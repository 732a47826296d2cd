#include "slots/ButtonActions.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

namespace {
engine::Ref<ButtonActions> g_instance;
}

ButtonActions *ButtonActions::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<ButtonActions>();
    return g_instance.get();
}

void ButtonActions::onEnable() { collectToken_ = SlotGameUI::OnCollectAction.subscribe([this] { OnCollectClick(); }); }
void ButtonActions::onDisable() { SlotGameUI::OnCollectAction.unsubscribe(collectToken_); }

void ButtonActions::StartSpin() {
    if (auto *m = SlotMachineManagerUI::Instance()) m->StartSlotMachine();
}

void ButtonActions::OnQuickSpinClick() {
    auto *ui = SlotGameUI::Instance();
    if (ui) ui->OnButtonClick();
    if (auto *g = SlotGlobals::Instance()) g->setIsQuickSpinEnabled(!g->IsQuickSpinEnabled());
    if (ui)
        if (auto *hud = ui->HudController.get()) hud->SetQuickSpinOnOffUI(false);
}

} // namespace Casino::Slots

using Casino::Slots::ButtonActions;
ENGINE_REGISTER_COMPONENT(ButtonActions, "Casino.Slots.ButtonActions") {
    t.method("StartSpin", &ButtonActions::StartSpin);
    t.method("OnQuickSpinClick", &ButtonActions::OnQuickSpinClick);
    t.method("OnCollectClick", &ButtonActions::OnCollectClick);
}
