/*
 * Switches a toggle on or off and keeps its group, graphic and listeners in step. Clicks and both
 * setters go through set, which may refuse a change for the group's sake. Joining a group or being
 * enabled while on also switches the group's others off.
 */
#include "engine/ui/Toggle.h"
#include "engine/Registry.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup *g = group_.get();
    // The last toggle on in a group that may not be empty stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool other = false;
        for (Toggle *t : g->activeToggles())
            if (t != this) other = true;
        if (!other) return;
    }
    isOn_ = on;
    // isOn_ must already be true here: the others are switched off through set, and their
    // last-one-on check has to find this toggle.
    if (on && g) g->notifyToggleOn(this);
    showGraphic();
    // Comes last, so listeners see the group already settled.
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::setGroup(ToggleGroup *g) {
    if (ToggleGroup *old = group_.get()) old->unregisterToggle(this);
    group_ = g;
    if (g) {
        g->registerToggle(this);
        if (isOn_) g->notifyToggleOn(this);
    }
}

void Toggle::showGraphic() {
    if (Graphic *gr = graphic.get()) gr->setCrossFadeAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::onPointerClick(PointerEventData &) {
    if (!isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::awake() { showGraphic(); }

void Toggle::onEnable() {
    if (ToggleGroup *g = group_.get()) {
        g->registerToggle(this);
        if (isOn_) g->notifyToggleOn(this);
    }
    showGraphic();
}

void Toggle::onDestroy() {
    if (ToggleGroup *g = group_.get()) g->unregisterToggle(this);
}

void Toggle::describe(TypeBuilder<Toggle> &t) {
    t.base<Selectable>();
    t.field("graphic", &Toggle::graphic);
    t.field("group", &Toggle::group_);
    // Writes isOn_ directly, past the group rule and the event; onEnable later informs the group
    // and updates the graphic.
    t.property<bool>("isOn", [](const Toggle &x) { return x.isOn_; }, [](Toggle &x, const bool &v) { x.isOn_ = v; });
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.method("SetIsOn", &Toggle::setIsOn);
}

ENGINE_REGISTER_DESCRIBED_COMPONENT(Toggle, "Toggle");

} // namespace engine::ui
