#pragma once

namespace engine {

// Time as the running frame sees it. Only tick() advances it; nothing reads the wall clock.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float dt);
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float dt);
    static long long frameCount();
    static double realtimeSinceStartup();
    // True while the engine runs its fixed steps.
    static bool inFixedTimeStep();
};

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.f / 3.f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

} // namespace engine
