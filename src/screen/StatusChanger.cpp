/*
 * Switches this object's active state on the static events of DeviceOrientation. The subscriptions
 * last from awake to onDestroy rather than from enable to disable, because an object hidden in one
 * orientation must still hear the event that shows it again.
 */
#include "screen/StatusChanger.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "screen/DeviceOrientation.h"

namespace Casino::Utilities {

void StatusChanger::awake() {
    landscapeSub_ = engine::Subscription(DeviceOrientation::OnLandscapeMode, [this] { OnLandscapeMode(); });
    portraitSub_ = engine::Subscription(DeviceOrientation::OnPortraitMode, [this] { OnPortraitMode(); });
}

void StatusChanger::onDestroy() {
    // The handlers capture this, so they must not outlive the component.
    landscapeSub_.reset();
    portraitSub_.reset();
}

void StatusChanger::OnLandscapeMode() { gameObject()->setActive(isEnabledInLandscape); }
void StatusChanger::OnPortraitMode() { gameObject()->setActive(isEnabledInPotrait); }

} // namespace Casino::Utilities

using Casino::Utilities::StatusChanger;
ENGINE_REGISTER_COMPONENT(StatusChanger, "Casino.Utilities.StatusChanger") {
    t.field("isEnabledInLandscape", &StatusChanger::isEnabledInLandscape)
        .field("isEnabledInPotrait", &StatusChanger::isEnabledInPotrait);
}
