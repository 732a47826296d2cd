/*
 * Runs a spin as a small state machine on fixed steps. SpinTheBall resets the flags and works out
 * the stop slot from SelectedNumber, so SetWinningNumber belongs before it. UpdateBall then
 * circles the ball until the minimum time has passed, OnWinResponseReceive has been called and the
 * stop slot comes round. After the drop, UpdateStopRotation slows the animators and flips the
 * direction for the next spin. Turbo mode skips all this and places the ball directly.
 */
#include "roulette/Wheel2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteUIManager.h"
#include "services/ExtensionMethods.h"
#include "services/SoundManager.h"

namespace {
// Brings an angle into 0 to 360. fmod keeps the sign, so -30 needs a full turn added and becomes
// 330, while 390 becomes 30.
float normalised(float degrees) {
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360.f : a;
}
RouletteManager *controller() { return RouletteManager::Instance(); }
} // namespace

bool Wheel2D::american() const { return rouletteUIManager && !rouletteUIManager->IsEuropeanRoulette; }

void Wheel2D::start() {
    // Degrees per pocket: 37 numbers give about 9.73. An empty list falls back to a full turn,
    // which avoids dividing by zero.
    angleOffset = numbersList.empty() ? 360.f : 360.f / static_cast<float>(numbersList.size());
    IsReverseMode = false;
    if (BallImage) ballStartPosition = BallImage->transform().localPosition();
    started_ = true;
}

std::int32_t Wheel2D::GenerateRandomWinNumber() { return engine::Random::get().range(0, 37); }

void Wheel2D::SetWinningNumber(std::int32_t winningNumber) {
    SelectedNumber = winningNumber;
    auto *rm = controller();
    RouletteUIManager *ui = rouletteUIManager.get();
    // With turbo on and no bets placed, the result is shown at once. With bets, the number is only
    // stored here.
    if (rm && rm->IsTurboModeSpin && ui && rm->bets.empty()) {
        ui->_isSpinning = false;
        OnTurboModeSelection();
    }
    if (auto *gm = RouletteManager::Host()) gm->SendGameState(toString(SliderStates::GameInProgress));
}

void Wheel2D::SpinTheBall() {
    auto *rm = controller();
    if (rm && rm->IsTurboModeSpin) return;
    bRouletteStop = false;
    currentAnimationTime = IsReverseMode ? -3.f : 3.f;
    if (BallImage && ParentRoulette) {
        // The last drop left the ball under a pocket. It has to return to ParentRoulette to be
        // carried round, and before the position is set, because that position is local to the
        // parent.
        BallImage->gameObject()->setParent(ParentRoulette.get(), false);
        BallImage->transform().setLocalPosition(ballStartPosition);
    }
    if (ParentRoulette) ParentRoulette->transform().setLocalEulerAngles({-50, 0, 0});
    SetSpeedMultiplier(speedOfWheel);
    bRotateBall = true;
    timeElapsed = 0;
    bDefaultBallRotationStop = false;
    NormalModeNumberSelection(SelectedNumber);
    engine::Ref<Wheel2D> self(this);
    // Sets the shortest roll: UpdateBall will not stop the ball until this flag is up. The Ref
    // guards against the component being gone when the call fires.
    invoke("InvokeDefaultWheelDuration", 3.f, [self] {
        if (self) self->bDefaultBallRotationStop = true;
    });
    if (domeAnimator && !american()) domeAnimator->play(DomeAnimationName);
    if (frameAnimator) {
        frameAnimator->setEnabled(true);
        frameAnimator->play(FrameAnimationName);
    }
    if (poleAnimator) poleAnimator->play(PoleAnimationName);
    if (numberAnimator) {
        numberAnimator->setEnabled(true);
        numberAnimator->play(WheelAnimationName);
    }
    RouletteManager::PlaySound("ballSpinStartLong");
}

// Picks the slot ten places before the number in the current direction's list, wrapping at the
// start. With 37 numbers, index 15 gives slot 5 and index 4 gives -6, so 31. A number not in the
// list counts as index -1 and gives slot 26, so an unset number still has a slot at which
// UpdateBall can raise its alert.
void Wheel2D::NormalModeNumberSelection(std::int32_t number) {
    const auto &list = pocketList();
    auto it = std::find(list.begin(), list.end(), number);
    std::int32_t index = it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
    std::int32_t slot = index - 10;
    if (slot < 0) slot += static_cast<std::int32_t>(list.size());
    iCurrentSlot = slot;
}

void Wheel2D::SetSpeedMultiplier(float fSpeed) {
    for (auto *a : {poleAnimator.get(), numberAnimator.get(), frameAnimator.get()})
        if (a) a->setFloat("speedMultiplier", fSpeed);
    if (domeAnimator && !american()) domeAnimator->setFloat("speedMultiplier", fSpeed);
}

