/*
 * Shows and edits the slot menu's state. Each screen reads SlotGlobals and the loaded game data
 * when it starts or is enabled, and the settings and bet screens write the player's changes
 * straight back and pass some of them to the HUD, the sound manager or the host. Moving a slider
 * from code can run the same handlers as a drag, so those two screens hold back handlers with a
 * flag that start() raises last. The rules page is laid out by a routine spread over several
 * frames. The registrations at the end expose fields and handlers by string name.
 */
#include "slots/SettingsScreens.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "host/GameManager.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {
void click() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
}
// Nothing is reported once the game has been left, even if a GameManager still exists.
void sendState(const char *state) {
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->SendGameState(state);
}
// Null when either the UI or its HUD is absent, so callers test the result before using it.
SlotHUDController *hud() {
    auto *ui = SlotGameUI::Instance();
    return ui ? ui->HudController.get() : nullptr;
}
// An unset text reference is skipped, so a page works without some of its labels.
void write(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->setText(s);
}
// Uses the notifying setValue, so a change handler bound to the slider can run from here. That is
// why start() calls it while bInputEnabled is still false.
void setSwitch(const engine::Ref<engine::ui::Slider> &s, bool on) {
    if (auto *slider = s.get()) slider->setValue(on ? 1.f : 0.f);
}
} // namespace

// ---- Settings screen ------------------------------------------------------------------------------------

void SettingsPrefabHandler::start() {
    // Without SlotGlobals the method leaves before raising bInputEnabled, so the slider and toggle
    // handlers stay inert.
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    // A muted volume is drawn as 0 whatever level is stored. With a stored level of 0.7 the slider
    // goes to 0, and the closed flag keeps OnVolumeSliderChanged from saving that 0 over the 0.7.
    if (auto *v = volumeSlider.get()) v->setValue(g->IsVolumeEnabled() ? g->VolumeLevel() : 0.f);
    showVolumeIcon(g->IsVolumeEnabled());
    setSwitch(soundEffectsSlider, g->IsSoundEffectEnabled());
    setSwitch(ambientEffectsSlider, g->IsAmbientEffectEnabled());
    setSwitch(quickSpinSlider, g->IsQuickSpinEnabled());
    // Must stay last. The toggle handlers flip the stored value, so if the flag were up earlier,
    // drawing an enabled setting as 1 could switch it off.
    bInputEnabled = true;
}

void SettingsPrefabHandler::showVolumeIcon(bool on) {
    auto *h = hud();
    auto *image = volumeImage.get();
    // The constant is an index into the HUD's sprite list; if the list is too short or there is no
    // HUD, the icon keeps its present sprite.
    std::size_t sprite = on ? SlotConstants::SOUND_ON : SlotConstants::SOUND_OFF;
    if (h && image && sprite < h->SoundSprite.size()) image->sprite = h->SoundSprite[sprite];
}

void SettingsPrefabHandler::OnVolumeSliderChanged() {
    auto *g = SlotGlobals::Instance();
    auto *v = volumeSlider.get();
    if (!bInputEnabled || !g || !v) return;
    // Only an exact 0 counts as off; 0.01 is still on. The icon and the stored on/off state both
    // follow from this one test, and the HUD is refreshed after state and level are stored.
    bool on = v->value() != 0.f;
    g->setIsVolumeEnabled(on);
    showVolumeIcon(on);
    g->setVolumeLevel(v->value());
    if (auto *h = hud()) h->SetSoundOnOffUI();
}

// Saves the slider's level first, then lets the HUD update the volume control. The on/off state is
// read only after that call, so the icon and slider show whatever state it leaves. The slider ends
// at a full 1 or 0, not at the stored level.
void SettingsPrefabHandler::VolumeButtonAction() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    if (auto *v = volumeSlider.get()) g->setVolumeLevel(v->value());
    if (auto *h = hud()) h->UpdateVolumeControl();
    bool on = g->IsVolumeEnabled();
    showVolumeIcon(on);
    setSwitch(volumeSlider, on);
}

// Flips the stored setting instead of reading the slider, so the two agree only while each change
// of the switch leads to exactly one call. The same holds for the other toggle handlers below.
void SettingsPrefabHandler::SoundEffectsToggleAction() {
    auto *g = SlotGlobals::Instance();
    if (!bInputEnabled || !g) return;
    click();
    g->setIsSoundEffectEnabled(!g->IsSoundEffectEnabled());
    // Read again after the flip: enabled true becomes muted false.
    SoundManager::SetSoundMuted(!g->IsSoundEffectEnabled());
    sendState("SoundEffects");
}

