/*
 * Runs the auto-spin settings: a slider for the number of spins, optional loss and win limits
 * typed on a keypad, and a stop-on-feature toggle. start loads the choices and the last settings.
 * Opening the keypad picks one limit as the edited one; each key rebuilds the amount from the
 * typed digits and passes it to that limit, which is stored in SlotGlobals at once. OnOkayClick
 * checks the limits that are switched on, then writes all settings and raises the start flag. An
 * orientation change rearranges the keypad and closes it if a row was picked.
 */
#include "slots/AutoSpinUIHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screen/DeviceOrientation.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SettingsUIManager.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"

namespace Casino::Slots {

using Casino::Utilities::DeviceOrientation;
using Casino::Utilities::MathExtensions;

namespace {
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

void click() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
}
const std::vector<std::int32_t> &choices() {
    static const std::vector<std::int32_t> none;
    auto *info = Information::Instance();
    return info && info->SlotGameDataParams ? info->SlotGameDataParams->autoSpinParamters : none;
}
void show(engine::ui::Text *t, Money amount) {
    if (t) t->setText(MathExtensions::ToFloat(amount));
}
void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}
// The typed digits as minor units; at most nine digits, so they always fit.
Money digits(const std::string &s) {
    Money v = 0;
    for (char c : s)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    // Characters other than digits are skipped; "250" builds up as 2, 25, 250.
    return v;
}
} // namespace

// Subscribed from awake to onDestroy rather than with enabling, so orientation changes reach the
// screen while it is disabled too.
void AutoSpinUIHandler::awake() {
    portraitToken_ = DeviceOrientation::OnPortraitMode.subscribe([this] { SetUIForPotrait(); });
    landscapeToken_ = DeviceOrientation::OnLandscapeMode.subscribe([this] { SetUIForLandScape(); });
    subscribed_ = true;
}

void AutoSpinUIHandler::onDestroy() {
    if (!subscribed_) return;
    DeviceOrientation::OnPortraitMode.unsubscribe(portraitToken_);
    DeviceOrientation::OnLandscapeMode.unsubscribe(landscapeToken_);
    subscribed_ = false;
}

void AutoSpinUIHandler::start() {
    auto *orientation = DeviceOrientation::Instance();
    if (orientation && orientation->isLandscapeMode) SetUIForLandScape();
    else SetUIForPotrait();
    SetSliderDataonUI();
    SetLastSelectedDataOnUI();
    // Set last: until then OnAutoSpinSliderValueChanged ignores the slider, so setting its range
    // and position cannot overwrite the saved count.
    stopSliderMovmntTillStartComplete = 1;
}

void AutoSpinUIHandler::SetSliderDataonUI() {
    const auto &list = choices();
    auto *slider = spinsSlider.get();
    if (slider) {
        slider->setWholeNumbers(true);
        slider->setMinValue(0);
        // The slider holds an index into the choices, not a count: for 10, 25 and 50 it runs from
        // 0 to 2.
        slider->setMaxValue(list.empty() ? 0.f : static_cast<float>(list.size() - 1));
    }
    // No choices: the screen shows none.
    std::string first = list.empty() ? "" : std::to_string(list.front());
    if (auto *t = spinSliderValdisplyText.get()) t->setText(first);
    if (auto *t = spinSliderLeftTextRef.get()) t->setText(first);
    if (auto *t = spinSliderRightTextRef.get()) t->setText(list.empty() ? "" : std::to_string(list.back()));
}