std::int32_t Wheel2D::SlotUnderBall() const {
    const auto &list = pocketList();
    if (list.empty() || angleOffset <= 0) return 0;
    float a = ParentRoulette ? normalised(ParentRoulette->transform().localEulerAngles().z) : 0.f;
    float b = numberImage ? normalised(numberImage->transform().localEulerAngles().z) : 0.f;
    // The difference is swapped in reverse, so that slots count along numbersListReverse. Both
    // angles are below 360, so one added turn is enough to make it positive.
    float relative = IsReverseMode ? a - b : b - a;
    if (relative < 0) relative += 360.f;
    // Adding half a pocket centres each slot on its angle. With 37 pockets, 20 degrees gives slot
    // 2, and 356 gives 37, which the next line wraps to 0.
    auto slot = static_cast<std::int32_t>((angleOffset / 2 + relative) / angleOffset);
    if (slot >= static_cast<std::int32_t>(list.size()) || slot < 0) slot = 0;
    return slot;
}

void Wheel2D::fixedUpdate() {
    UpdateBall(engine::Time::fixedDeltaTime());
    UpdateStopRotation();
}

void Wheel2D::UpdateBall(float dt) {
    auto *rm = controller();
    if (bRotateBall) {
        if (timeElapsed < lerpDuration) {
            float base = rouletteUIManager && rouletteUIManager->IsEuropeanRoulette ? 300.f : 450.f;
            // Slows the ball over three seconds from 300 to about 100 degrees a second on a
            // European wheel, or from 450 to about 250 otherwise. After lerpDuration the last
            // speed holds.
            ballRoationSpeed = base - 200.f * std::clamp(timeElapsed / 3.f, 0.f, 1.f);
            timeElapsed += dt;
        }
        if (ParentRoulette) {
            auto e = ParentRoulette->transform().localEulerAngles();
            e.z += (IsReverseMode ? 1.f : -1.f) * ballRoationSpeed * dt;
            e.z = normalised(e.z);
            ParentRoulette->transform().setLocalEulerAngles(e);
        }
        if (SlotUnderBall() == iCurrentSlot && bDefaultBallRotationStop) {
            auto *gm = GameManager::instance();
            bool lossLimit = gm && gm->IsLossLimitBreached;
            // The minimum roll is over and no number has come, so the spin ends with an alert.
            // When the loss limit is breached the ball keeps circling instead.
            if (SelectedNumber < 0 && !lossLimit) {
                if (rm) rm->IsAwaitingSpinReply = false;
                if (rouletteUIManager)
                    rouletteUIManager->CreatBetLimitAlert(false, ExtensionMethods::GetLocalizedValue("somethingWentWrong"),
                                                          true);
                bDefaultBallRotationStop = false;
                bRotateBall = false;
                return;
            }
            // If the number is known but the win response is not, the ball goes on and gets its
            // next chance when the slot comes round again.
            if (bBallRotationStop && SelectedNumber >= 0) {
                engine::GameObject *pocket =
                    positionsRect ? positionsRect->find(std::to_string(SelectedNumber)) : nullptr;
                if (BallImage && pocket) BallImage->gameObject()->setParent(pocket, true);
                if (SoundManager::Instance()) SoundManager::StopAllPausableSounds();
                RouletteManager::PlaySound("numberWheelPass3");
                engine::Ref<Wheel2D> self(this);
                if (BallImage) {
                    // Under the pocket, local zero is the pocket itself, so this move ends there.
                    // The result is shown only on arrival.
                    engine::tween::localMove(BallImage->transform(), {0, 0, 0}, 1.5f)->onComplete([self] {
                        if (self) self->ShowWinningNumber();
                    });
                } else {
                    ShowWinningNumber();
                }
                // Clearing the flags now keeps the next fixed step from starting a second drop.
                bBallRotationStop = false;
                bDefaultBallRotationStop = false;
                bRotateBall = false;
                invoke("InvokeRouletteRotationToStop", 3.f, [self] {
                    if (self) self->bRouletteStop = true;
                });
            }
        }
    }
    // RouletteBall follows the image on each step. In turbo mode PlaceBallOn sets its position,
    // which following would overwrite.
    if (!(rm && rm->IsTurboModeSpin) && RouletteBall && BallImage)
        RouletteBall->transform().setPosition(BallImage->transform().position());
}

