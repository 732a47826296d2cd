/*
 * Drives the slot game's heads-up display and its bottom panel for bet and auto-spin choice.
 * SlotHUDController writes wallet, bet, win, clock, sound and jackpot texts, and opens the menu
 * screens. SlotHUDBetUI builds one pill per bet step and auto-spin count, keeps the selected
 * indexes, and writes the confirmed choice into SlotGlobals, from which the total bet is
 * recomputed for display. Both read the server's lists through Information and reach each other
 * through SlotGameUI or direct references. Scene references may be unset, so access goes through
 * helpers or null checks that skip the missing part.
 */
#include "slots/SlotHUDController.h"

#include <algorithm>
#include <limits>

#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/ButtonActions.h"
#include "slots/HUDWidgets.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SettingsUIManager.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameStates.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {

void write(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->setText(s);
}

void interactable(const engine::Ref<engine::ui::Button> &b, bool on) {
    if (auto *button = b.get()) button->interactable = on;
}

// No state is reported once the game has been left, even if a button or timer still fires.
void sendState(SlotGameStates state) {
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->SendGameState(SlotGameStatesName(state));
}

void click() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
}

void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}

// The index of a value in a list, or -1.
template <class T, class V>
std::int32_t indexOf(const std::vector<T> &list, V value) {
    // The -1 for a missing value is a valid argument to at(), which answers it with null, so
    // callers can chain the two without a check between them.
    auto at = std::find(list.begin(), list.end(), value);
    return at == list.end() ? -1 : static_cast<std::int32_t>(at - list.begin());
}

template <class P>
P *at(const std::vector<engine::Ref<P>> &list, std::int32_t index) {
    // The sign is tested first because casting a negative index to an unsigned type would turn it
    // into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Free spins add up their wins in the shared total; the base game shows each win on its own.
bool inFreeSpins(const SlotGlobals &g) { return g.IsDoingFreeSpin; }

// Server amounts: a sum past the range holds at its end instead of wrapping.
std::int64_t addSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // An addition can overflow only when both operands have the same sign, so the sign of b alone
    // tells which end of the range was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

// The text is written even when it stays hidden, so no old amount appears if something else
// enables it later.
void SlotHUDController::showWin(std::int64_t amount, bool visible) {
    auto *text = winAmount.get();
    if (!text) return;
    text->setText(MathExtensions::ToCurrency(amount));
    text->setEnabled(visible);
}

// In bonus rounds the wallet shows a fixed caption in place of the amount. The win-spin flag is
// tested first and so takes precedence when both flags are set.
void SlotHUDController::SetWalletBalanceData(std::int64_t amount) {
    auto *g = SlotGlobals::Instance();
    if (g && g->IsDoingBonusWinSpin) write(walletAmountText, bfsWinSpins);
    else if (g && g->IsDoingBonusFreeSpin) write(walletAmountText, bfsFreeSpins);
    else write(walletAmountText, MathExtensions::ToCurrency(amount));
}

void SlotHUDController::SetBetAmountData(std::int64_t amount) { write(betAmount, MathExtensions::ToCurrency(amount)); }

// In free spins this adds to the shared total as well as drawing it: wins of 300 and 200 show 500.
// It must therefore be called once per win; ForceUpdateWinAmount redraws without adding. A result
// of 0 or less hides the text.
void SlotHUDController::SetWinAmountData(std::int64_t amount) {
    auto *g = SlotGlobals::Instance();
    if (g && inFreeSpins(*g)) {
        g->TotalFreeSpinWinAmount = addSaturating(g->TotalFreeSpinWinAmount, amount);
        showWin(g->TotalFreeSpinWinAmount, g->TotalFreeSpinWinAmount > 0);
    } else {
        showWin(amount, amount > 0);
    }
}

// Ignores its argument and shows the accumulated total, even when that is 0. Outside free spins it
// does nothing.
void SlotHUDController::ForceUpdateWinAmount(std::int64_t) {
    auto *g = SlotGlobals::Instance();
    if (g && inFreeSpins(*g)) showWin(g->TotalFreeSpinWinAmount, true);
}

// Adds the win carried over from an unfinished round to the free spin total without looking at the
// free spin flag, so the total is right even if that flag is set later.
void SlotHUDController::UnfinisedUpdateWinAmount(std::int64_t unFinisedWinAmount) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    g->TotalFreeSpinWinAmount = addSaturating(g->TotalFreeSpinWinAmount, unFinisedWinAmount);
    showWin(g->TotalFreeSpinWinAmount, true);
}

