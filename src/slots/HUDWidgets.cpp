/*
 * Runs three separate pieces of the slot HUD: pills that choose a bet or a spin count, a scale
 * effect on pressed buttons, and payline ends that follow the device's orientation. The pills
 * share their state through the bet panel, which stores the chosen ids. The scale effect is set up
 * by pointer events and carried out in update. The payline adjuster listens for orientation events
 * from awake until onDestroy.
 */
#include "slots/HUDWidgets.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"
#include "screen/DeviceOrientation.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotHUDController.h"

namespace Casino::Slots {

// ---- PillButton -----------------------------------------------------------------------------------

void PillButton::awake() {
    // If the UI or its HUD controller is not there yet, the panel ref stays empty and OnClick
    // changes no choice.
    if (auto *ui = SlotGameUI::Instance())
        if (auto *hud = ui->HudController.get()) slotBetUIPanel = hud->SlotBetUIPanel;
}

void PillButton::OnButtonSelect() {
    if (auto *o = selectImage.get()) o->setActive(true);
    if (auto *t = MyText.get()) t->color = SelectedTextColor;
}

void PillButton::OnButtonDeselect() {
    if (auto *o = selectImage.get()) o->setActive(false);
    if (auto *t = MyText.get()) t->color = DeselectedTextColor;
}

void PillButton::SetText(const std::string &label) {
    if (auto *t = MyText.get()) t->setText(label);
}

void PillButton::OnClick() {
    if (auto *ui = SlotGameUI::Instance()) ui->OnButtonClick();
    auto *panel = slotBetUIPanel.get();
    if (!panel) return;
    auto &list = isBetButton ? panel->BetAmountButtons : panel->SpinValueButtons;
    std::int32_t stored = isBetButton ? panel->SelectedBetId() : panel->SelectedAutoSpinId();
    // The stored id is also the index into the panel's list, so a pill's id must match its place
    // there. A negative or too large id means that there is no pill to unmark.
    if (stored >= 0 && static_cast<std::size_t>(stored) < list.size())
        if (auto *p = list[static_cast<std::size_t>(stored)].get()) p->OnButtonDeselect();
    // Stored after the old pill is unmarked, since the lookup above needs the previous id. A click
    // on the chosen pill unmarks it and then marks it again.
    if (isBetButton) panel->setSelectedBetId(id);
    else panel->setSelectedAutoSpinId(id);
    OnButtonSelect();
}

// ---- OnTapButtonAnimation -----------------------------------------------------------------------------

void OnTapButtonAnimation::start() {
    if (!scalingImage) scalingImage = gameObject();
    if (!scalingButton) scalingButton = getComponent<engine::ui::Button>();
    // The release goes back to this scale, so it has to be read before a press changes it.
    if (auto *o = scalingImage.get()) currentScale = o->transform().localScale();
}

// The timer need not start at zero: a press starts it at 0.2 of the 0.5 seconds, so its first step
// already covers at least 40 percent of the way.
void OnTapButtonAnimation::run(engine::Vector3 target, float timer, bool oneStep) {
    target_ = target;
    timer_ = timer;
    oneStep_ = oneStep;
    running_ = true;
}

void OnTapButtonAnimation::update() {
    if (!running_) return;
    auto *o = scalingImage.get();
    if (!o) {
        running_ = false;
        return;
    }
    timer_ += engine::Time::deltaTime();
    float k = std::clamp(timer_ / 0.5f, 0.f, 1.f);
    // Each step starts from the scale reached so far. From 1 towards 0.9, a k of 0.5 gives 0.95
    // and a following k of 0.6 gives 0.92; a k of 1 lands on the target.
    engine::Vector3 s = o->transform().localScale();
    o->transform().setLocalScale({s.x + (target_.x - s.x) * k, s.y + (target_.y - s.y) * k, s.z + (target_.z - s.z) * k});
    if (oneStep_ || timer_ >= 0.5f) running_ = false;
}

void OnTapButtonAnimation::onPointerDown(engine::ui::PointerEventData &) {
    if (!scalingImage) return;
    // A button that takes no input gives no feedback; an image without a button still does.
    if (auto *b = scalingButton.get(); b && !b->isInteractable()) return;
    isPressed = true;
    run(scaleValue, 0.2f, false);
}

void OnTapButtonAnimation::onPointerUp(engine::ui::PointerEventData &) {
    // The shrink is stopped before the scale is restored, or the next update would pull the image
    // down again.
    running_ = false;
    if (auto *o = scalingImage.get()) o->transform().setLocalScale(currentScale);
}

void OnTapButtonAnimation::onPointerExit(engine::ui::PointerEventData &) {
    // A pointer that merely passes over the button leaves the scale alone.
    if (!isPressed) return;
    isPressed = false;
    run(currentScale, 0.35f, true);
}

// ---- PaylinesEndPositionAdjuster ------------------------------------------------------------------------

void PaylinesEndPositionAdjuster::awake() {
    static constexpr float ys[] = {5, 188, -170, 320, -300};
    // Both layouts share their heights and differ in x. Just the left ends are listed, as apply
    // mirrors them to get the right ones.
    for (float y : ys) payLineEndPositionInPortrait.push_back({-635, y, -1});
    for (float y : ys) payLineEndPositionInLandscape.push_back({-717, y, -1});
    using Casino::Utilities::DeviceOrientation;
    portraitToken_ = DeviceOrientation::OnPortraitMode.subscribe([this] { OnPortraitMode(); });
    landscapeToken_ = DeviceOrientation::OnLandscapeMode.subscribe([this] { OnLandscapeMode(); });
    subscribed_ = true;
}

void PaylinesEndPositionAdjuster::onDestroy() {
    // Guards against giving back tokens that awake never received.
    if (!subscribed_) return;
    using Casino::Utilities::DeviceOrientation;
    DeviceOrientation::OnPortraitMode.unsubscribe(portraitToken_);
    DeviceOrientation::OnLandscapeMode.unsubscribe(landscapeToken_);
    subscribed_ = false;
}

void PaylinesEndPositionAdjuster::apply(const std::vector<engine::Vector3> &points, float width) {
    // Stops at the shorter list, so with five points a sixth renderer keeps its shape.
    for (std::size_t i = 0; i < lineRenderers.size() && i < points.size(); ++i) {
        auto *line = lineRenderers[i].get();
        if (!line) continue;
        // Lines 0 to 2 end at their second point, the longer ones at their fifth.
        int end = i < 3 ? 1 : 4;
        if (line->positionCount() <= end) line->setPositionCount(end + 1);
        const engine::Vector3 &p = points[i];
        line->setPosition(0, p);
        // The right end mirrors the left one about x = 0: {-635, 188, -1} gives {635, 188, -1}.
        line->setPosition(end, {-p.x, p.y, p.z});
        line->startWidth = line->endWidth = width;
    }
}

} // namespace Casino::Slots

using Casino::Slots::OnTapButtonAnimation;
using Casino::Slots::PaylinesEndPositionAdjuster;
using Casino::Slots::PillButton;
ENGINE_REGISTER_COMPONENT(PillButton, "Casino.Slots.PillButton") {
    t.field("selectImage", &PillButton::selectImage);
    t.field("MyText", &PillButton::MyText);
    t.field("SelectedTextColor", &PillButton::SelectedTextColor);
    t.field("DeselectedTextColor", &PillButton::DeselectedTextColor);
    t.method("OnClick", &PillButton::OnClick);
}
ENGINE_REGISTER_COMPONENT(OnTapButtonAnimation, "Casino.Slots.OnTapButtonAnimation") {
    t.field("scalingImage", &OnTapButtonAnimation::scalingImage);
    t.field("scalingButton", &OnTapButtonAnimation::scalingButton);
    t.field("scaleValue", &OnTapButtonAnimation::scaleValue);
}
ENGINE_REGISTER_COMPONENT(PaylinesEndPositionAdjuster, "Casino.Slots.PaylinesEndPositionAdjuster") {
    t.field("lineRenderers", &PaylinesEndPositionAdjuster::lineRenderers);
}