void Wheel2D::UpdateStopRotation() {
    if (!bRouletteStop) return;
    // Changes by a set amount per step, not by time: from 3 the speeds are 2.3, 1.6, 0.9 and 0.2,
    // and the fifth step ends the slowdown.
    currentAnimationTime += IsReverseMode ? 0.7f : -0.7f;
    bool going = IsReverseMode ? currentAnimationTime < 0 : currentAnimationTime > 0;
    if (going) {
        SetSpeedMultiplier(currentAnimationTime);
        return;
    }
    bRouletteStop = false;
    currentAnimationTime = 0;
    SetSpeedMultiplier(0);
    // Also switches pocketList() to the other list, so this must wait until the spin is over.
    IsReverseMode = !IsReverseMode;
    speedOfWheel = IsReverseMode ? -3.f : 3.f;
}

void Wheel2D::ShowWinningNumber() {
    if (SoundManager::Instance()) SoundManager::StopAllPausableSounds();
    RouletteManager::PlaySound("ballStop");
    MovedToPosition();
    PlaceBallOn(SelectedNumber);
}

void Wheel2D::MovedToPosition() {
    if (rouletteUIManager) rouletteUIManager->SetSpinNumberSideView(SelectedNumber);
}

void Wheel2D::PlaceBallOn(std::int32_t number) {
    // Pockets are found by name, the number written as text, such as "17".
    findObject = positionsRect ? positionsRect->find(std::to_string(number)) : nullptr;
    if (findObject && RouletteBall) RouletteBall->transform().setPosition(findObject->transform().position());
}

void Wheel2D::TurboModeNumberSelection(std::int32_t number) { PlaceBallOn(number); }

void Wheel2D::OnTurboModeSelection() {
    if (SelectedNumber < 0) {
        if (rouletteUIManager)
            rouletteUIManager->CreatBetLimitAlert(false, ExtensionMethods::GetLocalizedValue("somethingWentWrong"), true);
        return;
    }
    RouletteManager::PlaySound("ballStop");
    if (rouletteUIManager) rouletteUIManager->SetSpinNumberSideView(SelectedNumber);
    TurboModeNumberSelection(SelectedNumber);
    // Both animators stay off until SpinTheBall enables them for a normal spin.
    if (numberAnimator) {
        numberAnimator->play(WheelAnimationName, 0, 0.f);
        numberAnimator->setEnabled(false);
    }
    if (frameAnimator) frameAnimator->setEnabled(false);
}

void Wheel2D::Halt() {
    bRotateBall = bRouletteStop = bBallRotationStop = bDefaultBallRotationStop = false;
    // Drops the delayed calls too, as they would raise the stop flags again after the reset.
    cancelInvoke();
}

void Wheel2D::onDisable() {
    // Before start() has run there is no spin to reset.
    if (!started_) return;
    for (auto *a : {poleAnimator.get(), numberAnimator.get(), frameAnimator.get()})
        if (a) a->rebind();
    if (domeAnimator && !american()) domeAnimator->rebind();
    if (frameImage && frameSprite) frameImage->sprite = frameSprite;
    if (numberImage) {
        if (rouletteUIManager && rouletteUIManager->IsEuropeanRoulette)
            numberImage->transform().setLocalEulerAngles({-54, 0, 0});
        else
            numberImage->transform().setEulerAngles({-48, 0, 0});
    }
    if (ParentRoulette) ParentRoulette->transform().setLocalEulerAngles({-50, 0, 0});
    currentAnimationTime = 3;
    // A spin cut short starts the next one forward; a finished spin keeps its flipped direction, so
    // that consecutive spins alternate although the table hides the wheel after each.
    if (bRotateBall || bRouletteStop || bBallRotationStop) {
        bRotateBall = bRouletteStop = bBallRotationStop = bDefaultBallRotationStop = false;
        IsReverseMode = false;
    }
    speedOfWheel = IsReverseMode ? -3.f : 3.f;
}

ENGINE_REGISTER_COMPONENT(Wheel2D, "Wheel2D") {
    t.field("rouletteUIManager", &Wheel2D::rouletteUIManager);
    t.field("frameSprite", &Wheel2D::frameSprite);
    t.field("frameImage", &Wheel2D::frameImage);
    t.field("numberImage", &Wheel2D::numberImage);
    t.field("BallImage", &Wheel2D::BallImage);
    t.field("poleAnimator", &Wheel2D::poleAnimator);
    t.field("frameAnimator", &Wheel2D::frameAnimator);
    t.field("numberAnimator", &Wheel2D::numberAnimator);
    t.field("domeAnimator", &Wheel2D::domeAnimator);
    t.field("RouletteBall", &Wheel2D::RouletteBall);
    t.field("ParentRoulette", &Wheel2D::ParentRoulette);
    t.field("positionsRect", &Wheel2D::positionsRect);
    t.field("numbersList", &Wheel2D::numbersList);
    t.field("numbersListReverse", &Wheel2D::numbersListReverse);
}
