/*
 * Plays a move, rotate, scale and fade on one UI object, each part switched on by its own flag.
 * Animate starts the animation routine, either from onEnable or from an outside call. The routine
 * applies the start values with zero-length tweens, waits out the delay, then launches the enabled
 * tweens side by side and ends without waiting for them. Looping and easing are the same for each
 * of the final tweens.
 */
#include "screen/UIMotivoAnimator.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Casino::Utilities {

namespace tw = engine::tween;

void UIMotivoAnimator::onEnable() {
    if (Onenable) Animate();
}

void UIMotivoAnimator::Animate() { startRoutine(animation()); }

engine::Routine UIMotivoAnimator::animation() {
    auto &t = transform();
    if (SetPosition) tw::anchorPos(t, StartPosition.xy(), 0);
    if (SetRotation) tw::rotate(t, StartRotation, 0);
    if (SetScaling) tw::scale(t, StartScale, 0);
    // One loop, because the jump to the start value must not repeat, whatever the looping settings
    // say.
    if (Fading) fade(StartFadeValue, 0, 1);

    // The start values are already in place here, so the object holds them during the delay.
    co_await engine::waitSeconds(Delaytime);

    // With the default settings this gives -1 when IsLooping is set and 0 when it is not.
    int loops = IsLooping ? TotalLoops : DefaultLoopValue;
    auto shape = [&](const engine::TweenPtr &tween) {
        tween->setLoops(loops, Loop_Type);
        if (Easetype != engine::Ease::Unset) tween->setEase(Easetype);
    };
    if (SetPosition) shape(tw::anchorPos(t, Position.xy(), Duration));
    if (SetRotation) shape(tw::rotate(t, Rotation, Duration, tw::RotateMode::Fast));
    if (SetScaling) shape(tw::scale(t, Scale, Duration));
    if (Fading) fade(FadeValue, Duration, loops);
}

// Starts up to two independent tweens, one per graphic, and none when the object has neither.
void UIMotivoAnimator::fade(float to, float duration, int loops) {
    auto *text = getComponent<engine::ui::Text>();
    // A rich text is not the plain text this fades.
    if (dynamic_cast<engine::ui::RichText *>(text)) text = nullptr;
    // The casts give both pointers the common base type that the list needs; a missing component
    // is a null entry, skipped below.
    for (engine::ui::Graphic *g : {static_cast<engine::ui::Graphic *>(getComponent<engine::ui::Image>()),
                                   static_cast<engine::ui::Graphic *>(text)}) {
        if (!g) continue;
        auto t = tw::fade(*g, to, duration);
        t->setLoops(loops, Loop_Type);
        if (Easetype != engine::Ease::Unset) t->setEase(Easetype);
    }
}

ENGINE_REGISTER_COMPONENT(UIMotivoAnimator, "Casino.Utilities.UIMotivoAnimator") {
    using T = UIMotivoAnimator;
    t.field("Onenable", &T::Onenable).field("SetPosition", &T::SetPosition).field("SetRotation", &T::SetRotation);
    t.field("SetScaling", &T::SetScaling).field("Fading", &T::Fading).field("IsLooping", &T::IsLooping);
    t.field("StartPosition", &T::StartPosition).field("Position", &T::Position);
    t.field("StartRotation", &T::StartRotation).field("Rotation", &T::Rotation);
    t.field("StartScale", &T::StartScale).field("Scale", &T::Scale);
    t.field("StartFadeValue", &T::StartFadeValue).field("FadeValue", &T::FadeValue);
    t.field("Duration", &T::Duration).field("Delaytime", &T::Delaytime).field("Loop_Type", &T::Loop_Type);
    t.field("TotalLoops", &T::TotalLoops).field("DefaultLoopValue", &T::DefaultLoopValue);
    t.field("Easetype", &T::Easetype);
    t.method("Animate", &T::Animate);
}

} // namespace Casino::Utilities