// Zero clears the text instead of showing "0". Only the new bet panel has this counter.
void SlotHUDController::SetFreeSpinsText(std::int32_t spins) {
    if (!IsNewBetUIPanel) return;
    if (auto *panel = SlotBetUIPanel.get()) write(panel->freeSpinsText, spins == 0 ? "" : std::to_string(spins));
}

// The single bet button is switched in both layouts; the buttons of the bottom panel follow only
// when that layout is in use.
void SlotHUDController::OnButtonInteraction(bool brequire) {
    interactable(betButton, brequire);
    if (!IsNewBetUIPanel) return;
    if (auto *panel = SlotBetUIPanel.get()) panel->Buttoninteraction(brequire);
}

// ---- Start, clock, sound, quick spin, home, menu -------------------------------------------------

void SlotHUDController::start() {
    // Drawn once at once, because the repeating call first fires after a second.
    UpdateTime();
    invokeRepeating("UpdateTime", 1.f, 1.f, [this] { UpdateTime(); });
    SetSoundOnOffUI();
    // True means the mode is only being displayed at start, so no message pops up; the state is
    // reported all the same.
    SetQuickSpinOnOffUI(true);
    IsJackpotsSequenceChanger = false;
    jackpotSwitchIndex = 0;
}

void SlotHUDController::UpdateTime() {
    auto now = engine::WallClock::get().now();
    // Only the minutes are padded, so five past nine reads 9:05.
    std::string minutes = (now.minute < 10 ? "0" : "") + std::to_string(now.minute);
    write(timeText, std::to_string(now.hour) + ":" + minutes);
}

void SlotHUDController::UpdateVolumeControl() {
    click();
    auto *g = SlotGlobals::Instance();
    // The new value is stored first because SetSoundOnOffUI reads the setting back to choose both
    // the icon and the volume.
    if (g) g->setIsVolumeEnabled(!g->IsVolumeEnabled());
    SetSoundOnOffUI();
    sendState(SlotGameStates::Sound);
}

void SlotHUDController::SetSoundOnOffUI() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    bool on = g->IsVolumeEnabled();
    std::size_t sprite = on ? SlotConstants::SOUND_ON : SlotConstants::SOUND_OFF;
    if (auto *image = volumeSymbol.get(); image && sprite < SoundSprite.size()) image->sprite = SoundSprite[sprite];
    // Muting sends level 0 to the sound manager but leaves the saved level alone, so switching the
    // sound on again restores the player's volume.
    float level = on ? g->VolumeLevel() : 0.f;
    SoundManager::SetMusicVolume(level);
    SoundManager::SetSoundVolume(level);
}

// Shows the stored mode and does not flip it, so a caller that changes the mode has to store it
// before calling.
void SlotHUDController::SetQuickSpinOnOffUI(bool bFromStart) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    bool on = g->IsQuickSpinEnabled();
    // When the mode is off the icon is dimmed to an alpha of 100/255, about 0.39, and not hidden.
    if (auto *image = turboSpeedImage.get()) image->color = engine::Color(1, 1, 1, on ? 1.f : 100.f / 255.f);
    if (!bFromStart)
        if (auto *ui = SlotGameUI::Instance()) ui->ChangeDisplayMessage(on ? "Quick spin mode ON" : "Quick spin mode OFF");
    g->setIsQuickSpinEnabled(on);
    sendState(SlotGameStates::QuickSpin);
}

void SlotHUDController::HomeButtonAction() {
    click();
    if (auto *info = Information::Instance()) info->SendUnloadGameRequest();
}

