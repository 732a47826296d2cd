/*
 * Tracks toggles, each held once, and switches the others off when one comes on. Toggle registers
 * itself and calls notifyToggleOn, which calls back into Toggle::set.
 */
#include "engine/ui/ToggleGroup.h"
#include "engine/Registry.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::registerToggle(Toggle *t) {
    for (auto &r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle *t) {
    std::erase_if(toggles_, [t](const Ref<Toggle> &r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyToggleOn(Toggle *on) {
    // Works on a copy, as listeners run by set may add or remove toggles. They are notified even
    // if the new one came on silently.
    auto list = toggles_;
    for (auto &r : list)
        if (Toggle *t = r.get(); t && t != on && t->isOn()) t->set(false, true);
}

bool ToggleGroup::anyTogglesOn() const {
    for (auto &r : toggles_)
        if (r && r->isOn() && r->isActiveAndEnabled()) return true;
    return false;
}

std::vector<Toggle *> ToggleGroup::activeToggles() const {
    std::vector<Toggle *> out;
    for (auto &r : toggles_)
        if (r && r->isOn() && r->isActiveAndEnabled()) out.push_back(r.get());
    return out;
}

void ToggleGroup::setAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifted for the loop, or Toggle::set would refuse to switch off the last one.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto &r : list)
        if (Toggle *t = r.get()) t->setIsOn(false);
    allowSwitchOff = keep;
}

ENGINE_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup") { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

} // namespace engine::ui