// Works like SoundEffectsToggleAction, but acts on the music channel and reports its own state
// name.
void SettingsPrefabHandler::AmbientEffectsToggleAction() {
    auto *g = SlotGlobals::Instance();
    if (!bInputEnabled || !g) return;
    click();
    g->setIsAmbientEffectEnabled(!g->IsAmbientEffectEnabled());
    SoundManager::SetMusicMuted(!g->IsAmbientEffectEnabled(), true);
    sendState("AmbientSound");
}

void SettingsPrefabHandler::QuickSpinToggleAction() {
    auto *g = SlotGlobals::Instance();
    if (!bInputEnabled || !g) return;
    click();
    g->setIsQuickSpinEnabled(!g->IsQuickSpinEnabled());
    // The HUD has its own quick-spin display, which is refreshed once the new value is stored.
    // Unlike the two sound toggles, nothing is reported to the host.
    if (auto *h = hud()) h->SetQuickSpinOnOffUI(false);
}

void SettingsPrefabHandler::GambleFeatureToggleAction() {
    auto *g = SlotGlobals::Instance();
    if (!bInputEnabled || !g) return;
    click();
    g->IsGambleFeatureAvaliable = !g->IsGambleFeatureAvaliable;
}

// Copies the flag to the switch, the opposite direction to GambleFeatureToggleAction.
void SettingsPrefabHandler::SetGambleFeatureOnOffOnUI() {
    if (auto *g = SlotGlobals::Instance()) setSwitch(gambleEffectsSlider, g->IsGambleFeatureAvaliable);
}

void SettingsPrefabHandler::OnSliderHandleClickAction(engine::ui::Slider *slider) {
    if (!slider) return;
    // The cast drops the fraction before the flip: 0 gives 1, 1 gives 0, and a volume of 0.4
    // counts as 0 and so jumps to 1. Nothing is stored here; that is left to the slider's change
    // handler.
    slider->setValue(static_cast<float>((static_cast<int>(slider->value()) + 1) % 2));
}

void SettingsPrefabHandler::OnSliderHandleClick(const std::string &which) {
    // An unknown name yields null, which OnSliderHandleClickAction ignores.
    engine::ui::Slider *s = which == "volume"           ? volumeSlider.get()
                            : which == "soundEffects"   ? soundEffectsSlider.get()
                            : which == "ambientEffects" ? ambientEffectsSlider.get()
                            : which == "quickSpin"      ? quickSpinSlider.get()
                            : which == "gamble"         ? gambleEffectsSlider.get()
                                                        : nullptr;
    OnSliderHandleClickAction(s);
}

// ---- Bet screen ---------------------------------------------------------------------------------------------

void BetSettingsUIHandler::start() {
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    // Leaving here keeps the start flag at 0, so OnBetSliderValueChanged goes on ignoring the
    // slider.
    if (!info || !g) return;
    const auto &steps = info->GameInfo().args.positionalParamters;
    // The steps are copied, so later lookups by slider position use this list and not the game
    // data.
    if (!steps.empty()) betSliderDivisionList.assign(steps.begin(), steps.end());
    auto *slider = betLineSlider.get();
    if (!betSliderDivisionList.empty() && slider) {
        // The slider holds a position in the list, not a bet: five steps give the whole numbers 0
        // to 4. The list must not be empty here, as size() - 1 would wrap around to a huge value.
        slider->setWholeNumbers(true);
        slider->setMinValue(0);
        slider->setMaxValue(static_cast<float>(betSliderDivisionList.size() - 1));
        write(leftNumText, MathExtensions::ToFloat(betSliderDivisionList.front()));
        write(betSliderValdisplyText, MathExtensions::ToFloat(betSliderDivisionList.front()));
        write(rightNumText, MathExtensions::ToFloat(betSliderDivisionList.back()));
        write(betSliderValdisplyText, MathExtensions::ToFloat(g->betPerLineAmount));
        // Puts the handle on the step equal to the stored bet; with equal steps the last one wins.
        // A bet that matches no step leaves the handle where it was, though the text still shows
        // the bet. The start flag is still 0, so moving the handle does not apply the bet again.
        for (std::size_t i = 0; i < betSliderDivisionList.size(); ++i)
            if (betSliderDivisionList[i] == g->betPerLineAmount) slider->setValue(static_cast<float>(i));
        // Showing the stored bet is not a choice of the player's: no cue, no "MaxBet".
        if (auto *max = maxBetSlider.get())
            max->setValueWithoutNotify(betSliderDivisionList.back() == g->betPerLineAmount ? 1.f : 0.f);
        write(betAmountVal, MathExtensions::ToFloat(g->GetTotalBetAmount()));
    }
    // Raised only after the slider has its range and position; from here on a move of the handle
    // is taken as a new bet.
    stopSliderMovementTillStartComplete = 1;
    write(numofLinesCountVal, std::to_string(g->numberOfBetLine));
}