void AutoSpinUIHandler::SetLastSelectedDataOnUI() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    const auto &list = choices();
    if (!list.empty()) {
        maxSpinCount = g->maxAutoSpinCount;
        if (auto *t = spinSliderValdisplyText.get()) t->setText(std::to_string(maxSpinCount));
        // Turns the saved count back into its index, so 50 among 10, 25 and 50 puts the slider at
        // 2. No notification is sent, since the count is already set.
        auto at = std::find(list.begin(), list.end(), maxSpinCount);
        if (auto *slider = spinsSlider.get())
            slider->setValueWithoutNotify(at == list.end() ? 0.f : static_cast<float>(at - list.begin()));
    }
    if (auto *t = featureTriggerToggle.get()) t->setIsOn(g->IsAutoSpinTillFeatureTrigger);
    isFeatureTriggerOn = g->IsAutoSpinTillFeatureTrigger;
    lossLimit = g->autoSpinLossLimit;
    winLimit = g->autoSpinWinTarget;
    show(lossLimitTextRef.get(), lossLimit);
    // A win target of -1 stands for none and is displayed as 0, while winLimit keeps the -1.
    show(WinLimitTextRef.get(), winLimit == -1 ? 0 : winLimit);
    if (lossLimit > 0)
        if (auto *t = lossLimitToggle.get()) t->setIsOn(true);
    if (winLimit > 0)
        if (auto *t = WinLimitToggle.get()) t->setIsOn(true);
}

void AutoSpinUIHandler::OnAutoSpinSliderValueChanged() {
    auto *slider = spinsSlider.get();
    const auto &list = choices();
    if (!stopSliderMovmntTillStartComplete || !slider) return;
    float v = std::trunc(slider->value());
    // Written as a negated test so that NaN is refused as well. An empty list refuses everything,
    // which keeps the index below in range.
    if (!(v >= 0) || v >= static_cast<float>(list.size())) return;
    maxSpinCount = list[static_cast<std::size_t>(v)];
    if (auto *t = spinSliderValdisplyText.get()) t->setText(std::to_string(maxSpinCount));
}

// ---- Toggles ----------------------------------------------------------------------------------------

void AutoSpinUIHandler::LossLimitToggleAction(engine::ui::Toggle *toggle) {
    click();
    // Switching off clears the limit to 0; switching on leaves the amount as it is until digits
    // are typed.
    if (toggle && !toggle->isOn()) OnSpinLossLimit(0);
}

void AutoSpinUIHandler::WinLimitToggleAction(engine::ui::Toggle *toggle) {
    click();
    if (!toggle || toggle->isOn()) return;
    OnSpinWinLimit(0);
    show(WinLimitRectangleText.get(), 0);
    // Drops the typed digits too, so the next key starts a new number instead of extending the old
    // one.
    enteredValue.clear();
    enteredLimitAmount = 0;
}

void AutoSpinUIHandler::FeatureTriggerToggleAction(engine::ui::Toggle *toggle) {
    click();
    // Held here until OnOkayClick copies it to SlotGlobals, unlike the limits, which are stored as
    // they change.
    if (toggle) isFeatureTriggerOn = toggle->isOn();
}

// ---- Limits -----------------------------------------------------------------------------------------

void AutoSpinUIHandler::OnSpinLossLimit(Money amount) {
    lossLimit = amount;
    if (auto *t = lossLimitTextRef.get()) {
        show(t, lossLimit);
        // Takes back the red that refuse leaves on a rejected amount.
        t->color = kBlack;
    }
    if (auto *g = SlotGlobals::Instance()) g->autoSpinLossLimit = lossLimit;
}

void AutoSpinUIHandler::OnSpinWinLimit(Money amount) {
    winLimit = amount;
    if (auto *t = WinLimitTextRef.get()) {
        show(t, winLimit);
        t->color = kBlack;
    }
    // No target is stored as -1, while the member stays 0; a loss limit of 0 is stored unchanged.
    if (auto *g = SlotGlobals::Instance()) g->autoSpinWinTarget = winLimit == 0 ? -1 : winLimit;
}

void AutoSpinUIHandler::UpdateLimitValue() {
    // openKeypad activates the loss dummy object only for the loss limit, so its state tells which
    // limit is being edited. Without it the amount goes to the win limit.
    if (auto *loss = spinLossDummyObject.get(); loss && loss->activeSelf()) OnSpinLossLimit(enteredLimitAmount);
    else OnSpinWinLimit(enteredLimitAmount);
}

