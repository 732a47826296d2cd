/*
 * Plays or stops a skeletal animation and moves an object vertically. Starting and stopping act on
 * the referenced skeleton and do nothing when the reference is empty. SetPosition instead moves
 * this component's own transform, whether or not a skeleton is set.
 */
#include "screen/UISkelvoAnimator.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletonGraphic.h"

void UISkelvoAnimator::StartSkelvoAnimator() {
    auto *skeleton = Skeleton.get();
    if (!skeleton) return;
    // Set before showing, so the skeleton does not appear in its previous pose.
    skeleton->setAnimation(0, AnimationName, Loop);
    skeleton->show();
}

void UISkelvoAnimator::StopSkelvoAnimator() {
    auto *skeleton = Skeleton.get();
    if (!skeleton) return;
    // Hidden first, so the reset is not seen.
    skeleton->hide();
    skeleton->initialize(true);
}

void UISkelvoAnimator::SetPosition(float yPosition) {
    auto p = transform().localPosition();
    p.y = yPosition;
    transform().setLocalPosition(p);
}

ENGINE_REGISTER_COMPONENT(UISkelvoAnimator, "UISkelvoAnimator") {
    t.field("Skeleton", &UISkelvoAnimator::Skeleton).field("AnimationName", &UISkelvoAnimator::AnimationName);
    t.field("Loop", &UISkelvoAnimator::Loop);
    t.method("StartSkelvoAnimator", &UISkelvoAnimator::StartSkelvoAnimator);
    t.method("StopSkelvoAnimator", &UISkelvoAnimator::StopSkelvoAnimator);
    t.method("SetPosition", &UISkelvoAnimator::SetPosition);
}
