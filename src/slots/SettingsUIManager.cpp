/*
 * Runs the slot menu as a set of screens that slide across the canvas. A tap on a
 * SettingsUIHandler tab sets the manager's selectedScreen and calls GoToScreen, whose routine
 * slides the old screen out to the left, creates the chosen prefab and slides it in from the
 * right. The shared isTweening flag makes tabs ignore taps during a slide. Going back creates no
 * screen, and a pending auto spin starts only when the old screen has been destroyed. A turn to
 * portrait rebuilds an open rules page in place.
 */
#include "slots/SettingsUIManager.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "host/GameManager.h"
#include "screen/DeviceOrientation.h"
#include "services/Debug.h"
#include "slots/Information.h"
#include "slots/SettingsScreens.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"

namespace Casino::Slots {

using Screen = SettingsUIManager::SETTINGS_SCREEN;

namespace {
engine::Ref<SettingsUIManager> g_instance;

void click() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
}

// Returns 0 without a canvas; screens then change with no sideways travel.
float mainCanvasWidth() {
    auto *ui = SlotGameUI::Instance();
    auto *canvas = ui ? ui->mainCanvas.get() : nullptr;
    return canvas ? canvas->transform().rect().width : 0.f;
}

// The child at a chain of indices, or null.
engine::GameObject *childAt(engine::GameObject *o, const std::vector<std::size_t> &path) {
    // Each index is checked against the child count, so a prefab with another structure gives null
    // and not a bad access. The path {1, 3} means the fourth child of the second child.
    for (std::size_t i : path) {
        if (!o || i >= o->childCount()) return nullptr;
        o = o->child(i);
    }
    return o;
}

// The tab button's highlight: its first child's image.
void highlight(const engine::Ref<engine::ui::Button> &button, const std::shared_ptr<engine::Sprite> &sprite) {
    auto *b = button.get();
    auto *first = b ? childAt(b->gameObject(), {0}) : nullptr;
    if (auto *image = first ? first->getComponent<engine::ui::Image>() : nullptr) image->sprite = sprite;
}
} // namespace

// Falls back to a search, so the manager can be found even before its awake() has run.
SettingsUIManager *SettingsUIManager::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<SettingsUIManager>();
    return g_instance.get();
}

void SettingsUIManager::awake() {
    g_instance = this;
    // The callback holds a bare this, so the subscription must not outlive the object; the token
    // is kept for onDestroy to end it.
    portraitToken_ = Casino::Utilities::DeviceOrientation::OnPortraitMode.subscribe([this] { GetPotraitGameRulesPrefab(); });
    subscribed_ = true;
}

void SettingsUIManager::onDestroy() {
    // The flag covers an object destroyed without awake() having run, when there is no token to
    // give back.
    if (subscribed_) Casino::Utilities::DeviceOrientation::OnPortraitMode.unsubscribe(portraitToken_);
    subscribed_ = false;
}

void SettingsUIManager::start() {
    // The deposit pop-up is created once and kept hidden. OnAutoSpinFeatureChecked shows it and
    // DepositUIHandler hides it again.
    if (!DepositPopUpPrefab) return;
    engine::GameObject *popUp = engine::instantiate(*DepositPopUpPrefab, canvasRect.get());
    if (!popUp) return;
    popUp->setActive(false);
    depositPopUp = popUp;
}

void SettingsUIManager::GoToScreen() { startRoutine(startTransition()); }

// Clears the offsets and scale the prefab came with, so the new object sits exactly on its anchors
// at x 0. playPrefabInAnim counts on that position when it shifts the screen aside.
engine::GameObject *SettingsUIManager::placeUnderCanvas(const engine::Prefab &prefab) {
    engine::GameObject *o = engine::instantiate(prefab, canvasRect.get());
    if (!o) return nullptr;
    auto &t = o->transform();
    t.setAnchoredPosition({0, 0});
    t.setAnchoredZ(0);
    t.setSizeDelta({0, 0});
    t.setLocalScale({1, 1, 1});
    return o;
}

std::shared_ptr<engine::Prefab> SettingsUIManager::rulesOfCurrentGame() const {
    auto *info = Information::Instance();
    // The game id is used directly as a position in gameRules, with -1 standing for no game data.
    // The negative test must come before the cast, which would turn -1 into a huge index. An empty
    // entry is logged like a missing one.
    std::int32_t id = info ? info->CurrentGameId : -1;
    if (id < 0 || static_cast<std::size_t>(id) >= gameRules.size() || !gameRules[static_cast<std::size_t>(id)]) {
        Debug::LogErrorOnProd("Slots: no rules page for game variant " + std::to_string(id));
        return nullptr;
    }
    return gameRules[static_cast<std::size_t>(id)];
}