void SlotHUDController::LoadMenu(const std::string &callFrom) {
    auto *menu = SettingsUIManager::Instance();
    // A press during the menu's animation is dropped before it can click, touch the gamble or
    // change the selected screen.
    if (menu && menu->isTweening) return;
    click();
    auto *ui = SlotGameUI::Instance();
    if (ui) {
        // Opening a menu counts as a gamble choice, so the five-second timer of an open offer does
        // not collect behind the menu. The false argument makes the following call return without
        // clearing the pay lines.
        ui->IsCardGambleClicked = true;
        ui->OnCardGambleClicked(false);
    }
    if (!menu) return;
    using Screen = SettingsUIManager::SETTINGS_SCREEN;
    if (callFrom == MenuButton) {
        auto *g = SlotGlobals::Instance();
        // During a bonus free spin the menu button leads to the help page instead of the settings,
        // and the reported state follows the same choice.
        bool bonus = g && g->IsDoingBonusFreeSpin;
        menu->selectedScreen = bonus ? Screen::HELP : Screen::SETTINGS;
        sendState(bonus ? SlotGameStates::HelpPage : SlotGameStates::MenuPage);
        menu->GoToScreen();
    } else if (callFrom == BetLimitButton) {
        menu->selectedScreen = Screen::BET_SETTINGS;
        menu->GoToScreen();
    } else if (callFrom == AutoSpinButton) {
        menu->selectedScreen = Screen::AUTO_SPIN;
        menu->GoToScreen();
        sendState(SlotGameStates::AutoSpinPage);
    }
}

// ---- Jackpot ticker ----------------------------------------------------------------------------------

void SlotHUDController::EnableJackpot() {
    // The background and logo are shown on the first call only; later calls just move on to the
    // next pool.
    if (!IsJackpotsSequenceChanger) {
        setActive(jackpotPrizeBg, true);
        setActive(jackpotLogo, true);
        IsJackpotsSequenceChanger = true;
    }
    ChangeJackpotsInfoText();
}

void SlotHUDController::ChangeJackpotsInfoText() {
    auto *info = Information::Instance();
    if (!info) return;
    const auto &pools = info->JackpotInfo().jpPoolInfos;
    // No pool to show: the ticker stays as it is.
    if (pools.empty()) return;
    // Wraps after the last pool: with three pools the index runs 0, 1, 2, and the 3 left by the
    // last step becomes 0 here. The same test covers a list that has become shorter since the
    // previous call.
    if (jackpotSwitchIndex < 0 || static_cast<std::size_t>(jackpotSwitchIndex) >= pools.size()) jackpotSwitchIndex = 0;
    UpdateJackpotsInfoText(pools[static_cast<std::size_t>(jackpotSwitchIndex)]);
    ++jackpotSwitchIndex;
}

// The position in this list is the index into JackpotInfoSprites, so both orders must match. An
// unknown name takes index 0 and shares the first jackpot's picture.
std::size_t SlotHUDController::GetJackpotSprite(const std::string &jackpotName) {
    static constexpr const char *names[] = {SlotConstants::COLOSSAL, SlotConstants::MEGA, SlotConstants::SUPER,
                                            SlotConstants::QUICK, SlotConstants::BLITZ};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (jackpotName == names[i]) return i;
    return 0;
}

void SlotHUDController::UpdateJackpotsInfoText(const JpPoolInfo &jpInfo) {
    std::size_t sprite = GetJackpotSprite(jpInfo.jackpotName);
    Money amount = jpInfo.poolAmount;
    // The callback runs after the fade-out, when the display may be gone, so it holds a checked
    // reference instead of this. Sprite index and amount are copied because jpInfo refers to a
    // pool list that could have changed by then.
    engine::Ref<SlotHUDController> self(this);
    auto show = [self, sprite, amount] {
        auto *hud = self.get();
        if (!hud) return;
        auto *ui = SlotGameUI::Instance();
        if (auto *image = hud->jackpotImage.get(); image && ui && sprite < ui->JackpotInfoSprites.size())
            image->sprite = ui->JackpotInfoSprites[sprite];
        write(hud->jackpotAmountText, MathExtensions::ToCurrency(amount));
        if (auto *group = hud->jackpotCanvasGroup.get()) engine::tween::fade(*group, 1.f, 0.5f);
    };
    auto *group = jackpotCanvasGroup.get();
    // Without a canvas group there is nothing to fade, so the new values are written immediately.
    if (!group) {
        show();
        return;
    }
    // The picture and amount change only at full transparency; show then fades the group back in,
    // one second in total.
    engine::tween::fade(*group, 0.f, 0.5f)->onComplete(show);
}

