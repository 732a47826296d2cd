/*
 * Runs a scale tween towards a uniform scaleFactor while the component is enabled. onEnable stores
 * the current scale before the tween starts, and onDisable ends the tween and writes that scale
 * back, so the two work as a pair.
 */
#include "screen/UIScaleAnimator.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace Casino::Utilities {

void UIScaleAnimator::onEnable() {
    // Taken anew at each enable, so a startScale set beforehand is overwritten.
    startScale = transform().localScale();
    auto t = engine::tween::scale(transform(), engine::Vector3(scaleFactor, scaleFactor, scaleFactor), duration);
    t->setLoops(TotalLoops, Loop_Type).setDelay(delay);
    // Unset keeps the library's default easing.
    if (easeType != engine::Ease::Unset) t->setEase(easeType);
}

void UIScaleAnimator::onDisable() {
    // Kill first: a tween still running could overwrite the restored scale.
    engine::tweens().kill(transform(), false);
    transform().setLocalScale(startScale);
}

ENGINE_REGISTER_COMPONENT(UIScaleAnimator, "Casino.Utilities.UIScaleAnimator") {
    using T = UIScaleAnimator;
    t.field("easeType", &T::easeType).field("delay", &T::delay).field("duration", &T::duration);
    t.field("scaleFactor", &T::scaleFactor).field("Loop_Type", &T::Loop_Type).field("TotalLoops", &T::TotalLoops);
    t.field("startScale", &T::startScale);
}

} // namespace Casino::Utilities