void SettingsUIManager::applyRules(engine::GameObject *page) const {
    auto *info = Information::Instance();
    // Without game data the jackpot section is hidden.
    bool jackpot = info && info->GameInfo().args.hasSlotJackpotFeature;
    if (auto *rules = page ? page->getComponent<GameRulesUIHandler>() : nullptr) rules->SetJackpotGameRuleTo(jackpot);
}

engine::Routine SettingsUIManager::startTransition() {
    // The old screen has to start leaving before the new one is placed: playPrefabOutAnim works on
    // prefabObj and refuses to run during a slide, while the slide in replaces prefabObj and
    // raises isTweening. The test relies on enumerator order, so a new screen that should slide
    // out belongs between PAYTABLE and DEPOSIT.
    if (previousScreen >= Screen::PAYTABLE && previousScreen <= Screen::DEPOSIT) playPrefabOutAnim();
    auto *ui = SlotGameUI::Instance();
    std::shared_ptr<engine::Prefab> prefab;
    // Child path to the tab bar inside the new screen, overridden below for prefabs built
    // differently. Moving children in a prefab without changing its path loses the highlight with
    // no error.
    std::vector<std::size_t> tabBar = {1, 1};
    std::shared_ptr<engine::Sprite> sprite;
    // Names which button of the new screen's own tab bar to highlight. Every case that sets a
    // prefab sets this too, so it is never null where it is used.
    engine::Ref<engine::ui::Button> SettingsUIHandler::*tab = nullptr;
    switch (selectedScreen) {
    case Screen::PAYTABLE:
        prefab = payTablePrefab;
        tab = &SettingsUIHandler::paytableButton;
        sprite = paytable_select;
        break;
    case Screen::BET_SETTINGS:
        prefab = betSettingsPrefab;
        tab = &SettingsUIHandler::betSettingsButton;
        sprite = betmax_select;
        // The bet, auto spin and settings screens share this canvas scaling, and BACK restores the
        // default one. The paytable and help screens leave the scaler as it is.
        if (ui) ui->SetCanvasScalerMatchWidthOrHeight(fModifiedWidthOrHeight, 0.2f);
        break;
    case Screen::AUTO_SPIN:
        prefab = autoSpinPrefab;
        tabBar = {1, 3};
        tab = &SettingsUIHandler::autospinButton;
        sprite = autospin_select;
        if (ui) ui->SetCanvasScalerMatchWidthOrHeight(fModifiedWidthOrHeight, 0.2f);
        break;
    case Screen::SETTINGS:
        prefab = settingsPrefab;
        tab = &SettingsUIHandler::settingsButton;
        sprite = settings_select;
        if (ui) ui->SetCanvasScalerMatchWidthOrHeight(fModifiedWidthOrHeight, 0.2f);
        break;
    case Screen::HELP:
        prefab = rulesOfCurrentGame();
        tabBar = {2};
        tab = &SettingsUIHandler::helpButton;
        sprite = info_select;
        break;
    case Screen::BACK:
        if (ui) ui->SetCanvasScalerMatchWidthOrHeight(fDefaulthWidthOrHeight, 0.2f);
        // Usually the call at the top has already started the slide. This one covers a
        // previousScreen outside the range tested there.
        if (!isTweening) playPrefabOutAnim();
        break;
    default:
        break;
    }
    if (prefab) {
        if (engine::GameObject *screen = placeUnderCanvas(*prefab)) {
            // Done before the slide begins, so the page comes into view with its version and
            // jackpot section already set.
            if (selectedScreen == Screen::HELP) applyRules(screen);
            engine::GameObject *bar = childAt(screen, tabBar);
            if (auto *handler = bar ? bar->getComponent<SettingsUIHandler>() : nullptr) highlight(handler->*tab, sprite);
            SetPrefabRectAndPlayInAnimation(screen);
        }
    }
    // Updated only now, because the test at the top needs the screen being left.
    previousScreen = selectedScreen;
    co_await engine::nextFrame();
}

void SettingsUIManager::SetPrefabRectAndPlayInAnimation(engine::GameObject *_prefabObj) {
    prefabObj = _prefabObj;
    playPrefabInAnim();
}

void SettingsUIManager::playPrefabInAnim() {
    auto *screen = prefabObj.get();
    if (!screen) return;
    isTweening = true;
    rect = screen;
    auto &t = screen->transform();
    // Starts one canvas width to the right: on a canvas 1920 wide the screen begins at x 1920 and
    // slides to 0.
    t.setAnchoredPosition({t.anchoredPosition().x + mainCanvasWidth(), t.anchoredPosition().y});
    // The callback holds a reference, not this, so if the manager is gone when the slide ends,
    // get() returns null and nothing runs.
    engine::Ref<SettingsUIManager> self(this);
    engine::tween::anchorPosX(t, 0.f, tweenTime)->onComplete([self] {
        if (auto *m = self.get()) m->IsTweeningInProgress();
    });
}

