#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SkeletonGraphic;
}

// Starts and stops one skeletal animation set up in the scene.
class UISkelvoAnimator : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> Skeleton;
    std::string AnimationName;
    bool Loop = false;

    // The animation on track 0, and the skeleton shown.
    void StartSkelvoAnimator();
    // The skeleton hidden and back to its fresh state.
    void StopSkelvoAnimator();
    // The local y position; x and z stay.
    void SetPosition(float yPosition);
};
