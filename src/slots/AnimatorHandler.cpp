/*
 * Starts and stops a tile animation by switching its animator and image on and off together.
 */
#include "slots/AnimatorHandler.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

namespace Casino::Utilities {

namespace {
engine::Animator *animatorOf(engine::ui::Image *image) {
    return image ? image->gameObject()->getComponent<engine::Animator>() : nullptr;
}
} // namespace

void AnimatorHandler::StartAnimation() {
    auto *image = tile.get();
    if (auto *animator = animatorOf(image)) {
        animator->setEnabled(true);
        // The animator is enabled before play is asked for. With an empty or unknown clip name it
        // stays enabled and no clip is requested.
        if (!clipName.empty() && animator->hasState(clipName)) animator->play(clipName);
    }
    if (image) image->setEnabled(true);
    // Set even when the tile or its animator is missing.
    playing_ = true;
}

void AnimatorHandler::StopAnimation() {
    auto *image = tile.get();
    if (auto *animator = animatorOf(image)) animator->setEnabled(false);
    if (image) image->setEnabled(false);
    playing_ = false;
}

} // namespace Casino::Utilities

using Casino::Utilities::AnimatorHandler;
ENGINE_REGISTER_COMPONENT(AnimatorHandler, "Casino.Utilities.AnimatorHandler") {
    t.field("tile", &AnimatorHandler::tile);
    t.field("clipName", &AnimatorHandler::clipName);
}