void SettingsUIManager::playPrefabOutAnim() {
    // A second slide would overwrite previousObj, and the first screen would no longer be the one
    // destroyed at the end.
    if (isTweening) return;
    auto *screen = prefabObj.get();
    if (!screen) return;
    isTweening = true;
    // Remembered separately because prefabObj usually points to the new screen by the time this
    // slide ends.
    previousObj = screen;
    engine::Ref<SettingsUIManager> self(this);
    engine::tween::anchorPosX(screen->transform(), -mainCanvasWidth(), tweenTime)->onComplete([self] {
        if (auto *m = self.get()) m->DestroySettingsGameObj();
    });
}

// Runs when the slide out ends: it reopens the menu to taps, removes the old screen and only then
// looks for a pending auto spin.
void SettingsUIManager::DestroySettingsGameObj() {
    isTweening = false;
    if (auto *old = previousObj.get()) engine::destroy(old);
    previousObj = nullptr;
    OnAutoSpinFeatureChecked();
}

void SettingsUIManager::OnAutoSpinFeatureChecked() {
    auto *g = SlotGlobals::Instance();
    // The request waits until the player goes back; moving between tabs leaves it pending.
    // Clearing the flag below makes it act once.
    if (!g || !g->IsAutoSpinOnOkayClick || selectedScreen != Screen::BACK) return;
    g->IsAutoSpinOnOkayClick = false;
    auto *ui = SlotGameUI::Instance();
    // The menu asks for more than one bet's worth; a single spin is content with exactly one.
    if (g->balanceAmount - g->GetTotalBetAmount() <= 0) {
        // A balance of 100 against a total bet of 100 gives 0 and ends here, while 101 goes on to
        // auto spin. The spin controls are handed back, since no spin will follow.
        if (depositPopUp) depositPopUp->setActive(true);
        g->IsAutoSpinning = false;
        if (ui) {
            ui->OnButtonInteraction(true, true, true);
            ui->EnableSpinButtons(true);
        }
        return;
    }
    // Set before the request goes out, so code reached from the request already sees auto spin as
    // running.
    g->IsAutoSpinning = true;
    if (auto *info = Information::Instance()) info->SendAutoSpinRequest(true);
}

void SettingsUIManager::GetPotraitGameRulesPrefab() {
    auto *info = Information::Instance();
    std::int32_t id = info ? info->CurrentGameId : -1;
    // Looked up on each turn to portrait even when the rules page is closed; an id outside the
    // list gives null.
    gameRule = id >= 0 && static_cast<std::size_t>(id) < gameRules.size() ? gameRules[static_cast<std::size_t>(id)] : nullptr;
    if (prefabObj && selectedScreen == Screen::HELP) {
        // The reference is cleared along with the page, so a failed rebuild leaves prefabObj null
        // and not pointing at a destroyed object.
        engine::destroy(prefabObj.get());
        prefabObj = nullptr;
        InstantiateGameRulesPrefab();
    }
}

void SettingsUIManager::InstantiateGameRulesPrefab() {
    if (!gameRule) {
        Debug::LogErrorOnProd("Slots: no rules page to rebuild");
        return;
    }
    // The rebuilt page appears at once at x 0, without a slide.
    engine::GameObject *page = placeUnderCanvas(*gameRule);
    if (!page) return;
    applyRules(page);
    // Makes the new page the current screen, so the next transition slides it out like any other.
    prefabObj = page;
}

// ---- The tab bar ------------------------------------------------------------------------------------

void SettingsUIHandler::start() { settingsManagerRef = SettingsUIManager::Instance(); }

// Shared path of the five tabs that open a screen. The click plays even for a tap that is then
// refused because of a running slide or because the screen is already selected; the host hears
// only of accepted taps.
void SettingsUIHandler::open(Screen screen, const char *state) {
    click();
    auto *m = settingsManagerRef.get();
    if (!m || m->isTweening || m->selectedScreen == screen) return;
    // Must precede GoToScreen, whose routine chooses the prefab from selectedScreen.
    m->selectedScreen = screen;
    m->GoToScreen();
    if (!Information::GameLeft())
        if (auto *gm = GameManager::instance()) gm->SendGameState(state);
}

void SettingsUIHandler::PayTableAction() { open(Screen::PAYTABLE, "PayoutsPage"); }
void SettingsUIHandler::BetSettingsAction() { open(Screen::BET_SETTINGS, "BetSettingsPage"); }
void SettingsUIHandler::AutoSpinAction() { open(Screen::AUTO_SPIN, "AutoSpinPage"); }
void SettingsUIHandler::SettingsAction() { open(Screen::SETTINGS, "SettingsPage"); }
void SettingsUIHandler::HelpAction() { open(Screen::HELP, "HelpPage"); }