void BetSettingsUIHandler::OnBetSliderValueChanged() {
    auto *slider = betLineSlider.get();
    if (!stopSliderMovementTillStartComplete || !slider) return;
    float v = std::trunc(slider->value());
    // Written as a negated comparison so that NaN is refused along with negatives. Converting
    // either to an index would be undefined, and a position at or past the list's end would read
    // outside it. An empty list refuses every position.
    if (!(v >= 0) || v >= static_cast<float>(betSliderDivisionList.size())) return;
    auto index = static_cast<std::size_t>(v);
    // Of five steps only index 4 turns the switch on. This setValue notifies, so reaching the last
    // step by dragging can also run OnMaxBetSliderValueChanged and report "MaxBet".
    if (auto *max = maxBetSlider.get()) max->setValue(index + 1 == betSliderDivisionList.size() ? 1.f : 0.f);
    SetBetDataOnUI(betSliderDivisionList[index]);
}

// Not held back by the start flag, which is why start() sets this switch without notifying.
void BetSettingsUIHandler::OnMaxBetSliderValueChanged() {
    click();
    auto *max = maxBetSlider.get();
    // Turning the switch off ends here: the bet stays as it is, and only the click has been
    // played.
    if (!max || std::trunc(max->value()) == 0.f || betSliderDivisionList.empty()) return;
    if (auto *slider = betLineSlider.get()) slider->setValue(slider->maxValue());
    // Applied directly and not left to the slider's handler, so the top bet is stored even when
    // the bet slider is unset or already at its end.
    SetBetDataOnUI(betSliderDivisionList.back());
    sendState("MaxBet");
}

// The one place on this screen that stores a bet. The new bet per line is saved before
// GetTotalBetAmount() is asked, so a total worked out from it matches in both the text and the
// HUD.
void BetSettingsUIHandler::SetBetDataOnUI(std::int64_t betData) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    g->betPerLineAmount = betData;
    write(betSliderValdisplyText, MathExtensions::ToFloat(betData));
    write(betAmountVal, MathExtensions::ToFloat(g->GetTotalBetAmount()));
    if (auto *h = hud()) h->SetBetAmountData(g->GetTotalBetAmount());
}

// ---- Paytable -----------------------------------------------------------------------------------------------

void PayTableTextData::describe(engine::RecordBuilder<PayTableTextData> &b) {
    b.field("PayTableValueTxt", &PayTableTextData::PayTableValueTxt).field("BasePayValue", &PayTableTextData::BasePayValue);
}

// Refilled on every enable, so a bet changed while the page was hidden shows in the pays when it
// returns.
void DynamicPayTable::onEnable() { SetUpPayTable(); }

void DynamicPayTable::SetUpPayTable() {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (!g || !info) return;
    // In double and rounded to the nearest minor unit: 0.53 of 100 is 53, not 52.
    double total = static_cast<double>(g->GetTotalBetAmount());
    for (auto &row : payTableTextData) {
        double pay = std::round(row.BasePayValue * total);
        // Keeps the cast below defined: NaN, infinity and values near the 64-bit limit of about
        // 9.22e18 cannot be converted. Such a row is skipped and its text stays as it was.
        if (!std::isfinite(pay) || std::fabs(pay) > 9.0e18) continue;
        write(row.PayTableValueTxt, MathExtensions::ToCurrency(static_cast<std::int64_t>(pay)));
    }
    // The limits come from the loaded game data and do not move with the current bet, unlike the
    // rows above.
    const auto &args = info->GameInfo().args;
    write(minMaxRuleText, "The min bet is " + MathExtensions::ToCurrency(args.minBetAmount) + " and the max bet is " +
                              MathExtensions::ToCurrency(args.maxBetAmount) + ".");
}

// ---- Rules pages --------------------------------------------------------------------------------------------

void GameRulesHandler::start() {
    if (auto *p = panelTrans.get()) panelSizeDelta = p->transform().sizeDelta();
    // The layout routine begins a tenth of a second after start(), not within it.
    invoke("LayOut", 0.1f, [this] { startRoutine(layOut()); });
}