// ---- Bottom panel ------------------------------------------------------------------------------------

void SlotHUDBetUI::start() {
    SetGameUiReferences();
    // The pills are built once, after a short delay, from the bet steps and choices present at
    // that moment.
    invoke("SetBetandAutoSpinsData", 0.2f, [this] { SetBetandAutoSpinsData(); });
}

void SlotHUDBetUI::SetGameUiReferences() {
    auto *ui = SlotGameUI::Instance();
    if (!ui) return;
    // Only what this layout has replaces the screen's own.
    if (spinButton) ui->spinButton = spinButton;
    // From here on the screen's own methods act on this layout's controls, so a reference left
    // unset keeps the screen's original one.
    if (volumeButton) ui->volumeButton = volumeButton;
    if (spinButtonObj) ui->SpinButton = spinButtonObj;
    if (autoSpinStopObj) ui->AutoSpinStopButton = autoSpinStopObj;
    if (winningWaysText) ui->WinningWaysText = winningWaysText;
}

// Creates one pill and, where needed, the row that holds it. It returns null if a template, the
// content, the row or the pill component is missing, and the caller then stores nothing. Indexes
// must come in ascending order, since only the latest row is remembered.
PillButton *SlotHUDBetUI::addPill(engine::GameObject *content, std::size_t index, bool isBet, const std::string &label) {
    if (!content || !pill_Prefab || !row_Prefab) return nullptr;
    // At least one per row, because a configured 0 would make the remainder below divide by zero.
    std::size_t perRow = static_cast<std::size_t>(std::max<std::int32_t>(1, noOfElementsPerRow));
    // With four per row, pills 0 to 3 go into Row0 and pill 4 opens Row1. If creating a row
    // failed, the next pill tries again.
    if (index % perRow == 0 || !row) {
        row = engine::instantiate(*row_Prefab, content);
        if (row) row->setName("Row" + std::to_string(index / perRow));
    }
    if (!row) return nullptr;
    engine::GameObject *o = engine::instantiate(*pill_Prefab, row.get());
    if (!o) return nullptr;
    o->setName("Pill" + std::to_string(index));
    auto *pill = o->getComponent<PillButton>();
    if (!pill) return nullptr;
    // The id is the index in the server's list, the same numbering that selectedBetId and
    // selectedSpinId use.
    pill->id = static_cast<std::int32_t>(index);
    pill->isBetButton = isBet;
    pill->slotBetUIPanel = this;
    pill->SetText(label);
    // Starts every pill in the deselected look; the caller highlights the current one after the
    // whole list exists.
    pill->OnButtonDeselect();
    return pill;
}

void SlotHUDBetUI::SetBetandAutoSpinsData() {
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!info || !g) return;
    const auto &steps = info->GameInfo().args.positionalParamters;
    row = nullptr;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (auto *p = addPill(betSelectionContent.get(), i, true, MathExtensions::ToCurrency(steps[i])))
            BetAmountButtons.emplace_back(p);
    // An empty list that outlives the statement, so the reference below has something to bind to
    // when no auto-spin parameters have arrived.
    static const std::vector<std::int32_t> none;
    const auto &choices = info->SlotGameDataParams ? info->SlotGameDataParams->autoSpinParamters : none;
    row = nullptr;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (auto *p = addPill(autoSpinContent.get(), i, false, std::to_string(choices[i])))
            SpinValueButtons.emplace_back(p);
    // The selection starts from the values already in force. A bet or count that is not in its
    // list gives -1, and no pill is highlighted.
    selectedBetId = indexOf(steps, g->betPerLineAmount);
    selectedSpinId = indexOf(choices, g->maxAutoSpinCount);
    if (auto *p = at(BetAmountButtons, selectedBetId)) p->OnButtonSelect();
    if (auto *p = at(SpinValueButtons, selectedSpinId)) p->OnButtonSelect();
}

