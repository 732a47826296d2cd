#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Casino::SliderGames::Roulette {

// The ball-physics wheel: stepped in fixed steps, it turns the ring, spirals the ball in with bounces
// until it rests, waits for the pocket of winningNumber to pass under it, drops it in and runs down.
class RouletteWheel : public engine::Component {
public:
    static constexpr float MIN_POSITION = 155, MAX_POSITION = 225;
    static constexpr float MIN_SCALE = 1.0f, MAX_SCALE = 1.125f;
    static constexpr float MIN_SPEED = 0, MAX_SPEED = 5;
    static constexpr float BOUNCE_SPEED = 4, BOUNCE_ACCELERATION = 25;
    static constexpr std::array<std::int32_t, 37> NUMBERS_37 = {
        0, 26, 3, 35, 12, 28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5,
        10, 23, 8, 30, 11, 36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19, 15, 32};
    static constexpr std::array<std::int32_t, 13> NUMBERS_13 = {0, 4, 11, 6, 7, 2, 9, 8, 1, 10, 3, 12, 5};

    // Raised once per spin when the ring stops, with the number it landed on.
    static engine::Event<std::int32_t> OnRouletteWheelStopped;

    engine::Ref<engine::GameObject> numbersTransform, numbersShadowTransform, handleTransform, handleShadowTransform;
    engine::Ref<engine::GameObject> ballPivotTransform, ballRectTransform;
    std::int32_t noOfNumbers = 37;
    std::int32_t winningNumber = -1;
    bool spinWheel = false;
    bool updateWheel = false, updateBall = false, rotateBall = false;
    float wheelSpeed = 0, linearSpeed = 0, radialSpeed = 0;
    float wheelAcceleration = 0, linearAcceleration = 0, radialAcceleration = 0;
    float angleOffset = 0;
    engine::Vector3 rotationalAxis{};

    void StartSpin(engine::Vector3 axis);
    void GenerateRandomWinNumber();
    // One fixed step of dt seconds.
    void Step(float dt);
    // The number in the pocket under an angle past the ring's zero, -1 when the wheel has no table.
    std::int32_t NumberAt(float relativeAngle) const;
    // Stops a spin without raising the stop event.
    void Halt() { spinWheel = false; }

    void awake() override;
    void fixedUpdate() override;

private:
    void StepWheel(float dt);
    void StepBall(float dt);
};

} // namespace Casino::SliderGames::Roulette