// ---- Keypad -------------------------------------------------------------------------------------------

void AutoSpinUIHandler::OnLossLimitClick() { openKeypad(true); }
void AutoSpinUIHandler::OnWinLimitClick() { openKeypad(false); }

void AutoSpinUIHandler::openKeypad(bool loss) {
    // A second opening would replace the edited toggle, text and saved positions while the first
    // limit is still open.
    if (isKeypadEnabled) return;
    setActive(loss ? spinLossDummyObject : spinWinDummyObject, true);
    setActive(loss ? spinLossObject : spinWinObject, true);
    auto &mainToggle = loss ? lossLimitToggle : WinLimitToggle;
    clickedToggle = loss ? LossNotExceedsToggle : WinEqualsOrExceedsToggle;
    clickedObjectText = loss ? LossLimitRectangleText : WinLimitRectangleText;
    if (auto *t = clickedToggle.get()) {
        // Copies the main toggle's state silently, so that opening the keypad does not count as a
        // change by the player.
        t->setIsOnWithoutNotify(mainToggle && mainToggle->isOn());
        t->onValueChanged.removeAllListeners();
        t->onValueChanged.persistentCalls.clear();
        // The listener holds a reference it can test, because the toggle may outlive this
        // component.
        engine::Ref<AutoSpinUIHandler> self(this);
        t->onValueChanged.addListener([self, loss](bool on) {
            auto *h = self.get();
            if (!h) return;
            auto &main = loss ? h->lossLimitToggle : h->WinLimitToggle;
            if (auto *m = main.get()) m->setIsOn(on);
            if (loss) h->LossLimitToggleAction(h->clickedToggle.get());
            else h->WinLimitToggleAction(h->clickedToggle.get());
            if (!on) show(h->clickedObjectText.get(), 0);
        });
    }
    Money limit = loss ? lossLimit : winLimit;
    show(clickedObjectText.get(), limit > 0 ? limit : 0);
    // Typing continues from the current limit: with 250 stored, pressing 5 gives 2505. A limit of
    // 0 or -1 starts empty.
    enteredValue = limit > 0 ? std::to_string(limit) : std::string();
    enteredLimitAmount = limit > 0 ? limit : 0;
    OnSpinLimit(loss ? lossLimitTrans.get() : winLimitTrans.get());
}

void AutoSpinUIHandler::OnSpinLimit(engine::GameObject *row) {
    isKeypadEnabled = true;
    setActive(numPanel, true);
    // Saved so that OnNumOkayClick can slide the reference object back to the row's place. The row
    // itself is hidden until OkayCallBack.
    if (row) position = row->transform().position();
    auto *ref = referenceTrans.get();
    if (ref) ref->transform().setPosition(position);
    if (auto *c = contentRect.get()) contentPosOnClick = c->transform().anchoredPosition();
    setActive(settingsPanel, false);
    clickedObject = row;
    if (row) row->setActive(false);
    auto *orientation = DeviceOrientation::Instance();
    auto *screen = SlotGameUI::Instance() ? SlotGameUI::Instance()->mainCanvas.get() : nullptr;
    // The canvas shape decides when it is available; the orientation component is only the
    // fallback, and without either the layout is portrait.
    bool portrait = screen ? screen->transform().rect().height > screen->transform().rect().width
                           : !(orientation && orientation->isLandscapeMode);
    if (ref) ref->transform().setAnchors(portrait ? bottomAnchor : middleAnchor, portrait ? bottomAnchor : middleAnchor);
    if (auto *keys = numPanel.get()) engine::tween::anchorPosY(keys->transform(), portrait ? 658.f : 0.f, 0.5f);
    if (ref) engine::tween::anchorPosY(ref->transform(), portrait ? 1450.f : 235.f, 0.5f);
    if (auto *view = viewPortTrans.get()) engine::tween::anchorPosY(view->transform(), 2148.f, 0.5f);
}

