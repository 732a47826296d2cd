#pragma once
#include <deque>

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

// A particle emitter with real timing but no drawing: it emits emissionRate particles a second
// for `duration` seconds (again and again when looping), each living startLifetime seconds.
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float emissionRate = 10;   // particles per second
    int maxParticles = 1000;
    float simulationSpeed = 1;

    void play();
    // Stops emitting; the live particles die out unless cleared.
    void stop(bool clear = false);
    void pause() { paused_ = true; }
    void clear() { births_.clear(); }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && births_.empty(); }
    int particleCount() const { return static_cast<int>(births_.size()); }
    float time() const { return time_; }
    void setEmissionRate(float perSecond) { emissionRate = perSecond < 0 ? 0 : perSecond; }

    // Advances the simulation by dt seconds.
    void simulate(float dt);

    void awake() override;
    void update() override;

private:
    std::deque<float> births_;   // age clock at each particle's birth
    float clock_ = 0;            // seconds simulated since play
    float time_ = 0;             // seconds into the current cycle
    float pending_ = 0;          // fractional particles owed
    bool playing_ = false, paused_ = false, emitting_ = false;
};

} // namespace engine
