#pragma once
#include "engine/BoundEvent.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch; a click flips it (within its group's rule) and onValueChanged reports the new
// state. Its check mark graphic fades in and out with it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    BoundEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    ToggleGroup *group() const { return group_.get(); }
    void setGroup(ToggleGroup *g);

    void onPointerClick(PointerEventData &e) override;
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

public:
    static void describe(TypeBuilder<Toggle> &t);   // registration (reads private state)

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine::ui