// Confirms the highlighted bet: the step is stored first, so the total bet written to the display
// already reflects it. With no valid selection the bet stays as it was, and the popup closes
// either way.
void SlotHUDBetUI::SelectBetAmountButton() {
    click();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (info && g) {
        const auto &steps = info->GameInfo().args.positionalParamters;
        if (selectedBetId >= 0 && static_cast<std::size_t>(selectedBetId) < steps.size())
            g->betPerLineAmount = steps[static_cast<std::size_t>(selectedBetId)];
        if (auto *ui = SlotGameUI::Instance())
            if (auto *hud = ui->HudController.get()) write(hud->betAmount, MathExtensions::ToFloat(g->GetTotalBetAmount()));
    }
    setActive(betSelectionPoupup, false);
}

// Confirms the highlighted count and starts auto-spin. The popup closes first, so it goes away
// even when there is nothing to start.
void SlotHUDBetUI::SelectAutoSpinButton() {
    click();
    setActive(autoSpinPoupup, false);
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!info || !g || !info->SlotGameDataParams) return;
    const auto &choices = info->SlotGameDataParams->autoSpinParamters;
    // Without a chosen count there is nothing to start.
    if (selectedSpinId < 0 || static_cast<std::size_t>(selectedSpinId) >= choices.size()) return;
    g->maxAutoSpinCount = choices[static_cast<std::size_t>(selectedSpinId)];
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonInteraction(false, true, true);
    // Counter and flag are set before the request goes out, because the reply handler in
    // SlotGlobals only keeps a running auto-spin alive and compares the count with the limit.
    g->autoSpinCount = 0;
    g->IsAutoSpinning = true;
    info->SendAutoSpinRequest(true);
}

void SlotHUDBetUI::OnOpenBetPanel() {
    click();
    setActive(betSelectionPoupup, true);
    AnimatePopUp(betPoupup.get(), betPanelStartPos.get());
    // The old highlight is removed before the index is recomputed; afterwards its pill could no
    // longer be found.
    if (auto *p = at(BetAmountButtons, selectedBetId)) p->OnButtonDeselect();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    // Taken from the bet in force, which may have changed since the panel was last open. Without
    // the needed data it becomes -1 and nothing is highlighted.
    selectedBetId = info && g ? indexOf(info->GameInfo().args.positionalParamters, g->betPerLineAmount) : -1;
    if (auto *p = at(BetAmountButtons, selectedBetId)) p->OnButtonSelect();
}

void SlotHUDBetUI::OnOpenSpinPanel() {
    click();
    setActive(autoSpinPoupup, true);
    AnimatePopUp(spinPoupup.get(), spinPanelStartPos.get());
    if (auto *p = at(SpinValueButtons, selectedSpinId)) p->OnButtonDeselect();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    // The count in force decides the selection again, so a choice that was highlighted but not
    // confirmed does not survive.
    selectedSpinId = info && g && info->SlotGameDataParams
                         ? indexOf(info->SlotGameDataParams->autoSpinParamters, g->maxAutoSpinCount) : -1;
    if (auto *p = at(SpinValueButtons, selectedSpinId)) p->OnButtonSelect();
}

// Closing discards an unconfirmed choice: the highlight goes and the index returns to the bet in
// force. The matching pill is highlighted again by the next opening.
void SlotHUDBetUI::OnCloseBetPanel() {
    click();
    if (auto *p = at(BetAmountButtons, selectedBetId)) p->OnButtonDeselect();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    selectedBetId = info && g ? indexOf(info->GameInfo().args.positionalParamters, g->betPerLineAmount) : -1;
    setActive(betSelectionPoupup, false);
}

// Works like OnCloseBetPanel for the spin count; maxAutoSpinCount itself is not touched, since
// only SelectAutoSpinButton writes the choice.
void SlotHUDBetUI::OnCloseAutoSpinPanel() {
    click();
    if (auto *p = at(SpinValueButtons, selectedSpinId)) p->OnButtonDeselect();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    selectedSpinId = info && g && info->SlotGameDataParams
                         ? indexOf(info->SlotGameDataParams->autoSpinParamters, g->maxAutoSpinCount) : -1;
    setActive(autoSpinPoupup, false);
}

