#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's random source; tests seed it.
class Random {
public:
    Random();
    void seed(std::uint64_t s) { rng_.seed(s); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    float range(float min, float max);
    float value() { return range(0.f, 1.f); }

    static Random &get();

private:
    std::mt19937_64 rng_;
};

} // namespace engine