void AutoSpinUIHandler::OnNumbersButtonAction(int digit) {
    // A key counts only while the keypad edits a limit.
    if (!clickedObjectText || digit < 0 || digit > 9) return;
    // Leading zeros are refused, so the typed text does not begin with 0.
    if (enteredValue.empty() && digit == 0) return;
    // The length is tested before the digit is added, so the text can reach maxTextLimit + 1
    // digits: with a limit of 8, the ninth is taken and the tenth refused.
    if (!enteredValue.empty() && static_cast<std::int32_t>(enteredValue.size()) > maxTextLimit) return;
    // Typing switches the limit on; the listener from openKeypad passes this to the main toggle.
    if (auto *t = clickedToggle.get(); t && !t->isOn()) t->setIsOn(true);
    enteredValue += static_cast<char>('0' + digit);
    enteredLimitAmount = digits(enteredValue);
    show(clickedObjectText.get(), enteredLimitAmount);
    UpdateLimitValue();
}

void AutoSpinUIHandler::OnCancelNumberButtonAction() {
    if (!clickedObjectText || enteredValue.empty()) return;
    enteredValue.pop_back();
    // Removing the last digit gives 0, since an empty text converts to 0. The toggle stays on, so
    // OnOkayClick would then refuse a win limit.
    enteredLimitAmount = digits(enteredValue);
    show(clickedObjectText.get(), enteredLimitAmount);
    UpdateLimitValue();
}

void AutoSpinUIHandler::OnClearButtonAction() {
    if (!clickedObjectText) return;
    enteredLimitAmount = 0;
    show(clickedObjectText.get(), 0);
    enteredValue.clear();
    UpdateLimitValue();
}

void AutoSpinUIHandler::OnNumOkayClick() {
    isKeypadEnabled = false;
    engine::Ref<AutoSpinUIHandler> self(this);
    engine::TweenPtr last;
    if (auto *keys = numPanel.get()) last = engine::tween::anchorPosY(keys->transform(), -1200.f, 0.5f);
    if (auto *view = viewPortTrans.get()) last = engine::tween::anchorPosY(view->transform(), 0.f, 0.5f);
    // Each slide lasts 0.5 seconds, so waiting for the last one created covers the others.
    if (auto *ref = referenceTrans.get()) last = engine::tween::move(ref->transform(), position, 0.5f);
    if (!last) {
        OkayCallBack();
        return;
    }
    last->onComplete([self] {
        if (auto *h = self.get()) h->OkayCallBack();
    });
}

void AutoSpinUIHandler::OkayCallBack() {
    setActive(numPanel, false);
    setActive(spinLossDummyObject, false);
    setActive(spinWinDummyObject, false);
    setActive(clickedObject, true);
    // A scroll position saved in the other orientation does not apply to the new layout, so the
    // content then returns to the origin. The flag is read here before being cleared below.
    if (auto *c = contentRect.get()) c->transform().setAnchoredPosition(isOrientationChanged ? engine::Vector2{} : contentPosOnClick);
    setActive(settingsPanel, true);
    // Must come before the reference is dropped, or the listener would stay on the toggle.
    if (auto *t = clickedToggle.get()) t->onValueChanged.removeAllListeners();
    clickedToggle = nullptr;
    // With no text selected, the digit, cancel and clear keys do nothing.
    clickedObjectText = nullptr;
    isOrientationChanged = false;
    enteredValue.clear();
    setActive(spinLossObject, false);
    setActive(spinWinObject, false);
}

// ---- Orientation ----------------------------------------------------------------------------------------

void AutoSpinUIHandler::SetUIForLandScape() { orient(true); }
void AutoSpinUIHandler::SetUIForPotrait() { orient(false); }