void SlotHUDBetUI::StartSpinButton() {
    if (auto *a = ButtonActions::Instance()) a->StartSpin();
}

void SlotHUDBetUI::AutoSpinStop() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnAutoSpinStopButtonClick();
}

// Grows the popup from the start object's place to the centre of its parent. Both close buttons
// are locked for that half second, so the popup cannot be closed while it is still moving.
void SlotHUDBetUI::AnimatePopUp(engine::GameObject *popUp, engine::GameObject *start) {
    if (!popUp) return;
    interactable(betPanelCloseButton, false);
    interactable(spinPanelCloseButton, false);
    // The start point is a world position, as the two objects may have different parents, whereas
    // the movement ends at local zero.
    if (start) popUp->transform().setPosition(start->transform().position());
    popUp->transform().setLocalScale({0, 0, 0});
    engine::Ref<SlotHUDBetUI> self(this);
    // The buttons are released when the move completes, provided the panel still exists.
    engine::tween::localMove(popUp->transform(), {0, 0, 0}, 0.5f)->onComplete([self] {
        if (auto *panel = self.get()) {
            interactable(panel->betPanelCloseButton, true);
            interactable(panel->spinPanelCloseButton, true);
        }
    });
    // Uses the same half second as the move, so the popup reaches full size as it arrives.
    engine::tween::scale(popUp->transform(), 1.f, 0.5f);
}

void SlotHUDBetUI::Buttoninteraction(bool on) {
    for (auto &b : allButtons) interactable(b, on);
}

// Moves the bet one step and applies it at once, without the confirmation the popup needs. It
// stops at both ends: with steps 10, 20 and 50, increasing from 20 gives 50, and increasing again
// stays at 50.
void SlotHUDBetUI::IncreaseOrDecreaseBet(const std::string &betType) {
    auto *ui = SlotGameUI::Instance();
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (ui) ui->OnButtonClick();
    if (!g || !info) return;
    const auto &steps = info->GameInfo().args.positionalParamters;
    std::int32_t found = indexOf(steps, g->betPerLineAmount);
    // A bet that is none of the steps has no position to move from.
    if (found >= 0) {
        auto index = static_cast<std::size_t>(found);
        if (betType == SlotConstants::INCREASE && index + 1 < steps.size()) ++index;
        else if (betType == SlotConstants::DECREASE && index > 0) --index;
        // The pill to clear is found from the bet in force, before the index and the bet are
        // changed.
        if (auto *p = at(BetAmountButtons, found)) p->OnButtonDeselect();
        selectedBetId = static_cast<std::int32_t>(index);
        if (auto *p = at(BetAmountButtons, selectedBetId)) p->OnButtonSelect();
        g->betPerLineAmount = steps[index];
    }
    // The total is rewritten even when the bet did not move, so the display agrees with
    // SlotGlobals after each press.
    if (auto *hud = ui ? ui->HudController.get() : nullptr)
        write(hud->betAmount, MathExtensions::ToFloat(g->GetTotalBetAmount()));
}

} // namespace Casino::Slots