// Adds to the current height, so calls accumulate: a panel of 100 grown by cells of 40 and 60 ends
// at 200. A cell counted twice would leave blank space below the text.
void GameRulesHandler::growPanel(float height) {
    auto *p = panelTrans.get();
    if (!p) return;
    auto s = p->transform().sizeDelta();
    p->transform().setSizeDelta({s.x, s.y + height});
}

// Sizes the cells, grows the panel by their heights, then adds the gaps between them. With
// canUpdateWidth the cells are sized in two passes with a frame's end between them, and only the
// second grows the panel; without it, one pass does both.
engine::Routine GameRulesHandler::layOut() {
    auto *panel = panelTrans.get();
    if (!panel) co_return;
    // Takes over the content's width and keeps the panel's own height. It has to come before width
    // is read below, since the cell sizes derive from it.
    if (canUpdateWidth)
        if (auto *content = contentTrans.get())
            panel->transform().setSize({content->transform().rect().width, panel->transform().rect().height});
    float width = panel->transform().rect().width;
    auto sizeCells = [&](bool grow) {
        for (auto &ref : ruleCells) {
            auto *cell = ref.get();
            auto *text = cell ? cell->text.get() : nullptr;
            auto *textObj = cell ? cell->textTrans.get() : nullptr;
            auto *cellObj = cell ? cell->cellTrans.get() : nullptr;
            // An incomplete cell is left unsized and adds no height to the panel.
            if (!text || !textObj || !cellObj) continue;
            if (canUpdateWidth) {
                // The width is set first because the preferred height of wrapped text depends on
                // it; only then can the height be read and applied. With a width of 1000 the text
                // gets 800 and its cell the full 1000.
                textObj->transform().setSize({width - 200, textObj->transform().rect().height});
                float h = text->preferredSize().y;
                textObj->transform().setSize({width - 200, h});
                cellObj->transform().setSize({width, h});
            } else {
                // With fixed widths the text object already has its size, and the cell simply
                // takes it over.
                cellObj->transform().setSize(textObj->transform().size());
            }
            cell->sizeDelta = cellObj->transform().sizeDelta();
            if (grow) growPanel(cellObj->transform().rect().height);
        }
    };
    // The argument makes sure the panel grows in exactly one pass: here for fixed widths, after
    // the frame's end for adjusted ones.
    sizeCells(!canUpdateWidth);
    co_await engine::endOfFrame();
    if (canUpdateWidth) sizeCells(true);
    if (auto *layout = layoutGroup.get()) {
        // The group stays off across the frame wait below and comes back once the panel has its
        // final height.
        layout->setEnabled(false);
        // Counts one gap per entry plus the top padding: spacing 10, five cells and a padding of
        // 20 add 70.
        growPanel(layout->spacing * static_cast<float>(ruleCells.size()) + static_cast<float>(layout->padding.top));
    }
    co_await engine::nextFrame();
    if (auto *layout = layoutGroup.get()) layout->setEnabled(true);
    // Scrolling is enabled last, when the panel's height no longer changes.
    if (auto *scroll = scrollCanvas.get()) scroll->setEnabled(true);
}

void GameRulesUIHandler::SetJackpotGameRuleTo(bool bEnable) {
    // A failure to show the version is logged and goes no further, so the jackpot section below is
    // still switched on or off.
    try {
        auto *info = Information::Instance();
        if (!info) throw std::runtime_error("no slot game model");
        write(versionId, "Version " + info->GameInfo().args.gameRulesVersion);
    } catch (const std::exception &e) {
        Debug::LogErrorOnProd(std::string("Exception: ") + e.what());
    }
    if (auto *o = jackPotRule.get()) o->setActive(bEnable);
}

void GameRulesUIHandler::CloseAction() {
    click();
    engine::destroy(gameObject());
}

} // namespace Casino::Slots

