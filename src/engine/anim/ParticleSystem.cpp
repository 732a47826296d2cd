/*
 * Simulates particles by storing only when each was born and a serial number; position, fade and
 * direction are worked out from these when forEachParticle is called. simulate moves the clock on,
 * drops expired births, then adds new ones. Births are appended in clock order, so the oldest is
 * at the front. update keeps simulating after a stop, which lets the remaining particles die out.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

void ParticleSystem::play() {
    // Resuming keeps the cycle time and the owed fraction; only a fresh start resets them.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    pending_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    // Lifting the pause lets the particles left behind go on ageing. clock_ is not reset, because
    // their ages are measured against it.
    paused_ = false;
    emitting_ = false;
    time_ = 0;
    pending_ = 0;
    if (clearParticles) births_.clear();
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::update() {
    if (!paused_) simulate(Time::deltaTime() * simulationSpeed);
}

namespace {
constexpr int kParticleCap = 100000;
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // In slices no longer than a cycle, so emission starts and stops on time; a cycle shorter than
    // a thousandth of the frame is not sliced further.
    for (int slices = 0; dt > 0 && slices < 1000; ++slices) {
        float step = dt;
        // With duration 5, time 4.9 and dt 0.3, the slices are about 0.1 and 0.2, so the second
        // belongs to the next cycle or emits nothing.
        if (emitting_ && duration > 0) step = std::min(step, duration - time_);
        // If duration was lowered below the time already reached, nothing of the cycle remains and
        // the rest of dt is taken whole.
        if (step <= 0) step = dt;
        // Moved on before expiry and births: expired particles make room under the cap, and new
        // ones start at age 0.
        clock_ += step;
        while (!births_.empty() && clock_ - births_.front().clock >= startLifetime) births_.pop_front();
        if (emitting_) {
            pending_ += emissionRate * step;
            // More than a full system's worth at once can't be born anyway; a system holds at most
            // kParticleCap, whatever a downloaded template asks for.
            const int cap = std::clamp(maxParticles, 0, kParticleCap);
            // Written as a negation so that NaN is caught too. The bound also keeps the conversion
            // to int in range.
            if (!(pending_ <= static_cast<float>(cap) + 1)) pending_ = static_cast<float>(cap) + 1;
            if (pending_ < 0) pending_ = 0;
            auto n = static_cast<int>(std::floor(pending_));
            // At 10 a second, a 0.25 slice owes 2.5: two are born and 0.5 carries over. Births
            // refused by the cap are dropped, not owed.
            pending_ -= static_cast<float>(n);
            for (int i = 0; i < n && static_cast<int>(births_.size()) < cap; ++i) births_.push_back({clock_, serial_++});
            time_ += step;
            if (duration <= 0 || time_ >= duration) {
                if (loop && duration > 0) time_ -= duration;
                else {
                    emitting_ = false;
                    time_ = std::max(0.f, duration);
                }
            }
        }
        dt -= step;
    }
    // A system that has finished emitting counts as playing until its last particle dies.
    if (playing_ && !emitting_ && births_.empty()) playing_ = false;
}

void ParticleSystem::forEachParticle(const std::function<void(const Particle &)> &fn) const {
    constexpr float kGoldenAngle = 2.39996323f;
    for (const Birth &b : births_) {
        float age = clock_ - b.clock;
        // Successive serials turn by about 137.5 degrees, which spreads directions without lining
        // up. The modulo keeps the angle small enough for float precision.
        float angle = static_cast<float>(b.serial % 100000u) * kGoldenAngle;
        float life = startLifetime > 0 ? mathf::clamp01(age / startLifetime) : 1.f;
        Color c = startColor;
        c.a *= 1.f - life;
        // With the default settings, a particle of age 1 is 100 units out at 0.8 of its starting
        // alpha.
        fn({Vector2{std::cos(angle), std::sin(angle)} * (startSpeed * age), startSize, c});
    }
}

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem") {
    t.field("duration", &ParticleSystem::duration);
    t.field("loop", &ParticleSystem::loop);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("simulationSpeed", &ParticleSystem::simulationSpeed);
    t.field("sprite", &ParticleSystem::sprite);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startColor", &ParticleSystem::startColor);
    t.method("Play", &ParticleSystem::play);
    t.method("Stop", &ParticleSystem::stop);
    t.method("Clear", &ParticleSystem::clear);
}

} // namespace engine
