/*
 * Plays one named state at a time by writing its clip onto objects and their components. Each
 * update moves time_ on by the frame time scaled by the speeds, then apply samples the curves and
 * picks the sprite frame; entering a state applies it at once, without waiting for an update. The
 * state is looked up by name on every use, so when the current one is gone from `states`, advance
 * and apply do nothing. rebind resets parameters and state, and runs on awake and on enabling
 * after a disable.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// Needs keys in ascending time order. Outside their range the nearest end value holds, and no keys
// give 0. With keys (0, 0) and (2, 10), time 0.5 gives 2.5.
float AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the segment. Two inner keys at the same time
        // therefore make a jump: the earlier one gives the value at that time, the later one just
        // after it.
        if (t <= keys[i].x) {
            const Vector2 a = keys[i - 1], b = keys[i];
            float span = b.x - a.x;
            return span > 0 ? mathf::lerp(a.y, b.y, (t - a.x) / span) : b.y;
        }
    }
    return keys.back().y;
}

namespace {

// Writes one animated property; false when the name is unknown.
bool setProperty(GameObject *go, const std::string &property, float v) {
    Transform &t = go->transform();
    auto dot = property.find('.');
    // Without a dot, find returns npos and base is the whole name.
    std::string base = property.substr(0, dot);
    int axis = -1;
    if (dot != std::string::npos && dot + 2 == property.size()) {
        char c = property[dot + 1];
        // Position and colour letters share the indices 0 to 2, and only 'a' gives 3. -1 means no
        // single valid letter follows the dot.
        axis = c == 'x' || c == 'r' ? 0 : c == 'y' || c == 'g' ? 1 : c == 'z' || c == 'b' ? 2 : c == 'a' ? 3 : -1;
    }
    // Changes one component of the current vector and writes the whole back, so separate curves
    // can drive x, y and z of one property. Axis 3 is refused, as a Vector3 has no fourth
    // component.
    auto set3 = [&](Vector3 cur, auto setter) {
        if (axis < 0 || axis > 2) return false;
        (&cur.x)[axis] = v;
        setter(cur);
        return true;
    };
    if (base == "anchoredPosition" && (axis == 0 || axis == 1)) {
        Vector2 p = t.anchoredPosition();
        (&p.x)[axis] = v;
        t.setAnchoredPosition(p);
        return true;
    }
    if (base == "sizeDelta" && (axis == 0 || axis == 1)) {
        Vector2 p = t.sizeDelta();
        (&p.x)[axis] = v;
        t.setSizeDelta(p);
        return true;
    }
    if (base == "localPosition") return set3(t.localPosition(), [&](Vector3 p) { t.setLocalPosition(p); });
    if (base == "localEulerAngles") return set3(t.localEulerAngles(), [&](Vector3 p) { t.setLocalEulerAngles(p); });
    if (base == "localScale") return set3(t.localScale(), [&](Vector3 p) { t.setLocalScale(p); });
    if (base == "color" && axis >= 0) {
        auto *g = go->getComponent<ui::Graphic>();
        // A known property with no component to receive it counts as handled; false is kept for
        // names that can't be animated, which apply warns about.
        if (!g) return true;
        (&g->color.r)[axis] = v;
        return true;
    }
    if (property == "fillAmount") {
        if (auto *img = go->getComponent<ui::Image>()) img->setFillAmount(v);
        return true;
    }
    if (property == "active") {
        // Curves are linear, so a ramp from 0 to 1 switches the object on just past its midpoint.
        go->setActive(v > 0.5f);
        return true;
    }
    return false;
}

} // namespace

// The first of several states with the same name wins. The pointer goes into `states` and lasts
// only until that vector changes.
const AnimatorState *Animator::find(const std::string &name) const {
    for (auto &s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(const std::string &state) const { return find(state) != nullptr; }

void Animator::enter(const std::string &state, float normalizedTime) {
    const AnimatorState *s = find(state);
    // An unknown name leaves the current state and its time untouched.
    if (!s) {
        Log::warning(describe() + ": no animator state '" + state + "'");
        return;
    }
    current_ = state;
    time_ = normalizedTime * std::max(0.f, s->length);
    apply();
}

void Animator::play(const std::string &state) {
    // The lookup matters when the current state has been removed from `states`: the call then goes
    // on to enter and warns. A finished state that doesn't loop is still current, so this overload
    // doesn't restart it.
    if (state == current_ && find(state)) return;
    enter(state, 0);
}

// The layer is ignored. Unlike the overload above, this one jumps even when the state is already
// current.
void Animator::play(const std::string &state, int, float normalizedTime) { enter(state, normalizedTime); }

float Animator::normalizedTime() const {
    const AnimatorState *s = find(current_);
    if (!s || s->length <= 0) return 0;
    return time_ / s->length;
}

void Animator::setFloat(const std::string &name, float v) { values_[name] = v; }

float Animator::getFloat(const std::string &name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.f : it->second;
}

void Animator::rebind() {
    // Also drops values set under names that `parameters` doesn't declare.
    values_.clear();
    for (auto &p : parameters) values_[p.name] = p.defaultValue;
    // Cleared first, so a default state that doesn't exist leaves the animator with no state, not
    // the old one.
    current_.clear();
    time_ = 0;
    std::string first = !defaultState.empty() ? defaultState : (states.empty() ? std::string() : states.front().name);
    if (!first.empty()) enter(first, 0);
}

void Animator::awake() { rebind(); }

void Animator::onEnable() {
    // Only onDisable sets the flag, so an enable with no disable before it doesn't reset anything.
    if (wasDisabled_) rebind();
    wasDisabled_ = false;
}

void Animator::onDisable() { wasDisabled_ = true; }

void Animator::update() { advance(Time::deltaTime()); }

void Animator::advance(float dt) {
    const AnimatorState *s = find(current_);
    if (!s) return;
    float rate = speed * s->speed;
    // A parameter with no value reads as 0, which holds the state still.
    if (!s->speedParameter.empty()) rate *= getFloat(s->speedParameter);
    time_ += dt * rate;
    // Looping time is left to grow, or to fall below 0 when played backwards, which lets
    // normalizedTime count loops; apply wraps it for sampling.
    if (!s->loop) time_ = std::clamp(time_, 0.f, std::max(0.f, s->length));
    apply();
}

void Animator::apply() {
    const AnimatorState *s = find(current_);
    if (!s || !gameObject()) return;
    float len = s->length;
    float local = time_;
    if (len > 0) {
        if (s->loop) {
            local = std::fmod(time_, len);
            // fmod keeps the sign of the time: -0.25 in a clip of length 1 stays -0.25 and becomes
            // 0.75 here.
            if (local < 0) local += len;
        } else {
            local = std::clamp(time_, 0.f, len);
        }
    }
    for (auto &c : s->curves) {
        GameObject *target = c.path.empty() ? gameObject() : gameObject()->find(c.path);
        // A path that finds no object is skipped without a warning.
        if (!target) continue;
        if (!setProperty(target, c.property, c.evaluate(local)))
            Log::warning(describe() + ": cannot animate property '" + c.property + "'");
    }
    if (!s->sprites.empty() && len > 0)
        if (auto *img = getComponent<ui::Image>()) {
            auto n = static_cast<float>(s->sprites.size());
            // With 4 sprites over 2 seconds, time 1.5 gives 0.75 * 4, frame 3. At the very end of
            // a clip that doesn't loop the product is 4, so the clamp holds the last frame.
            auto frame = static_cast<std::size_t>(std::clamp(std::floor(local / len * n), 0.f, n - 1));
            img->sprite = s->sprites[frame];
        }
}

void AnimationCurve::describe(RecordBuilder<AnimationCurve> &b) {
    b.field("path", &AnimationCurve::path).field("property", &AnimationCurve::property).field("keys", &AnimationCurve::keys);
}

void AnimatorState::describe(RecordBuilder<AnimatorState> &b) {
    b.field("name", &AnimatorState::name)
        .field("length", &AnimatorState::length)
        .field("loop", &AnimatorState::loop)
        .field("speed", &AnimatorState::speed)
        .field("speedParameter", &AnimatorState::speedParameter)
        .field("curves", &AnimatorState::curves)
        .field("sprites", &AnimatorState::sprites);
}

void AnimatorParameter::describe(RecordBuilder<AnimatorParameter> &b) {
    b.field("name", &AnimatorParameter::name).field("defaultValue", &AnimatorParameter::defaultValue);
}

ENGINE_REGISTER_COMPONENT(Animator, "Animator") {
    t.field("states", &Animator::states);
    t.field("parameters", &Animator::parameters);
    t.field("defaultState", &Animator::defaultState);
    t.field("speed", &Animator::speed);
    // The cast picks the overload that takes only a name.
    t.method("Play", static_cast<void (Animator::*)(const std::string &)>(&Animator::play));
    t.method("Rebind", &Animator::rebind);
}

} // namespace engine
