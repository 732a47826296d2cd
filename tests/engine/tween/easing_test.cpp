/*
 * Compares the easing library with a second set of curve formulas, one for each listed curve. The
 * table pairs an Ease with a plain function of time from 0 to 1, and the main test samples both at
 * seven inner points. The ends are checked apart and exactly, as some formulas only come near 0 or
 * 1 there. Further tests cover times outside the range and the table of names by which a curve can
 * be read from a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas joined at 1/d, 2/d and 2.5/d. Since n equals d squared, each arc meets the next
// at exactly 1. For t = 0.5 the second applies: (0.5 - 1.5/2.75) times 2.75 is -0.125, squared
// 0.015625, plus 0.75 gives 0.765625.
float bounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5f / d) * (t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return n * (t - 2.25f / d) * (t - 2.25f / d) + 0.9375f;
    return n * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}

// The function takes time alone; a curve's overshoot, amplitude and period are written into it as
// constants.
struct Formula {
    Ease ease;
    std::function<float(float)> f;
};

// Each curve written from its textbook definition, independent of the library's arrangement.
const Formula kFormulas[] = {
    {Ease::Linear, [](float t) { return t; }},
    {Ease::InSine, [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, [](float t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, [](float t) { return (1 - std::cos(kPi * t)) / 2; }},
    {Ease::InQuad, [](float t) { return t * t; }},
    {Ease::OutQuad, [](float t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }},
    {Ease::InCubic, [](float t) { return t * t * t; }},
    {Ease::OutCubic, [](float t) { return 1 - std::pow(1 - t, 3.f); }},
    {Ease::InOutCubic, [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }},
    {Ease::InQuart, [](float t) { return std::pow(t, 4.f); }},
    {Ease::OutQuart, [](float t) { return 1 - std::pow(1 - t, 4.f); }},
    {Ease::InOutQuart, [](float t) { return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2; }},
    {Ease::InQuint, [](float t) { return std::pow(t, 5.f); }},
    {Ease::OutQuint, [](float t) { return 1 - std::pow(1 - t, 5.f); }},
    {Ease::InOutQuint, [](float t) { return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2; }},
    {Ease::InExpo, [](float t) { return std::pow(2.f, 10 * t - 10); }},
    {Ease::OutExpo, [](float t) { return 1 - std::pow(2.f, -10 * t); }},
    {Ease::InOutExpo,
     [](float t) { return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2; }},
    {Ease::InCirc, [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc,
     [](float t) {
         // Each half is a quarter circle shrunk to half size. At t = 0.25 the first gives (1 -
         // sqrt(0.75)) / 2, about 0.067.
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
     }},
    {Ease::InBack, [](float t) { return 2.70158f * t * t * t - 1.70158f * t * t; }},
    {Ease::OutBack, [](float t) { return 1 + 2.70158f * std::pow(t - 1, 3.f) + 1.70158f * std::pow(t - 1, 2.f); }},
    {Ease::InOutBack,
     [](float t) {
         // The in-out form widens the overshoot by 1.525, to about 2.595, because each half of the
         // curve is scaled down by two.
         const float c2 = 1.70158f * 1.525f;
         return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                         : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    // Elastic with amplitude 1: the period 0.3 (0.45 in-out) and a quarter-period phase.
    {Ease::InElastic, [](float t) { return -std::pow(2.f, 10 * t - 10) * std::sin((t - 1.075f) * 2 * kPi / 0.3f); }},
    {Ease::OutElastic, [](float t) { return std::pow(2.f, -10 * t) * std::sin((t - 0.075f) * 2 * kPi / 0.3f) + 1; }},
    {Ease::InOutElastic,
     [](float t) {
         // Maps time to -1..1 so that both halves share one sine. At t = 0.5, u is 0 and the sine
         // of a quarter period back is -1, so both branches give 0.5 and the curve has no jump.
         float u = 2 * t - 1;
         return t < 0.5f ? -0.5f * std::pow(2.f, 10 * u) * std::sin((u - 0.1125f) * 2 * kPi / 0.45f)
                         : 0.5f * std::pow(2.f, -10 * u) * std::sin((u - 0.1125f) * 2 * kPi / 0.45f) + 1;
     }},
    {Ease::InBounce, [](float t) { return 1 - bounceOut(1 - t); }},
    {Ease::OutBounce, bounceOut},
    {Ease::InOutBounce,
     [](float t) { return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }},
};

} // namespace

TEST(Easing, MatchesTheCurveFormulasAtSamplePoints) {
    for (const auto &f : kFormulas) {
        bool elastic = f.ease == Ease::InElastic || f.ease == Ease::OutElastic || f.ease == Ease::InOutElastic;
        // The third argument has two meanings: an amplitude for elastic curves, an overshoot for
        // the back curves. Elastic needs 1 to match the table's fixed phase, and the back curves
        // match only if the library's default agrees with the 1.70158 written above.
        float amplitude = elastic ? 1.f : easing::kDefaultOvershoot;
        // 0.5 is among the points because the in-out formulas switch branches there. The tolerance
        // allows for float rounding in formulas arranged differently.
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f})
            EXPECT_NEAR(easing::evaluate(f.ease, t, amplitude), f.f(t), 2e-5f)
                << "ease " << static_cast<int>(f.ease) << " at " << t;
        // The end values must be exact, so the formulas aren't used here: InExpo gives 2^-10 at 0,
        // not 0, and OutExpo falls short of 1 by the same amount.
        EXPECT_EQ(easing::evaluate(f.ease, 0.f, amplitude), 0.f);
        EXPECT_EQ(easing::evaluate(f.ease, 1.f, amplitude), 1.f);
    }
}

TEST(Easing, OutOfRangeTimesClampToTheEnds) {
    // Without the clamp the OutBack formula would give about -4.29 at -0.5.
    EXPECT_EQ(easing::evaluate(Ease::OutBack, -0.5f), 0.f);
    EXPECT_EQ(easing::evaluate(Ease::InElastic, 1.5f), 1.f);
}

TEST(Easing, EnumNamesReadFromFiles) {
    auto &names = EnumNames<Ease>::values();
    // Expects a name for each enumerator, counting from zero up to InOutBounce. An enumerator
    // added after that one needs this line changed.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    bool found = false;
    // The list is searched by name and the value compared, so a name paired with the wrong curve
    // fails as well as a missing name.
    for (auto &[n, v] : names)
        if (n == "OutBounce") found = v == Ease::OutBounce;
    EXPECT_TRUE(found);
}