void AutoSpinUIHandler::orient(bool landscape) {
    engine::Vector2 anchor = landscape ? middleAnchor : bottomAnchor;
    if (auto *ref = referenceTrans.get()) ref->transform().setAnchors(anchor, anchor);
    if (auto *c = contentRect.get()) c->transform().setAnchoredPosition({0, 0});
    // Set before closing the keypad, because OkayCallBack may run within OnNumOkayClick and reads
    // it.
    isOrientationChanged = true;
    if (clickedObject) OnNumOkayClick();
    if (auto *grid = numLayout.get()) {
        grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = landscape ? 6 : 3;
        grid->cellSize = landscape ? engine::Vector2{180, 180} : engine::Vector2{250, 250};
        grid->spacing = landscape ? engine::Vector2{20, 20} : engine::Vector2{50, 50};
    }
    // Counting cells row by row, index 5 is the end of the first row of six and index 9 the start
    // of the fourth row of three.
    if (auto *close = numCloseButton.get()) close->gameObject()->setSiblingIndex(landscape ? 5 : 9);
    if (landscape)
        if (auto *keys = numPanel.get()) keys->transform().setAnchoredPosition({0, -1200});
}

// ---- OK -------------------------------------------------------------------------------------------------

bool AutoSpinUIHandler::CanStartAutoSpin(bool isLossLimit) const {
    if (!isLossLimit) return winLimit > 0;
    auto *g = SlotGlobals::Instance();
    // The loss limit must cover at least one total bet: for a bet of 100, 100 passes and 99 fails.
    // Without SlotGlobals it fails.
    return g && lossLimit >= g->GetTotalBetAmount();
}

void AutoSpinUIHandler::refuse(engine::GameObject *row, engine::ui::Text *amount) {
    if (amount) amount->color = kRed;
    if (!row || shaking_) return;
    shaking_ = true;
    engine::Ref<AutoSpinUIHandler> self(this);
    engine::Ref<engine::GameObject> target(row);
    auto &t = row->transform();
    // Starts from x 0, since each of the loops below replays from the starting x. The row's height
    // is kept.
    t.setAnchoredPosition({0, t.anchoredPosition().y});
    // Three 0.1 second moves to x 30, then one back to 0; shaking_ is released after that last
    // move, about 0.4 seconds in all.
    engine::tween::anchorPosX(t, 30.f, 0.1f)->setLoops(3, engine::LoopType::Restart).onComplete([self, target] {
        auto *o = target.get();
        if (!o) return;
        engine::tween::anchorPosX(o->transform(), 0.f, 0.1f)->onComplete([self] {
            if (auto *h = self.get()) h->shaking_ = false;
        });
    });
}

void AutoSpinUIHandler::OnOkayClick() {
    click();
    // Without a choice of counts there is nothing to start.
    if (choices().empty()) return;
    // Limits that are switched off are not checked. The loss limit goes first, so when both fail
    // only its row is shaken.
    if (lossLimitToggle && lossLimitToggle->isOn() && !CanStartAutoSpin(true)) {
        refuse(lossLimitTrans.get(), lossLimitTextRef.get());
        return;
    }
    if (WinLimitToggle && WinLimitToggle->isOn() && !CanStartAutoSpin(false)) {
        refuse(winLimitTrans.get(), WinLimitTextRef.get());
        return;
    }
    using Screen = SettingsUIManager::SETTINGS_SCREEN;
    // Reached only after both checks pass, so a refusal leaves the screen open for another try.
    if (auto *m = SettingsUIManager::Instance()) {
        m->selectedScreen = Screen::BACK;
        m->previousScreen = Screen::BACK;
        m->GoToScreen();
    }
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonInteraction(false, true, true);
    if (auto *g = SlotGlobals::Instance()) {
        g->autoSpinCount = 0;
        g->maxAutoSpinCount = maxSpinCount;
        g->autoSpinWinTarget = winLimit == 0 ? -1 : winLimit;
        g->autoSpinLossLimit = lossLimit;
        g->IsAutoSpinTillFeatureTrigger = isFeatureTriggerOn;
        // Raised last, once the values it goes with are in place.
        g->IsAutoSpinOnOkayClick = true;
    }
}

} // namespace Casino::Slots

