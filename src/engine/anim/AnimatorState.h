#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RegistryFwd.h"
#include "engine/assets/Sprite.h"

namespace engine {

// A property of an object (by path from the animator's object; "" for itself) driven by keys of
// (time in seconds, value), linear between keys. Properties: anchoredPosition.x/y,
// localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z, sizeDelta.x/y, color.r/g/b/a,
// fillAmount, active.
struct AnimationCurve {
    std::string path;
    std::string property;
    std::vector<Vector2> keys;
    float evaluate(float time) const;
    static void describe(RecordBuilder<AnimationCurve> &b);
};

// A named state of a frame-animation controller: its clip (length, loop, curves and sprite
// frames shown in turn on the object's image) and its speed, times a float parameter if named.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = true;
    float speed = 1;
    std::string speedParameter;
    std::vector<AnimationCurve> curves;
    std::vector<std::shared_ptr<Sprite>> sprites;
    static void describe(RecordBuilder<AnimatorState> &b);
};

// A float parameter of a controller and its default.
struct AnimatorParameter {
    std::string name;
    float defaultValue = 0;
    static void describe(RecordBuilder<AnimatorParameter> &b);
};

} // namespace engine
