#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace Casino::Utilities {

// A move, rotate, scale and fade animation of a UI object, set up in the scene: snaps to the start
// values, waits, then animates to the end values.
class UIMotivoAnimator : public engine::Component {
public:
    bool Onenable = false;
    bool SetPosition = false;
    bool SetRotation = false;
    bool SetScaling = false;
    bool Fading = false;
    bool IsLooping = false;
    engine::Vector3 StartPosition, Position;
    engine::Vector3 StartRotation, Rotation;
    engine::Vector3 StartScale{1, 1, 1}, Scale{1, 1, 1};
    float StartFadeValue = 0, FadeValue = 1;
    float Duration = 1;
    float Delaytime = 0;
    engine::LoopType Loop_Type = engine::LoopType::Restart;
    int TotalLoops = -1;
    int DefaultLoopValue = 0;
    // Unset runs the library's default easing.
    engine::Ease Easetype = engine::Ease::Unset;

    void Animate();
    void onEnable() override;

private:
    engine::Routine animation();
    // Fades the object's image and plain text, whichever it has.
    void fade(float to, float duration, int loops);
};

} // namespace Casino::Utilities