using Casino::Slots::AutoSpinUIHandler;
// Names are plain strings, so the compiler does not notice when one no longer matches its member.
// Typed digits, limits and the other working state are not registered.
ENGINE_REGISTER_COMPONENT(AutoSpinUIHandler, "Casino.Slots.AutoSpinUIHandler") {
    t.field("spinsSlider", &AutoSpinUIHandler::spinsSlider);
    t.field("spinSliderValdisplyText", &AutoSpinUIHandler::spinSliderValdisplyText);
    t.field("spinSliderLeftTextRef", &AutoSpinUIHandler::spinSliderLeftTextRef);
    t.field("spinSliderRightTextRef", &AutoSpinUIHandler::spinSliderRightTextRef);
    t.field("lossLimitToggle", &AutoSpinUIHandler::lossLimitToggle);
    t.field("WinLimitToggle", &AutoSpinUIHandler::WinLimitToggle);
    t.field("featureTriggerToggle", &AutoSpinUIHandler::featureTriggerToggle);
    t.field("lossLimitTextRef", &AutoSpinUIHandler::lossLimitTextRef);
    t.field("WinLimitTextRef", &AutoSpinUIHandler::WinLimitTextRef);
    t.field("featureTriggerTextRef", &AutoSpinUIHandler::featureTriggerTextRef);
    t.field("lossLimitTrans", &AutoSpinUIHandler::lossLimitTrans);
    t.field("winLimitTrans", &AutoSpinUIHandler::winLimitTrans);
    t.field("settingsPanel", &AutoSpinUIHandler::settingsPanel);
    t.field("spinLossDummyObject", &AutoSpinUIHandler::spinLossDummyObject);
    t.field("spinWinDummyObject", &AutoSpinUIHandler::spinWinDummyObject);
    t.field("spinLossObject", &AutoSpinUIHandler::spinLossObject);
    t.field("spinWinObject", &AutoSpinUIHandler::spinWinObject);
    t.field("LossNotExceedsToggle", &AutoSpinUIHandler::LossNotExceedsToggle);
    t.field("WinEqualsOrExceedsToggle", &AutoSpinUIHandler::WinEqualsOrExceedsToggle);
    t.field("LossLimitRectangleText", &AutoSpinUIHandler::LossLimitRectangleText);
    t.field("WinLimitRectangleText", &AutoSpinUIHandler::WinLimitRectangleText);
    t.field("numPanel", &AutoSpinUIHandler::numPanel);
    t.field("numLayout", &AutoSpinUIHandler::numLayout);
    t.field("numCloseButton", &AutoSpinUIHandler::numCloseButton);
    t.field("referenceTrans", &AutoSpinUIHandler::referenceTrans);
    t.field("contentRect", &AutoSpinUIHandler::contentRect);
    t.field("viewPortTrans", &AutoSpinUIHandler::viewPortTrans);
    t.method("OnAutoSpinSliderValueChanged", &AutoSpinUIHandler::OnAutoSpinSliderValueChanged);
    t.method("OnLossToggleChanged", &AutoSpinUIHandler::OnLossToggleChanged);
    t.method("OnWinToggleChanged", &AutoSpinUIHandler::OnWinToggleChanged);
    t.method("OnFeatureToggleChanged", &AutoSpinUIHandler::OnFeatureToggleChanged);
    t.method("OnLossLimitClick", &AutoSpinUIHandler::OnLossLimitClick);
    t.method("OnWinLimitClick", &AutoSpinUIHandler::OnWinLimitClick);
    t.method("OnNumbersButtonAction", &AutoSpinUIHandler::OnNumbersButtonAction);
    t.method("OnCancelNumberButtonAction", &AutoSpinUIHandler::OnCancelNumberButtonAction);
    t.method("OnClearButtonAction", &AutoSpinUIHandler::OnClearButtonAction);
    t.method("OnNumOkayClick", &AutoSpinUIHandler::OnNumOkayClick);
    t.method("OnOkayClick", &AutoSpinUIHandler::OnOkayClick);
}
