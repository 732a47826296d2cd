#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace Casino::Utilities {

// Shows or hides its object per orientation.
class StatusChanger : public engine::Component {
public:
    bool isEnabledInLandscape = true;
    bool isEnabledInPotrait = true;

    void OnLandscapeMode();
    void OnPortraitMode();

    void awake() override;
    void onDestroy() override;

private:
    engine::Subscription landscapeSub_, portraitSub_;
};

} // namespace Casino::Utilities
