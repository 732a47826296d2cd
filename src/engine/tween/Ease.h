/*
 * Names the easing curves and loop types that tweens choose from, and declares the function that
 * turns a curve and a time into a progress value. Tween stores these enums and evaluates the curve
 * whenever it renders. The name tables at the end pair each enumerator with its text form.
 */
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RegistryFwd.h"

namespace engine {

// Easing curves over a normalised time t in [0, 1]. Unset stands for the library's default.
enum class Ease {
    // Tween::easeValue plays this as Linear, and evaluate does the same.
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Restart replays each loop from the start, Yoyo runs every second loop backwards, and Incremental
// hands the loop number to the tweener's apply function, so loop 2 can build on the two before it.
enum class LoopType { Restart, Yoyo, Incremental };

namespace easing {
inline constexpr float kDefaultOvershoot = 1.70158f;
// overshoot is the back curves' overshoot and the elastic curves' amplitude; period 0 picks the
// elastic curves' usual period (0.3, or 0.45 for in-out).
float evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f);
} // namespace easing

} // namespace engine

// Stands outside the namespace, hence the qualified names. A new curve needs a pair here and a
// case in evaluate, which otherwise returns t unchanged.
ENGINE_ENUM_NAMES(engine::Ease, {"Unset", engine::Ease::Unset}, {"Linear", engine::Ease::Linear},
                  {"InSine", engine::Ease::InSine}, {"OutSine", engine::Ease::OutSine},
                  {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad},
                  {"OutQuad", engine::Ease::OutQuad}, {"InOutQuad", engine::Ease::InOutQuad},
                  {"InCubic", engine::Ease::InCubic}, {"OutCubic", engine::Ease::OutCubic},
                  {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart},
                  {"OutQuart", engine::Ease::OutQuart}, {"InOutQuart", engine::Ease::InOutQuart},
                  {"InQuint", engine::Ease::InQuint}, {"OutQuint", engine::Ease::OutQuint},
                  {"InOutQuint", engine::Ease::InOutQuint}, {"InExpo", engine::Ease::InExpo},
                  {"OutExpo", engine::Ease::OutExpo}, {"InOutExpo", engine::Ease::InOutExpo},
                  {"InCirc", engine::Ease::InCirc}, {"OutCirc", engine::Ease::OutCirc},
                  {"InOutCirc", engine::Ease::InOutCirc}, {"InBack", engine::Ease::InBack},
                  {"OutBack", engine::Ease::OutBack}, {"InOutBack", engine::Ease::InOutBack},
                  {"InElastic", engine::Ease::InElastic}, {"OutElastic", engine::Ease::OutElastic},
                  {"InOutElastic", engine::Ease::InOutElastic}, {"InBounce", engine::Ease::InBounce},
                  {"OutBounce", engine::Ease::OutBounce}, {"InOutBounce", engine::Ease::InOutBounce});
ENGINE_ENUM_NAMES(engine::LoopType, {"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo},
                  {"Incremental", engine::LoopType::Incremental});
