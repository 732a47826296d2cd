/*
 * Builds the tweens for values, transforms, punches, shakes, jumps and paths. Each factory wraps a
 * getter and a setter in a Tweener::Plugin whose closures share one state object: capture reads
 * the start value, apply writes the value for an eased progress e, and makeFrom, where given,
 * reverses the direction. detail::finish() then sets the target and registers the tween with the
 * manager. Punch and shake work out their keyframe offsets when the tween is made, but add them to
 * a start value read at capture. Snapping rounds only what is written, not the stored state.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace engine::tween {
namespace {

// Shared by the closures of one tween: capture or makeFrom fills it and apply reads it, with
// change kept equal to end - start.
template <class T>
struct Linear {
    T start{}, end{}, change{};
};

// A plain start-to-end tween for any type with +, - and a product with float. T is named
// explicitly at the calls because lambdas cannot be deduced as std::function.
template <class T>
Tweener::Plugin linearPlugin(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto s = std::make_shared<Linear<T>>();
    s->end = end;
    Tweener::Plugin p;
    p.duration = std::max(0.f, duration);
    // The requested end is held apart from s->end, so capturing again with relative set adds it to
    // the fresh start value and does not build on the last result.
    p.capture = [s, get, end](bool relative) {
        s->start = get();
        s->end = relative ? s->start + end : end;
        s->change = s->end - s->start;
    };
    // Each finished loop counted in loop shifts the value by one whole change: from 0 to 10, e =
    // 0.5 with loop = 2 gives 25. An e outside 0 to 1 overshoots in the same way.
    p.apply = [s, set](float e, int loop) { set(s->start + s->change * (e + static_cast<float>(loop))); };
    // Turns the tween round so that it runs from the given value to the current one. With a
    // current value of 10 and a relative end of 5 it starts at 15 and changes by -5. The start is
    // written at once, so the property jumps there without waiting for the first apply.
    p.makeFrom = [s, get, set, end](bool relative) {
        T current = get();
        s->start = relative ? current + end : end;
        s->end = current;
        s->change = s->end - s->start;
        set(s->start);
    };
    return p;
}

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float snap(float v) { return std::round(v); }
Vector2 snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
Vector3 snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Wraps the setter so that rounding happens on the way out; progress is computed from the
// unrounded state, so rounding errors do not add up from frame to frame.
template <class T>
std::function<void(T)> snapped(std::function<void(T)> set, bool snapping) {
    if (!snapping) return set;
    return [set](T v) { set(snap(v)); };
}

// The common last step for the factories that leave the ease open; add() then gives the tween the
// default ease.
TweenPtr make(Tweener::Plugin p, const Object *target) { return detail::finish(Tweener::create(std::move(p)), target); }

// A setter of one axis of a vector property.
template <class V>
std::function<void(float)> axisSetter(std::function<V()> get, std::function<void(V)> set, int axis) {
    // Reads the whole vector afresh on each write and replaces one component. That lets an x tween
    // and a y tween run on the same property without undoing each other. It relies on the
    // components lying in order from x on, and axis must be below the number of components.
    return [get, set, axis](float v) {
        V cur = get();
        (&cur.x)[axis] = v;
        set(cur);
    };
}
template <class V>
std::function<float()> axisGetter(std::function<V()> get, int axis) {
    return [get, axis] {
        V cur = get();
        return (&cur.x)[axis];
    };
}

// These accessors keep a raw Transform pointer. The factories pass the transform's game object as
// target, which lets the manager's update drop a top-level tween whose target is destroyed before
// the accessors are called.
std::function<Vector3()> worldPos(Transform *t) { return [t] { return t->position(); }; }
std::function<void(Vector3)> setWorldPos(Transform *t) { return [t](Vector3 v) { t->setPosition(v); }; }
std::function<Vector3()> localPos(Transform *t) { return [t] { return t->localPosition(); }; }
std::function<void(Vector3)> setLocalPos(Transform *t) { return [t](Vector3 v) { t->setLocalPosition(v); }; }
std::function<Vector2()> anchored(Transform *t) { return [t] { return t->anchoredPosition(); }; }
std::function<void(Vector2)> setAnchored(Transform *t) { return [t](Vector2 v) { t->setAnchoredPosition(v); }; }
std::function<Vector3()> scaleOf(Transform *t) { return [t] { return t->localScale(); }; }
std::function<void(Vector3)> setScale(Transform *t) { return [t](Vector3 v) { t->setLocalScale(v); }; }

// Tweens one component as a float, so snapping rounds that axis alone and leaves the others as
// they are.
TweenPtr axisMove(Transform &t, std::function<Vector3()> get, std::function<void(Vector3)> set, int axis, float end,
                  float duration, bool snapping) {
    return make(linearPlugin<float>(axisGetter(get, axis), snapped(axisSetter(get, set, axis), snapping), end, duration),
                t.gameObject());
}

// Tweens Euler angles component by component. The mode decides how the end is derived from the
// start, and a relative tween adds the angles whatever the mode.
TweenPtr rotateImpl(Transform &tr, Vector3 end, float duration, RotateMode mode, bool local) {
    Transform *t = &tr;
    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional one common type.
    std::function<Vector3()> get = local ? std::function<Vector3()>([t] { return t->localEulerAngles(); })
                                         : std::function<Vector3()>([t] { return t->eulerAngles(); });
    std::function<void(Vector3)> set = local ? std::function<void(Vector3)>([t](Vector3 v) { t->setLocalEulerAngles(v); })
                                             : std::function<void(Vector3)>([t](Vector3 v) { t->setEulerAngles(v); });
    auto s = std::make_shared<Linear<Vector3>>();
    // Fast stores the end as start plus the angle difference and not as the target itself: with a
    // difference of 20 from a start of 350 it runs up to 370 and does not turn back to 10. The
    // remaining case takes the target as given, so going from 0 to 720 makes two full turns.
    auto resolve = [s, mode](Vector3 from, Vector3 to, bool relative) {
        s->start = from;
        if (relative || mode == RotateMode::LocalAxisAdd) s->end = from + to;
        else if (mode == RotateMode::Fast)
            s->end = from + Vector3(mathf::deltaAngle(from.x, to.x), mathf::deltaAngle(from.y, to.y),
                                    mathf::deltaAngle(from.z, to.z));
        else s->end = to;
        s->change = s->end - s->start;
    };
    Tweener::Plugin p;
    p.duration = std::max(0.f, duration);
    p.capture = [s, get, end, resolve](bool relative) { resolve(get(), end, relative); };
    p.apply = [s, set](float e, int loop) { set(s->start + s->change * (e + static_cast<float>(loop))); };
    // The reversed form of the same rules: it starts at the given angles, or at current plus given
    // when they are added. Fast again ends at start plus the difference, so the final numbers may
    // differ from the current angles while the turn stays the one deltaAngle gives.
    p.makeFrom = [s, get, set, end, mode](bool relative) {
        Vector3 current = get();
        Vector3 from = (relative || mode == RotateMode::LocalAxisAdd) ? current + end : end;
        s->start = from;
        s->end = current;
        if (mode == RotateMode::Fast)
            s->end = from + Vector3(mathf::deltaAngle(from.x, current.x), mathf::deltaAngle(from.y, current.y),
                                    mathf::deltaAngle(from.z, current.z));
        s->change = s->end - s->start;
        set(s->start);
    };
    return make(std::move(p), tr.gameObject());
}

// A swing along keyframe offsets from the start value, which it captures when it starts.
TweenPtr keyframes(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> offsets,
                   std::vector<float> durations, float duration, const Object *target) {
    struct State {
        Vector3 start;
        std::vector<Vector3> offsets;
        std::vector<float> durations;
    };
    auto s = std::make_shared<State>();
    s->offsets = std::move(offsets);
    s->durations = std::move(durations);
    Tweener::Plugin p;
    p.duration = std::max(0.f, duration);
    // The relative flag has no effect, as the offsets are already relative to the start. The loop
    // count is ignored in apply too, so each loop swings around the same start value.
    p.capture = [s, get](bool) { s->start = get(); };
    p.apply = [s, set](float e, int) { set(s->start + detail::keyframeAt(s->offsets, s->durations, e)); };
    auto t = Tweener::create(std::move(p));
    // Set before finish(), because add() replaces only an unset ease; the default ease would
    // otherwise bend the timing of the whole swing.
    t->setEase(Ease::Linear);   // each swing eases on its own
    return detail::finish(t, target);
}

// Moves in a straight line from start to end and adds a row of equal arcs to y. The loop count is
// not used, so each loop repeats the same jump.
TweenPtr jumpImpl(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power,
                  int numJumps, float duration, const Object *target) {
    auto s = std::make_shared<Linear<Vector3>>();
    // Zero or negative jump counts become one arc.
    int jumps = std::max(1, numJumps);
    Tweener::Plugin p;
    p.duration = std::max(0.f, duration);
    p.capture = [s, get, end](bool relative) {
        s->start = get();
        s->end = relative ? s->start + end : end;
        s->change = s->end - s->start;
    };
    p.apply = [s, set, power, jumps](float e, int) {
        Vector3 v = s->start + s->change * e;
        float phase = e * static_cast<float>(jumps);
        // The fraction is the position within the current arc: with 2 jumps, e = 0.25 gives phase
        // 0.5, the top of the first arc.
        float f = phase - std::floor(phase);
        // An ease that overshoots past 1 would otherwise begin another arc; from 1 on only the
        // straight-line part is left.
        if (e >= 1) f = 0;
        // A parabola that is 0 at both ends of an arc and peaks at exactly power when f = 0.5,
        // since 4 * 0.5 * 0.5 = 1.
        v.y += power * 4 * f * (1 - f);
        set(v);
    };
    return make(std::move(p), target);
}

// Catmull-Rom curve between p1 and p2: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 only
// shape the bend.
Vector3 catmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// Turns the path into a list of points with running distances when captured, so that apply moves
// by distance travelled and not by waypoint number. Equal steps of e then cover equal lengths,
// however unevenly the waypoints are spaced.
TweenPtr pathImpl(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
                  float duration, PathType type, const Object *target) {
    // Both vectors have the same size; lengths starts at 0 and never decreases, which the binary
    // search in apply needs.
    struct State {
        std::vector<Vector3> samples;   // points along the path
        std::vector<float> lengths;     // distance to each sample
    };
    auto s = std::make_shared<State>();
    Tweener::Plugin p;
    p.duration = std::max(0.f, duration);
    p.capture = [s, get, waypoints, type](bool relative) {
        // The current value is the first point, so the path begins where the object is. Relative
        // waypoints are offsets from that first point, not from the waypoint before.
        std::vector<Vector3> pts{get()};
        for (auto w : waypoints) pts.push_back(relative ? pts.front() + w : w);
        // Emptied first because a repeated capture would otherwise append to the old samples.
        s->samples.clear();
        s->lengths.clear();
        // With fewer than three points there is nothing to curve through, so the points themselves
        // serve as samples.
        if (type == PathType::Linear || pts.size() < 3) {
            s->samples = pts;
        } else {
            constexpr int kSub = 16;
            // Each segment samples its start but not its end, which is the start of the next one;
            // the last point is added after the loop. Three points give 2 * 16 + 1 = 33 samples.
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                // The first and last segments have no neighbour on one side, so their own end
                // point stands in for it.
                Vector3 p0 = i == 0 ? pts[0] : pts[i - 1];
                Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1];
                for (int k = 0; k < kSub; ++k)
                    s->samples.push_back(catmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / kSub));
            }
            s->samples.push_back(pts.back());
        }
        float total = 0;
        for (std::size_t i = 0; i < s->samples.size(); ++i) {
            if (i > 0) total += (s->samples[i] - s->samples[i - 1]).magnitude();
            s->lengths.push_back(total);
        }
    };
    p.apply = [s, set](float e, int) {
        if (s->samples.empty()) return;
        // One sample or a path of no length leaves nothing to interpolate, so the last point is
        // written.
        if (s->samples.size() == 1 || s->lengths.back() <= 0) {
            set(s->samples.back());
            return;
        }
        // Clamped because there is no path beyond its ends: an overshooting ease waits at the end
        // point.
        float d = std::clamp(e, 0.f, 1.f) * s->lengths.back();
        // Finds the first sample at or beyond distance d. With lengths 0, 3, 10 and e = 0.5, d is
        // 5, so i is 2 and f is (5 - 3) / 7, about 0.29 of the way from sample 1 to sample 2. The
        // index is at least 1 so that i - 1 exists when d is 0.
        auto it = std::lower_bound(s->lengths.begin(), s->lengths.end(), d);
        std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - s->lengths.begin()));
        if (i >= s->samples.size()) i = s->samples.size() - 1;
        float seg = s->lengths[i] - s->lengths[i - 1];
        // Two samples on the same spot give a segment of no length; 1 takes the later one and
        // avoids dividing by zero.
        float f = seg > 0 ? (d - s->lengths[i - 1]) / seg : 1.f;
        set(mathf::lerp(s->samples[i - 1], s->samples[i], f));
    };
    return make(std::move(p), target);
}

// Shortens v to length max and keeps its direction; a shorter vector passes unchanged, so it never
// lengthens one.
Vector3 clampMagnitude(Vector3 v, float max) {
    float m = v.magnitude();
    return m > max && m > 0 ? v * (max / m) : v;
}

} // namespace

namespace detail {
// Without a target the tween is not found by the manager's calls that take one, unless one is set
// later. Without a current engine it is returned unregistered, and no manager advances it.
TweenPtr finish(const std::shared_ptr<Tweener> &t, const Object *target) {
    if (target) t->setTarget(target);
    if (Engine::current()) tweens().add(t);
    return t;
}

// Makes swings that alternate between the punch direction and its opposite and shrink evenly. With
// length 10, 5 keyframes and elasticity 1 the swings measure 10, -8, 6, -4, 0. Elasticity scales
// only the backward ones, so 0 makes them stop at the start value.
std::vector<Vector3> punchOffsets(Vector3 punch, float duration, int vibrato, float elasticity,
                                  std::vector<float> &durations) {
    float strength = punch.magnitude();
    // vibrato counts keyframes per unit of duration: 10 over 0.5 gives 5. Two is the least, one
    // for the punch and one for the return.
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float decay = strength / static_cast<float>(count);
    durations.assign(static_cast<std::size_t>(count), 0.f);
    float sum = 0;
    // Later swings get more time, in proportion 1, 2, 3 and so on. For 4 keyframes and duration 1
    // the raw values 0.25, 0.5, 0.75 and 1 sum to 2.5, and scaling turns them into 0.1, 0.2, 0.3
    // and 0.4, which add up to the duration.
    for (int i = 0; i < count; ++i) {
        float d = duration * static_cast<float>(i + 1) / static_cast<float>(count);
        durations[static_cast<std::size_t>(i)] = d;
        sum += d;
    }
    for (auto &d : durations) d = sum > 0 ? d * duration / sum : 0;
    std::vector<Vector3> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count - 1; ++i) {
        if (i == 0) out[0] = punch;
        else if (i % 2 == 1) out[static_cast<std::size_t>(i)] = -clampMagnitude(punch, strength * elasticity);
        else out[static_cast<std::size_t>(i)] = clampMagnitude(punch, strength);
        strength -= decay;
    }
    return out;   // the last keyframe stays zero: back at the start
}

// Makes random offsets that jump from side to side. They are drawn once, when the tween is made,
// so each loop of that tween repeats the same shake.
std::vector<Vector3> shakeOffsets(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                                  std::vector<float> &durations) {
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    durations.assign(static_cast<std::size_t>(count), 0.f);
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        // A fading shake slows down as its swings shrink, with the same growing times as a punch;
        // a steady one gives each keyframe an equal share.
        float d = fadeOut ? duration * static_cast<float>(i + 1) / static_cast<float>(count)
                          : duration / static_cast<float>(count);
        durations[static_cast<std::size_t>(i)] = d;
        sum += d;
    }
    for (auto &d : durations) d = sum > 0 ? d * duration / sum : 0;
    Random &rng = Random::get();
    float angle = rng.range(0.f, 360.f);
    float fade = 1;
    float step = 1.f / static_cast<float>(count);
    std::vector<Vector3> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count - 1; ++i) {
        // Turning back by 180 degrees sends each swing roughly opposite the last, and randomness
        // is the greatest deviation from that in degrees: at 0 all swings lie on one line.
        if (i > 0) angle = angle - 180 + rng.range(-randomness, randomness);
        float r = angle * mathf::PI / 180.f;
        float c = std::cos(r), sn = std::sin(r);
        // x and z share the cosine while y has the sine, so x and z swing in step.
        out[static_cast<std::size_t>(i)] = Vector3(c * strength.x, sn * strength.y, c * strength.z) * fade;
        // With 4 keyframes the factors are 1, 0.75 and 0.5; the last keyframe is not filled in the
        // loop and stays zero, which brings the value back to the start with or without fading.
        if (fadeOut) fade -= step;
    }
    return out;
}

// Finds the offset at progress e by walking through the keyframe times. With times 0.1, 0.2, 0.3,
// 0.4 and e = 0.2, the first uses up 0.1, leaving 0.1 of the second's 0.2; f is 0.5, and OutQuad
// makes that 0.75 of the way from offset 0 to offset 1.
Vector3 keyframeAt(const std::vector<Vector3> &offsets, const std::vector<float> &durations, float e) {
    // From 1 on the last offset is returned directly, so rounding in the sums cannot leave the
    // value short of it.
    if (offsets.empty() || e >= 1) return offsets.empty() ? Vector3{} : offsets.back();
    float total = 0;
    for (float d : durations) total += d;
    float tau = std::max(0.f, e) * total;
    // The first swing starts from zero, which is the captured start value itself.
    Vector3 prev{};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        float d = i < durations.size() ? durations[i] : 0;
        // The last keyframe takes whatever time is left, even if rounding leaves tau slightly
        // above its duration.
        if (tau <= d || i + 1 == offsets.size()) {
            float f = d > 0 ? std::clamp(tau / d, 0.f, 1.f) : 1.f;
            return mathf::lerp(prev, offsets[i], easing::evaluate(Ease::OutQuad, f));
        }
        tau -= d;
        prev = offsets[i];
    }
    return offsets.back();
}
} // namespace detail

// Tweens made from bare getters and setters have no target, so the manager has nothing to check
// for destruction: whatever the functions refer to must outlive the tween.
TweenPtr to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return make(linearPlugin<float>(std::move(get), std::move(set), end, duration), nullptr);
}
TweenPtr to(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    auto fget = [get] { return static_cast<float>(get()); };
    // Interpolates in float and rounds each written value to the nearest integer, so 1.6 is
    // written as 2; a plain cast would drop the fraction and lag behind.
    auto fset = [set](float v) { set(static_cast<int>(std::lround(v))); };
    return make(linearPlugin<float>(fget, fset, static_cast<float>(end), duration), nullptr);
}
TweenPtr to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return make(linearPlugin<Vector2>(std::move(get), std::move(set), end, duration), nullptr);
}
TweenPtr to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return make(linearPlugin<Vector3>(std::move(get), std::move(set), end, duration), nullptr);
}
TweenPtr to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return make(linearPlugin<Color>(std::move(get), std::move(set), end, duration), nullptr);
}

// Registered like any tween, but add() leaves the ease and loop type of a sequence alone. Tweens
// that join it stay in the manager's list, where update() passes over them.
std::shared_ptr<Sequence> sequence() {
    auto s = Sequence::create();
    if (Engine::current()) tweens().add(s);
    return s;
}

TweenPtr move(Transform &t, Vector3 end, float duration, bool snapping) {
    return make(linearPlugin<Vector3>(worldPos(&t), snapped(setWorldPos(&t), snapping), end, duration), t.gameObject());
}
TweenPtr moveX(Transform &t, float end, float d, bool s) { return axisMove(t, worldPos(&t), setWorldPos(&t), 0, end, d, s); }
TweenPtr moveY(Transform &t, float end, float d, bool s) { return axisMove(t, worldPos(&t), setWorldPos(&t), 1, end, d, s); }
TweenPtr moveZ(Transform &t, float end, float d, bool s) { return axisMove(t, worldPos(&t), setWorldPos(&t), 2, end, d, s); }
TweenPtr localMove(Transform &t, Vector3 end, float duration, bool snapping) {
    return make(linearPlugin<Vector3>(localPos(&t), snapped(setLocalPos(&t), snapping), end, duration), t.gameObject());
}
TweenPtr localMoveX(Transform &t, float end, float d, bool s) { return axisMove(t, localPos(&t), setLocalPos(&t), 0, end, d, s); }
TweenPtr localMoveY(Transform &t, float end, float d, bool s) { return axisMove(t, localPos(&t), setLocalPos(&t), 1, end, d, s); }
TweenPtr localMoveZ(Transform &t, float end, float d, bool s) { return axisMove(t, localPos(&t), setLocalPos(&t), 2, end, d, s); }
TweenPtr anchorPos(Transform &t, Vector2 end, float duration, bool snapping) {
    return make(linearPlugin<Vector2>(anchored(&t), snapped(setAnchored(&t), snapping), end, duration), t.gameObject());
}
// Does the work of axisMove() for the two-component anchored position, since axisMove() takes
// Vector3 accessors.
TweenPtr anchorPosX(Transform &t, float end, float duration, bool snapping) {
    return make(linearPlugin<float>(axisGetter(anchored(&t), 0), snapped(axisSetter(anchored(&t), setAnchored(&t), 0), snapping),
                                    end, duration),
                t.gameObject());
}
TweenPtr anchorPosY(Transform &t, float end, float duration, bool snapping) {
    return make(linearPlugin<float>(axisGetter(anchored(&t), 1), snapped(axisSetter(anchored(&t), setAnchored(&t), 1), snapping),
                                    end, duration),
                t.gameObject());
}
TweenPtr anchorMin(Transform &tr, Vector2 end, float duration) {
    Transform *t = &tr;
    return make(linearPlugin<Vector2>([t] { return t->anchorMin(); }, [t](Vector2 v) { t->setAnchorMin(v); }, end, duration),
                tr.gameObject());
}
TweenPtr anchorMax(Transform &tr, Vector2 end, float duration) {
    Transform *t = &tr;
    return make(linearPlugin<Vector2>([t] { return t->anchorMax(); }, [t](Vector2 v) { t->setAnchorMax(v); }, end, duration),
                tr.gameObject());
}
TweenPtr size(Transform &tr, Vector2 end, float duration) {
    Transform *t = &tr;
    return make(linearPlugin<Vector2>([t] { return t->sizeDelta(); }, [t](Vector2 v) { t->setSizeDelta(v); }, end, duration),
                tr.gameObject());
}

// One number scales all three axes to the same value, not in proportion to the current scale.
TweenPtr scale(Transform &t, float end, float duration) { return scale(t, Vector3(end, end, end), duration); }
TweenPtr scale(Transform &t, Vector3 end, float duration) {
    return make(linearPlugin<Vector3>(scaleOf(&t), setScale(&t), end, duration), t.gameObject());
}
TweenPtr scaleX(Transform &t, float end, float d) { return axisMove(t, scaleOf(&t), setScale(&t), 0, end, d, false); }
TweenPtr scaleY(Transform &t, float end, float d) { return axisMove(t, scaleOf(&t), setScale(&t), 1, end, d, false); }
TweenPtr scaleZ(Transform &t, float end, float d) { return axisMove(t, scaleOf(&t), setScale(&t), 2, end, d, false); }

TweenPtr rotate(Transform &t, Vector3 end, float duration, RotateMode mode) { return rotateImpl(t, end, duration, mode, false); }
TweenPtr localRotate(Transform &t, Vector3 end, float duration, RotateMode mode) {
    return rotateImpl(t, end, duration, mode, true);
}

// The punch factories differ only in the property they swing. punchOffsets() fills d with the
// keyframe times, so it has to run before d is moved into keyframes().
TweenPtr punchScale(Transform &t, Vector3 punch, float duration, int vibrato, float elasticity) {
    std::vector<float> d;
    auto off = detail::punchOffsets(punch, duration, vibrato, elasticity, d);
    return keyframes(scaleOf(&t), setScale(&t), std::move(off), std::move(d), duration, t.gameObject());
}
TweenPtr punchPosition(Transform &t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    std::vector<float> d;
    auto off = detail::punchOffsets(punch, duration, vibrato, elasticity, d);
    return keyframes(localPos(&t), snapped(setLocalPos(&t), snapping), std::move(off), std::move(d), duration, t.gameObject());
}
// keyframes() works in Vector3, so the anchored position is widened when read and cut back to x
// and y when written.
TweenPtr punchAnchorPos(Transform &tr, Vector2 punch, float duration, int vibrato, float elasticity, bool snapping) {
    Transform *t = &tr;
    std::vector<float> d;
    auto off = detail::punchOffsets(Vector3(punch), duration, vibrato, elasticity, d);
    auto set = snapped<Vector3>([t](Vector3 v) { t->setAnchoredPosition(v.xy()); }, snapping);
    return keyframes([t] { return Vector3(t->anchoredPosition()); }, set, std::move(off), std::move(d), duration,
                     tr.gameObject());
}
// The punch is in degrees and is added to the captured local Euler angles axis by axis.
TweenPtr punchRotation(Transform &tr, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform *t = &tr;
    std::vector<float> d;
    auto off = detail::punchOffsets(punch, duration, vibrato, elasticity, d);
    return keyframes([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->setLocalEulerAngles(v); }, std::move(off),
                     std::move(d), duration, tr.gameObject());
}

TweenPtr shakePosition(Transform &t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
    std::vector<float> d;
    auto off = detail::shakeOffsets(strength, duration, vibrato, randomness, fadeOut, d);
    return keyframes(localPos(&t), snapped(setLocalPos(&t), snapping), std::move(off), std::move(d), duration, t.gameObject());
}
// A single strength shakes x and y only; the zero in z keeps the object at its depth.
TweenPtr shakePosition(Transform &t, float duration, float strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
    return shakePosition(t, duration, Vector3(strength, strength, 0), vibrato, randomness, snapping, fadeOut);
}
TweenPtr shakeAnchorPos(Transform &tr, float duration, Vector2 strength, int vibrato, float randomness, bool snapping,
                        bool fadeOut) {
    Transform *t = &tr;
    std::vector<float> d;
    auto off = detail::shakeOffsets(Vector3(strength), duration, vibrato, randomness, fadeOut, d);
    auto set = snapped<Vector3>([t](Vector3 v) { t->setAnchoredPosition(v.xy()); }, snapping);
    return keyframes([t] { return Vector3(t->anchoredPosition()); }, set, std::move(off), std::move(d), duration,
                     tr.gameObject());
}
TweenPtr shakeScale(Transform &t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    std::vector<float> d;
    auto off = detail::shakeOffsets(strength, duration, vibrato, randomness, fadeOut, d);
    return keyframes(scaleOf(&t), setScale(&t), std::move(off), std::move(d), duration, t.gameObject());
}
// Strength is the greatest swing in degrees on each axis, added to the captured local Euler
// angles.
TweenPtr shakeRotation(Transform &tr, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform *t = &tr;
    std::vector<float> d;
    auto off = detail::shakeOffsets(strength, duration, vibrato, randomness, fadeOut, d);
    return keyframes([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->setLocalEulerAngles(v); }, std::move(off),
                     std::move(d), duration, tr.gameObject());
}

// With snapping the arc's height is rounded too, since the setter receives the finished position.
TweenPtr jump(Transform &t, Vector3 end, float power, int numJumps, float duration, bool snapping) {
    return jumpImpl(worldPos(&t), snapped(setWorldPos(&t), snapping), end, power, numJumps, duration, t.gameObject());
}
TweenPtr localJump(Transform &t, Vector3 end, float power, int numJumps, float duration, bool snapping) {
    return jumpImpl(localPos(&t), snapped(setLocalPos(&t), snapping), end, power, numJumps, duration, t.gameObject());
}
// The arc is added to the anchored y, so power is in the units of the anchored position.
TweenPtr jumpAnchorPos(Transform &tr, Vector2 end, float power, int numJumps, float duration, bool snapping) {
    Transform *t = &tr;
    auto set = snapped<Vector3>([t](Vector3 v) { t->setAnchoredPosition(v.xy()); }, snapping);
    return jumpImpl([t] { return Vector3(t->anchoredPosition()); }, set, Vector3(end), power, numJumps, duration,
                    tr.gameObject());
}

TweenPtr path(Transform &t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return pathImpl(worldPos(&t), setWorldPos(&t), std::move(waypoints), duration, type, t.gameObject());
}
// Waypoints are in the parent's space here and in world space in path(); either way the captured
// position comes first.
TweenPtr localPath(Transform &t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return pathImpl(localPos(&t), setLocalPos(&t), std::move(waypoints), duration, type, t.gameObject());
}

} // namespace engine::tween