using Casino::Slots::BetSettingsUIHandler;
using Casino::Slots::DynamicPayTable;
using Casino::Slots::GameRuleCell;
using Casino::Slots::GameRulesHandler;
using Casino::Slots::GameRulesUIHandler;
using Casino::Slots::SettingsPrefabHandler;
// The strings are the names by which fields and handlers are looked up, so a renamed member should
// keep its string.
ENGINE_REGISTER_COMPONENT(SettingsPrefabHandler, "Casino.Slots.SettingsPrefabHandler") {
    t.field("volumeSlider", &SettingsPrefabHandler::volumeSlider);
    t.field("soundEffectsSlider", &SettingsPrefabHandler::soundEffectsSlider);
    t.field("ambientEffectsSlider", &SettingsPrefabHandler::ambientEffectsSlider);
    t.field("quickSpinSlider", &SettingsPrefabHandler::quickSpinSlider);
    t.field("gambleEffectsSlider", &SettingsPrefabHandler::gambleEffectsSlider);
    t.field("volumeImage", &SettingsPrefabHandler::volumeImage);
    t.method("OnVolumeSliderChanged", &SettingsPrefabHandler::OnVolumeSliderChanged);
    t.method("VolumeButtonAction", &SettingsPrefabHandler::VolumeButtonAction);
    t.method("SoundEffectsToggleAction", &SettingsPrefabHandler::SoundEffectsToggleAction);
    t.method("AmbientEffectsToggleAction", &SettingsPrefabHandler::AmbientEffectsToggleAction);
    t.method("QuickSpinToggleAction", &SettingsPrefabHandler::QuickSpinToggleAction);
    t.method("GambleFeatureToggleAction", &SettingsPrefabHandler::GambleFeatureToggleAction);
    t.method("OnSliderHandleClick", &SettingsPrefabHandler::OnSliderHandleClick);
}
// The list of steps and the start flag are left out because start() fills them at run time.
ENGINE_REGISTER_COMPONENT(BetSettingsUIHandler, "Casino.Slots.BetSettingsUIHandler") {
    t.field("betSliderValdisplyText", &BetSettingsUIHandler::betSliderValdisplyText);
    t.field("numofLinesCountVal", &BetSettingsUIHandler::numofLinesCountVal);
    t.field("betAmountVal", &BetSettingsUIHandler::betAmountVal);
    t.field("leftNumText", &BetSettingsUIHandler::leftNumText);
    t.field("rightNumText", &BetSettingsUIHandler::rightNumText);
    t.field("numOfLinesText", &BetSettingsUIHandler::numOfLinesText);
    t.field("betPerLinesText", &BetSettingsUIHandler::betPerLinesText);
    t.field("maxBetText", &BetSettingsUIHandler::maxBetText);
    t.field("betAmountText", &BetSettingsUIHandler::betAmountText);
    t.field("betLineSlider", &BetSettingsUIHandler::betLineSlider);
    t.field("maxBetSlider", &BetSettingsUIHandler::maxBetSlider);
    t.method("OnBetSliderValueChanged", &BetSettingsUIHandler::OnBetSliderValueChanged);
    t.method("OnMaxBetSliderValueChanged", &BetSettingsUIHandler::OnMaxBetSliderValueChanged);
    t.method("OnSliderHandleClick", &BetSettingsUIHandler::OnSliderHandleClick);
}
ENGINE_REGISTER_COMPONENT(DynamicPayTable, "Casino.Slots.DynamicPayTable") {
    t.field("payTableTextData", &DynamicPayTable::payTableTextData);
    t.field("minMaxRuleText", &DynamicPayTable::minMaxRuleText);
}
// sizeDelta is not exposed: GameRulesHandler writes it during layout.
ENGINE_REGISTER_COMPONENT(GameRuleCell, "Casino.Slots.GameRuleCell") {
    t.field("textTrans", &GameRuleCell::textTrans);
    t.field("cellTrans", &GameRuleCell::cellTrans);
    t.field("text", &GameRuleCell::text);
}
ENGINE_REGISTER_COMPONENT(GameRulesHandler, "Casino.Slots.GameRulesHandler") {
    t.field("scrollCanvas", &GameRulesHandler::scrollCanvas);
    t.field("ruleCells", &GameRulesHandler::ruleCells);
    t.field("layoutGroup", &GameRulesHandler::layoutGroup);
    t.field("contentTrans", &GameRulesHandler::contentTrans);
    t.field("panelTrans", &GameRulesHandler::panelTrans);
    t.field("canUpdateWidth", &GameRulesHandler::canUpdateWidth);
}
// SetJackpotGameRuleTo needs no entry, as SettingsUIManager calls it directly after creating the
// page.
ENGINE_REGISTER_COMPONENT(GameRulesUIHandler, "Casino.Slots.GameRulesUIHandler") {
    t.field("jackPotRule", &GameRulesUIHandler::jackPotRule);
    t.field("versionId", &GameRulesUIHandler::versionId);
    t.method("CloseAction", &GameRulesUIHandler::CloseAction);
}
