/*
 * Gives static access to the current engine's time state. Each call looks the engine up anew, and
 * both reads and writes go to its TimeState.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

namespace {
// Without a current engine, calls share one idle state; a time scale set there isn't carried over
// to an engine.
TimeState &ts() {
    static TimeState idle;
    Engine *e = Engine::current();
    return e ? e->timeState() : idle;
}
} // namespace

float Time::time() { return static_cast<float>(ts().time); }
float Time::deltaTime() { return ts().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(ts().unscaledTime); }
float Time::unscaledDeltaTime() { return ts().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return ts().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(ts().fixedTime); }
float Time::timeScale() { return ts().timeScale; }
// A negative scale is stored as 0, so time can pause but not run backwards.
void Time::setTimeScale(float s) { ts().timeScale = s < 0 ? 0 : s; }
void Time::setFixedDeltaTime(float dt) {
    // Zero or a negative step is ignored and the previous one stays.
    if (dt > 0) ts().fixedDeltaTime = dt;
}
float Time::maximumDeltaTime() { return ts().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float dt) {
    if (dt > 0) ts().maximumDeltaTime = dt;
}
long long Time::frameCount() { return ts().frameCount; }
double Time::realtimeSinceStartup() { return ts().realtime; }
bool Time::inFixedTimeStep() { return ts().inFixedStep; }

} // namespace engine