using Casino::Slots::SlotHUDBetUI;
using Casino::Slots::SlotHUDController;
// Field and method names are registered as strings, so renaming a member here without changing the
// data that uses the name breaks the binding. LoadMenu takes a string argument that must equal one
// of the button names it compares.
ENGINE_REGISTER_COMPONENT(SlotHUDController, "Casino.Slots.SlotHUDController") {
    t.field("infoTextParent", &SlotHUDController::infoTextParent);
    t.field("walletAmountText", &SlotHUDController::walletAmountText);
    t.field("jackpotAmountText", &SlotHUDController::jackpotAmountText);
    t.field("timeText", &SlotHUDController::timeText);
    t.field("betAmount", &SlotHUDController::betAmount);
    t.field("winAmount", &SlotHUDController::winAmount);
    t.field("jackpotCanvasGroup", &SlotHUDController::jackpotCanvasGroup);
    t.field("jackpotPrizeBg", &SlotHUDController::jackpotPrizeBg);
    t.field("jackpotLogo", &SlotHUDController::jackpotLogo);
    t.field("betButton", &SlotHUDController::betButton);
    t.field("jackpotImage", &SlotHUDController::jackpotImage);
    t.field("volumeSymbol", &SlotHUDController::volumeSymbol);
    t.field("turboSpeedImage", &SlotHUDController::turboSpeedImage);
    t.field("SoundSprite", &SlotHUDController::SoundSprite);
    t.field("BackGround", &SlotHUDController::BackGround);
    t.field("BackGroundSprites", &SlotHUDController::BackGroundSprites);
    t.field("bfsWinSpins", &SlotHUDController::bfsWinSpins);
    t.field("bfsFreeSpins", &SlotHUDController::bfsFreeSpins);
    t.field("IsNewBetUIPanel", &SlotHUDController::IsNewBetUIPanel);
    t.field("SlotBetUIPanel", &SlotHUDController::SlotBetUIPanel);
    t.method("UpdateVolumeControl", &SlotHUDController::UpdateVolumeControl);
    t.method("HomeButtonAction", &SlotHUDController::HomeButtonAction);
    t.method("LoadMenu", &SlotHUDController::LoadMenu);
}
// The popups, templates and buttons that the panel checks for null are supplied through these
// names. The pill lists are not among them, because SetBetandAutoSpinsData fills them at run time.
ENGINE_REGISTER_COMPONENT(SlotHUDBetUI, "Casino.Slots.SlotHUDBetUI") {
    t.field("noOfElementsPerRow", &SlotHUDBetUI::noOfElementsPerRow);
    t.field("pill_Prefab", &SlotHUDBetUI::pill_Prefab);
    t.field("row_Prefab", &SlotHUDBetUI::row_Prefab);
    t.field("betSelectionPoupup", &SlotHUDBetUI::betSelectionPoupup);
    t.field("betPoupup", &SlotHUDBetUI::betPoupup);
    t.field("betSelectionContent", &SlotHUDBetUI::betSelectionContent);
    t.field("autoSpinPoupup", &SlotHUDBetUI::autoSpinPoupup);
    t.field("spinPoupup", &SlotHUDBetUI::spinPoupup);
    t.field("autoSpinContent", &SlotHUDBetUI::autoSpinContent);
    t.field("betPanelStartPos", &SlotHUDBetUI::betPanelStartPos);
    t.field("spinPanelStartPos", &SlotHUDBetUI::spinPanelStartPos);
    t.field("freeSpinsText", &SlotHUDBetUI::freeSpinsText);
    t.field("winningWaysText", &SlotHUDBetUI::winningWaysText);
    t.field("spinButton", &SlotHUDBetUI::spinButton);
    t.field("volumeButton", &SlotHUDBetUI::volumeButton);
    t.field("spinButtonObj", &SlotHUDBetUI::spinButtonObj);
    t.field("autoSpinStopObj", &SlotHUDBetUI::autoSpinStopObj);
    t.field("betPanelCloseButton", &SlotHUDBetUI::betPanelCloseButton);
    t.field("spinPanelCloseButton", &SlotHUDBetUI::spinPanelCloseButton);
    t.field("allButtons", &SlotHUDBetUI::allButtons);
    // A value set through this field lasts only until the pills are built, when the index is
    // recomputed from the bet in force.
    t.field("selectedBetId", &SlotHUDBetUI::selectedBetId);
    t.method("IncreaseOrDecreaseBet", &SlotHUDBetUI::IncreaseOrDecreaseBet);
    t.method("SelectBetAmountButton", &SlotHUDBetUI::SelectBetAmountButton);
    t.method("SelectAutoSpinButton", &SlotHUDBetUI::SelectAutoSpinButton);
    t.method("OnOpenBetPanel", &SlotHUDBetUI::OnOpenBetPanel);
    t.method("OnOpenSpinPanel", &SlotHUDBetUI::OnOpenSpinPanel);
    t.method("OnCloseBetPanel", &SlotHUDBetUI::OnCloseBetPanel);
    t.method("OnCloseAutoSpinPanel", &SlotHUDBetUI::OnCloseAutoSpinPanel);
    t.method("StartSpinButton", &SlotHUDBetUI::StartSpinButton);
    t.method("AutoSpinStop", &SlotHUDBetUI::AutoSpinStop);
}