// Separate from open() because it highlights its own button and reports no page to the host.
void SettingsUIHandler::BackButtonAction() {
    click();
    auto *m = settingsManagerRef.get();
    if (!m || m->isTweening) return;
    // This is the button on the screen about to leave, so the highlight is seen while it slides
    // out.
    highlight(backButton, m->Back_select);
    m->selectedScreen = Screen::BACK;
    m->GoToScreen();
}

// Leaves selectedScreen alone: the current screen stays up while the host is asked for the deposit
// address.
void SettingsUIHandler::DepositAction() {
    click();
    auto *m = settingsManagerRef.get();
    if (!m || m->isTweening || m->selectedScreen == Screen::DEPOSIT) return;
    if (!Information::GameLeft())
        if (auto *gm = GameManager::instance()) gm->SendRequestForDepositeUrl();
}

// Both answers close the pop-up; only a yes, while the game has not been left, asks the host for
// the deposit address.
void DepositUIHandler::OnDepositPopUpBtnClick(bool doDeposit) {
    click();
    if (doDeposit && !Information::GameLeft())
        if (auto *gm = GameManager::instance()) gm->SendRequestForDepositeUrl();
    // Hidden, not destroyed, so the same object can be shown the next time the balance falls
    // short.
    if (auto *m = SettingsUIManager::Instance())
        if (auto *popUp = m->depositPopUp.get()) popUp->setActive(false);
}

} // namespace Casino::Slots

using Casino::Slots::DepositUIHandler;
using Casino::Slots::SettingsUIHandler;
using Casino::Slots::SettingsUIManager;
// The order of gameRules matters, as its positions are game ids. The current screen, the pop-up
// and the slide flag are run-time state and have no entries.
ENGINE_REGISTER_COMPONENT(SettingsUIManager, "Casino.Slots.SettingsUIManager") {
    t.field("canvasRect", &SettingsUIManager::canvasRect);
    t.field("payTablePrefab", &SettingsUIManager::payTablePrefab);
    t.field("betSettingsPrefab", &SettingsUIManager::betSettingsPrefab);
    t.field("autoSpinPrefab", &SettingsUIManager::autoSpinPrefab);
    t.field("settingsPrefab", &SettingsUIManager::settingsPrefab);
    t.field("DepositPopUpPrefab", &SettingsUIManager::DepositPopUpPrefab);
    t.field("gameRules", &SettingsUIManager::gameRules);
    t.field("autospin_select", &SettingsUIManager::autospin_select);
    t.field("betmax_select", &SettingsUIManager::betmax_select);
    t.field("paytable_select", &SettingsUIManager::paytable_select);
    t.field("settings_select", &SettingsUIManager::settings_select);
    t.field("Back_select", &SettingsUIManager::Back_select);
    t.field("btn_select", &SettingsUIManager::btn_select);
    t.field("info_select", &SettingsUIManager::info_select);
    t.field("tweenTime", &SettingsUIManager::tweenTime);
    t.field("fDefaulthWidthOrHeight", &SettingsUIManager::fDefaulthWidthOrHeight);
    t.field("fModifiedWidthOrHeight", &SettingsUIManager::fModifiedWidthOrHeight);
}
// settingsManagerRef is not listed because start() looks the manager up, which lets each new
// screen's tab bar find it by itself.
ENGINE_REGISTER_COMPONENT(SettingsUIHandler, "Casino.Slots.SettingsUIHandler") {
    t.field("paytableButton", &SettingsUIHandler::paytableButton);
    t.field("backButton", &SettingsUIHandler::backButton);
    t.field("betSettingsButton", &SettingsUIHandler::betSettingsButton);
    t.field("autospinButton", &SettingsUIHandler::autospinButton);
    t.field("settingsButton", &SettingsUIHandler::settingsButton);
    t.field("helpButton", &SettingsUIHandler::helpButton);
    t.field("depositButton", &SettingsUIHandler::depositButton);
    t.method("PayTableAction", &SettingsUIHandler::PayTableAction);
    t.method("BetSettingsAction", &SettingsUIHandler::BetSettingsAction);
    t.method("AutoSpinAction", &SettingsUIHandler::AutoSpinAction);
    t.method("SettingsAction", &SettingsUIHandler::SettingsAction);
    t.method("HelpAction", &SettingsUIHandler::HelpAction);
    t.method("BackButtonAction", &SettingsUIHandler::BackButtonAction);
    t.method("DepositAction", &SettingsUIHandler::DepositAction);
}
ENGINE_REGISTER_COMPONENT(DepositUIHandler, "Casino.Slots.DepositUIHandler") {
    t.method("OnDepositPopUpBtnClick", &DepositUIHandler::OnDepositPopUpBtnClick);
}
