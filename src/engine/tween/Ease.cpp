/*
 * Maps a normalised time to an eased progress value with one closed formula per curve, keeping no
 * state between calls. Times at or beyond the ends are answered before any formula runs. Back and
 * elastic curves may leave the range 0 to 1 in between, so callers must accept values outside it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::easing {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas that each touch 1 where they meet. 7.5625 is 2.75 squared, so the first reaches 1
// at t = 1/2.75; the second starts there at 0.25 + 0.75 = 1 and dips to 0.75 in its middle.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase offset of the elastic curves for an amplitude and period.
float elasticShift(float &amplitude, float period) {
    // Amplitudes below 1 are raised in the caller's variable too, because asin(1 / amplitude) has
    // no value there. The shift makes the sine -1/amplitude at phase zero, so OutElastic starts
    // from 1 - 1 = 0. An amplitude of 2 gives period / 12.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * std::asin(1 / amplitude);
}
} // namespace

float evaluate(Ease ease, float t, float s, float period) {
    // Pins the ends exactly. The InExpo formula alone would give about 0.001 at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8 * t * t * t * t;
        float u = 2 * t - 2;
        return 1 - 0.5f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1;
        return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16 * t * t * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo: return std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.f, 20 * t - 10);
        return 1 - 0.5f * std::pow(2.f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
        float u = t - 1;
        return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
        float u = 2 * t - 2;
        return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        // Each half covers only half the range, so the overshoot is enlarged: with s = 1.70158 the
        // dip stays near 0.1, as in InBack.
        float k = s * 1.525f;
        float u = 2 * t;
        if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
        u -= 2;
        return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InElastic: {
        float p = period > 0 ? period : 0.3f;
        float a = s;
        float shift = elasticShift(a, p);
        float u = t - 1;
        return -(a * std::pow(2.f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        float p = period > 0 ? period : 0.3f;
        float a = s;
        float shift = elasticShift(a, p);
        return a * std::pow(2.f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
        float p = period > 0 ? period : 0.45f;
        float a = s;
        float shift = elasticShift(a, p);
        // u runs from -1 to 1, and both halves give 0.5 at u = 0.
        float u = 2 * t - 1;
        if (u < 0) return -0.5f * (a * std::pow(2.f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
        return a * std::pow(2.f, -10 * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
        // The first half is the bounce mirrored and halved: t = 0.25 gives 0.5 * (1 - 0.765625),
        // about 0.117.
        if (t < 0.5f) return 0.5f * (1 - outBounce(1 - 2 * t));
        return 0.5f * outBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

} // namespace engine::easing
