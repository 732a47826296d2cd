#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace Casino::Slots {

// The main screen's spin and quick-spin actions (and, later, the gamble's).
class ButtonActions : public engine::Component {
public:
    static ButtonActions *Instance();

    void StartSpin();
    void OnQuickSpinClick();
    void OnCollectClick() {}

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Event<>::Token collectToken_ = 0;
};

} // namespace Casino::Slots
