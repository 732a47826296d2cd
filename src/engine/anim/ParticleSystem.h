#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/GameObject.h"
#include "engine/assets/Sprite.h"

namespace engine {

// A particle emitter: it emits emissionRate particles a second for `duration` seconds (again and
// again when looping), each living startLifetime seconds. Particles fly out from the object at
// startSpeed units a second, spread evenly round it, and fade out over their life.
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float emissionRate = 10;   // particles per second
    int maxParticles = 1000;
    float simulationSpeed = 1;
    std::shared_ptr<Sprite> sprite;   // drawn at each particle; a plain square without one
    float startSize = 10;
    float startSpeed = 100;
    Color startColor = Color::white();

    // Where each live particle is, in the object's local space, with its size and colour.
    struct Particle {
        Vector2 position;
        float size;
        Color color;
    };
    void forEachParticle(const std::function<void(const Particle &)> &fn) const;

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
    struct Birth {
        float clock;           // age clock at birth
        std::uint32_t serial;  // picks its direction
    };
    std::deque<Birth> births_;
    std::uint32_t serial_ = 0;
    float clock_ = 0;            // seconds simulated since play
    float time_ = 0;             // seconds into the current cycle
    float pending_ = 0;          // fractional particles owed
    bool playing_ = false, paused_ = false, emitting_ = false;
};

} // namespace engine
