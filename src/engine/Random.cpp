/*
 * Draws uniform ints and floats, from the current engine's source or, with none, from one shared
 * fallback.
 */
#include "engine/Random.h"

#include "engine/Engine.h"

namespace engine {

Random::Random() : rng_(std::random_device{}()) {}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(rng_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    // The distribution excludes its upper bound, so the bound moves one double above max to let
    // max itself come up.
    std::uniform_real_distribution<double> d(min, std::nextafter(static_cast<double>(max), 1e300));
    return static_cast<float>(d(rng_));
}

Random &Random::get() {
    static Random fallback;
    Engine *e = Engine::current();
    return e ? e->random() : fallback;
}

} // namespace engine
