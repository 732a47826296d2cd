#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}
class RouletteUIManager;

// The wheel screen's 2D wheel: a turning number ring and a ball that circles and, once the number
// is known and it has rolled long enough, drops into that number's pocket. Runs on fixed steps.
class Wheel2D : public engine::Component {
public:
    engine::Ref<RouletteUIManager> rouletteUIManager;
    std::shared_ptr<engine::Sprite> frameSprite;
    engine::Ref<engine::ui::Image> frameImage, numberImage, BallImage;
    engine::Ref<engine::Animator> poleAnimator, frameAnimator, numberAnimator, domeAnimator;
    std::string DomeAnimationName = "DomeAnim", FrameAnimationName = "FrameAnim", PoleAnimationName = "PoleAnim",
                WheelAnimationName = "WheelAnimation";
    engine::Ref<engine::GameObject> RouletteBall, ParentRoulette, positionsRect;
    std::vector<std::int32_t> numbersList, numbersListReverse;

    std::int32_t SelectedNumber = -1;
    float speedOfWheel = 3;
    float currentAnimationTime = 3;
    float angleOffset = 0;
    float ballRoationSpeed = 0;
    float timeElapsed = 0, lerpDuration = 3;
    bool IsReverseMode = false;
    bool bRouletteStop = false, bBallRotationStop = false, bDefaultBallRotationStop = false, bRotateBall = false;
    std::int32_t iCurrentSlot = 0;
    engine::Vector3 ballStartPosition;
    engine::Ref<engine::GameObject> findObject;

    void SpinTheBall();
    void SetWinningNumber(std::int32_t winningNumber);
    void OnWinResponseReceive() { bBallRotationStop = true; }
    void OnTurboModeSelection();
    void NormalModeNumberSelection(std::int32_t number);
    void TurboModeNumberSelection(std::int32_t number);
    void ShowWinningNumber();
    void MovedToPosition();
    void SetSpeedMultiplier(float fSpeed);
    void ResetSelectedNumber() { SelectedNumber = -1; }
    static std::int32_t GenerateRandomWinNumber();
    // The pocket slot under the ball for the current angles.
    std::int32_t SlotUnderBall() const;
    // Stops the ball and the calls (the game was left).
    void Halt();

protected:
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    const std::vector<std::int32_t> &pocketList() const { return IsReverseMode ? numbersListReverse : numbersList; }
    bool american() const;
    void UpdateBall(float dt);
    void UpdateStopRotation();
    void PlaceBallOn(std::int32_t number);
    bool started_ = false;
};
