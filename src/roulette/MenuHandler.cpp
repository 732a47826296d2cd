/*
 * Ties a menu panel to one stored sound setting, which is the source of truth for both the icon
 * and the sound manager. Enabling the panel pushes the stored state outwards, while a click on the
 * sound button flips the stored state first and then pushes it the same way. Enabling and both
 * click handlers end by reporting a game state.
 */
#include "roulette/MenuHandler.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "host/Constants.h"
#include "roulette/AmericanRouletteGameStates.h"
#include "roulette/RouletteManager.h"
#include "services/SoundManager.h"

namespace {
engine::Settings &store() { return engine::Engine::get().settings(); }
// Just the exact text "OFF" means muted; other text reads as sound on.
bool storedMuted() { return store().getString(Constants::soundKey) == "OFF"; }
void setMuted(bool muted) {
    if (SoundManager::Instance()) SoundManager::SetSoundMuted(muted);
}
} // namespace

void MenuHandler::showSound(bool muted) {
    if (soundSymbol) soundSymbol->sprite = muted ? soundOffSprite : soundOnSprite;
}

void MenuHandler::onEnable() {
    auto *rm = RouletteManager::Instance();
    if (!rm || rm->IsGameLeft()) return;
    RouletteManager::PlaySound("allButtonsSound");
    // The stored setting wins over whatever the sound manager was told since.
    bool muted = storedMuted();
    showSound(muted);
    setMuted(muted);
    SendRouletteState(AmericanRouletteGameStates::MenuPage);
}

void MenuHandler::OnClickSoundButton() {
    bool muted = !storedMuted();
    // The new value is the inverse of the stored one, not of what the icon shows, so the two can't
    // drift apart over repeated clicks.
    store().setString(Constants::soundKey, muted ? "OFF" : "ON");
    showSound(muted);
    setMuted(muted);
    // Played after the new state is applied, so the click that turns sound on is requested
    // unmuted.
    RouletteManager::PlaySound("allButtonsSound");
    store().save();
    SendRouletteState(AmericanRouletteGameStates::Sound);
}

void MenuHandler::OnClickSettings() {
    RouletteManager::PlaySound("allButtonsSound");
    if (settingsPopup) {
        // The popup goes under this panel's parent because the panel itself is switched off below
        // and would take a child with it.
        if (engine::GameObject *popup = engine::instantiate(settingsPopup.get(), gameObject()->parent(), false))
            popup->setActive(true);
    }
    gameObject()->setActive(false);
    SendRouletteState(AmericanRouletteGameStates::SettingsPage);
}

ENGINE_REGISTER_COMPONENT(MenuHandler, "MenuHandler") {
    t.field("settingsPopup", &MenuHandler::settingsPopup);
    t.field("soundSymbol", &MenuHandler::soundSymbol);
    t.field("soundOnSprite", &MenuHandler::soundOnSprite);
    t.field("soundOffSprite", &MenuHandler::soundOffSprite);
    t.method("OnClickSoundButton", &MenuHandler::OnClickSoundButton);
    t.method("OnClickSettings", &MenuHandler::OnClickSettings);
}
