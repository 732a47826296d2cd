#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Registry.h"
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
    static void describe(RecordBuilder<AnimationCurve> &b) {
        b.field("path", &AnimationCurve::path).field("property", &AnimationCurve::property).field("keys", &AnimationCurve::keys);
    }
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
    static void describe(RecordBuilder<AnimatorState> &b) {
        b.field("name", &AnimatorState::name)
            .field("length", &AnimatorState::length)
            .field("loop", &AnimatorState::loop)
            .field("speed", &AnimatorState::speed)
            .field("speedParameter", &AnimatorState::speedParameter)
            .field("curves", &AnimatorState::curves)
            .field("sprites", &AnimatorState::sprites);
    }
};

// A float parameter of a controller and its default.
struct AnimatorParameter {
    std::string name;
    float defaultValue = 0;
    static void describe(RecordBuilder<AnimatorParameter> &b) {
        b.field("name", &AnimatorParameter::name).field("defaultValue", &AnimatorParameter::defaultValue);
    }
};

} // namespace engine
