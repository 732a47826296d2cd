#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, the one that is on stays on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void registerToggle(Toggle *t);
    void unregisterToggle(Toggle *t);
    // Switches every other toggle of the group off.
    void notifyToggleOn(Toggle *on);
    bool anyTogglesOn() const;
    std::vector<Toggle *> activeToggles() const;
    void setAllTogglesOff();

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine::ui
