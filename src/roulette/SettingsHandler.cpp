/*
 * Lets the player flip two options on local copies and applies them in one go. start() seeds the
 * copies from RouletteManager, each toggle changes its copy and tick mark and sends a game state,
 * and OnClickOkButton writes the copies to the manager and the settings store. Until OK is
 * pressed, neither of those two sees a change.
 */
#include "roulette/SettingsHandler.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/Constants.h"
#include "roulette/AmericanRouletteGameStates.h"
#include "roulette/RouletteManager.h"

namespace {
// Also false when there is no manager, so turbo then counts as not offered.
bool turboOffered() {
    auto *rm = RouletteManager::Instance();
    return rm && rm->enableTurboMode;
}
} // namespace

void SettingsHandler::start() {
    RouletteManager::PlaySound("allButtonsSound");
    if (auto *rm = RouletteManager::Instance()) {
        IsDragToBetOn = rm->IsDragToBetOn;
        IsTurbomodeOn = rm->IsTurboModeSpin;
    }
    if (dragtobetTickMark) dragtobetTickMark->setActive(IsDragToBetOn);
    if (turboModeTickMark) turboModeTickMark->setActive(IsTurbomodeOn);
    // Runs after the tick marks are set, so it hides a turbo tick that IsTurbomodeOn has just
    // shown.
    if (!turboOffered()) {
        if (turboModeButton) turboModeButton->interactable = false;
        if (turboModeText) turboModeText->color = engine::Color{0.5f, 0.5f, 0.5f, 1.f};
        if (turboModeTickMark) turboModeTickMark->setActive(false);
    }
}

void SettingsHandler::OnSelectDragToBet() {
    RouletteManager::PlaySound("allButtonsSound");
    IsDragToBetOn = !IsDragToBetOn;
    if (dragtobetTickMark) dragtobetTickMark->setActive(IsDragToBetOn);
    SendRouletteState(AmericanRouletteGameStates::DragtoBetTapped);
}

void SettingsHandler::OnSelectTurbomode() {
    if (!turboOffered()) return;
    RouletteManager::PlaySound("allButtonsSound");
    IsTurbomodeOn = !IsTurbomodeOn;
    if (turboModeTickMark) turboModeTickMark->setActive(IsTurbomodeOn);
    SendRouletteState(AmericanRouletteGameStates::TurboModeTapped);
}

void SettingsHandler::OnClickOkButton() {
    RouletteManager::PlaySound("allButtonsSound");
    auto &store = engine::Engine::get().settings();
    if (auto *rm = RouletteManager::Instance()) {
        // Masked by the offer: with IsTurbomodeOn true but enableTurboMode false, the next spin
        // runs in normal mode.
        rm->IsTurboModeSpin = IsTurbomodeOn && rm->enableTurboMode;
        rm->IsDragToBetOn = IsDragToBetOn;
    }
    // Where turbo mode is not offered the stored choice stays as it is, for the brands that offer it.
    if (turboOffered()) store.setInt(Constants::TurboMode, IsTurbomodeOn ? 1 : 0);
    store.setInt(Constants::Dragtobet, IsDragToBetOn ? 1 : 0);
    store.save();
    // Comes last, since the popup's own object goes away here.
    engine::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(SettingsHandler, "SettingsHandler") {
    t.field("dragtobetTickMark", &SettingsHandler::dragtobetTickMark);
    t.field("turboModeTickMark", &SettingsHandler::turboModeTickMark);
    t.field("turboModeButton", &SettingsHandler::turboModeButton);
    t.field("turboModeText", &SettingsHandler::turboModeText);
    t.method("OnSelectDragToBet", &SettingsHandler::OnSelectDragToBet);
    t.method("OnSelectTurbomode", &SettingsHandler::OnSelectTurbomode);
    t.method("OnClickOkButton", &SettingsHandler::OnClickOkButton);
}
