/*
 * Runs a spin as a small simulation in which the ball governs the wheel: each landing in StepBall
 * sets a new wheelAcceleration, and StepWheel follows it until the speed falls to 0 and the stop
 * event goes out. StartSpin sets the speeds and flags, then fixedUpdate feeds Step. The flags end
 * in order: rotateBall when the pocket is found, updateBall at the next landing, updateWheel and
 * spinWheel when the ring stands. The outcome is not computed from the motion: winningNumber is
 * given from outside, and the ball waits until that pocket comes round.
 */
#include "sliderroulette/RouletteWheel.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "services/Debug.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/SliderWheelPanelView.h"

namespace Casino::SliderGames::Roulette {

engine::Event<std::int32_t> RouletteWheel::OnRouletteWheelStopped;

namespace {
// The remainder keeps the angle from growing over a long spin: 350 turned by 20 gives 10.
void turn(engine::GameObject *go, float degrees) {
    if (!go) return;
    auto e = go->transform().localEulerAngles();
    e.z = std::fmod(e.z + degrees, 360.f);
    go->transform().setLocalEulerAngles(e);
}
float worldZ(engine::GameObject *go) { return go ? go->transform().eulerAngles().z : 0.f; }
} // namespace

// Set before the first spin because NumberAt divides by it; 0 makes NumberAt answer -1.
void RouletteWheel::awake() { angleOffset = noOfNumbers > 0 ? 360.f / static_cast<float>(noOfNumbers) : 0.f; }

void RouletteWheel::StartSpin(engine::Vector3 axis) {
    if (spinWheel) return;
    if (noOfNumbers != 37 && noOfNumbers != 13) {
        Debug::LogErrorOnProd("PlexaDebug RVQ :RouletteWheel: no pocket table for " + std::to_string(noOfNumbers) +
                              " pockets, the wheel does not spin");
        return;
    }
    angleOffset = 360.f / static_cast<float>(noOfNumbers);
    spinWheel = true;
    updateWheel = updateBall = rotateBall = true;
    rotationalAxis = axis;
    // Speeds are added once per step and only accelerations are scaled by dt, so a wheelSpeed of 5
    // is 5 degrees a step, and another step length changes the distances covered. winningNumber is
    // not reset here.
    wheelSpeed = 0;
    linearSpeed = 5;
    radialSpeed = 0;
    wheelAcceleration = 10;
    linearAcceleration = 0.5f;
    radialAcceleration = 0.25f;
    if (auto *pivot = ballPivotTransform.get()) {
        // The last drop left the pivot under the ring, where it would be carried round on top of
        // its own turning.
        if (auto *ring = numbersTransform.get(); ring && pivot->parent() == ring) {
            // Keep the world angle while it goes back under the wheel.
            float z = worldZ(pivot);
            pivot->setParent(gameObject(), true);
            auto e = pivot->transform().localEulerAngles();
            e.z = z - worldZ(gameObject());
            pivot->transform().setLocalEulerAngles(e);
        }
    }
    if (auto *ball = ballRectTransform.get()) {
        ball->transform().setAnchoredPosition({0, MAX_POSITION});
        ball->transform().setLocalScale({1, 1, 1});
    }
}

void RouletteWheel::GenerateRandomWinNumber() {
    // StepBall reads -1 as no number yet and keeps the ball out of the pockets.
    winningNumber = noOfNumbers > 0 ? engine::Engine::get().random().range(0, noOfNumbers) : -1;
}

std::int32_t RouletteWheel::NumberAt(float r) const {
    if (angleOffset <= 0) return -1;
    // Half a pocket is added so that each pocket is centred on its angle. With 37 pockets of about
    // 9.73 degrees, 20 gives 2.56, so index 2 and number 3; 357 gives 37.19, and index 37 wraps to
    // pocket 0.
    auto index = static_cast<int>((angleOffset / 2 + r) / angleOffset);
    if (index >= noOfNumbers) index = 0;
    if (index < 0) index = 0;
    if (noOfNumbers == 37) return NUMBERS_37[static_cast<std::size_t>(index)];
    if (noOfNumbers == 13) return NUMBERS_13[static_cast<std::size_t>(index)];
    return -1;
}

void RouletteWheel::fixedUpdate() {
    if (spinWheel) Step(engine::Time::fixedDeltaTime());
}

void RouletteWheel::Step(float dt) {
    if (!spinWheel) return;
    if (updateWheel) StepWheel(dt);
    if (updateBall) StepBall(dt);
}

void RouletteWheel::StepWheel(float dt) {
    // The acceleration goes in before the test, or a spin starting at speed 0 would count as
    // stopped.
    wheelSpeed += dt * wheelAcceleration;
    bool stopped = false;
    if (wheelSpeed >= MAX_SPEED) {
        wheelSpeed = MAX_SPEED;
    } else if (wheelSpeed <= MIN_SPEED) {
        wheelSpeed = 0;
        spinWheel = false;
        updateWheel = false;
        stopped = true;
    }
    turn(numbersShadowTransform.get(), wheelSpeed * rotationalAxis.z);
    turn(numbersTransform.get(), wheelSpeed * rotationalAxis.z);
    turn(handleShadowTransform.get(), wheelSpeed * rotationalAxis.z);
    turn(handleTransform.get(), wheelSpeed * rotationalAxis.z);
    // Raised after spinWheel is cleared, so a handler can already call StartSpin.
    if (stopped) OnRouletteWheelStopped.raise(winningNumber);
}

void RouletteWheel::StepBall(float dt) {
    engine::GameObject *pivot = ballPivotTransform.get();
    engine::GameObject *ball = ballRectTransform.get();
    if (rotateBall) {
        if (linearSpeed > 0) {
            linearSpeed = std::max(0.f, linearSpeed - dt * linearAcceleration);
            turn(pivot, -linearSpeed * rotationalAxis.z);
        }
        // The pivot stands still by now and the ring passes under it. With an axis z of 1 the ring
        // moves at most 5 degrees a step, less than a pocket's width, so no pocket is skipped.
        if (winningNumber >= 0 && linearSpeed <= 0 && pivot) {
            float r = std::fmod(worldZ(pivot) - worldZ(numbersTransform.get()), 360.f);
            if (r < 0) r += 360;
            auto index = static_cast<int>((angleOffset / 2 + r) / angleOffset);
            if (index >= noOfNumbers) index = 0;
            if (NumberAt(r) == winningNumber) {
                if (auto *ring = numbersTransform.get()) {
                    float z = worldZ(pivot);
                    pivot->setParent(ring, true);
                    auto e = pivot->transform().localEulerAngles();
                    e.z = std::fmod(z - worldZ(ring) + 360.f, 360.f);
                    pivot->transform().setLocalEulerAngles(e);
                }
                // Eases the ball from where it was caught to the pocket's centre, for example from
                // 20 to 19.46 degrees. The angle is local to the ring, so the ball goes on turning
                // with it meanwhile.
                engine::tween::localRotate(pivot->transform(),
                                           rotationalAxis * (angleOffset * static_cast<float>(index)), 0.5f);
                GameUI::PlaySound("BallStopOnRoulette");
                rotateBall = false;
                auto *g = Globals::Instance();
                if (g && g->isRoulette36)
                    if (GameUI *ui = GameUI::Instance(); ui && ui->wheelPanelView)
                        ui->wheelPanelView->SetSpinResultPanelView(1, winningNumber);
            }
        }
    }
    if (!ball) return;
    radialSpeed -= dt * radialAcceleration;
    auto pos = ball->transform().anchoredPosition();
    pos.y += radialSpeed;
    if (pos.y <= MIN_POSITION) {
        pos.y = MIN_POSITION;
        ball->transform().setAnchoredPosition(pos);
        ball->transform().setLocalScale({MIN_SCALE, MIN_SCALE, 1});
        radialSpeed = BOUNCE_SPEED;
        radialAcceleration = BOUNCE_ACCELERATION;
        // First landing after the pocket was found: the ball rests and the ring brakes at a steady
        // rate, from full speed to 0 in 4 seconds.
        if (!rotateBall) {
            updateBall = false;
            wheelAcceleration = -1.25f;
            return;
        }
        // Each earlier landing slows the ball's circling more and brakes the ring less, 10
        // becoming -2.1 and then -0.441, which keeps the ring turning while the ball waits. The
        // absolute value keeps the sign negative after the first landing.
        wheelAcceleration = -std::fabs(wheelAcceleration) * 0.21f;
        linearAcceleration *= 1.8f;
        return;
    }
    ball->transform().setAnchoredPosition(pos);
    // True only after the first landing, so the long fall inward keeps scale 1. A ball 7.5 above
    // the lowest position gets 1.0625.
    if (radialAcceleration >= BOUNCE_ACCELERATION) {
        float s = MIN_SCALE + (MAX_SCALE - MIN_SCALE) * std::min(std::fabs(pos.y - MIN_POSITION) / 15.f, 1.f);
        ball->transform().setLocalScale({s, s, 1});
    }
}

ENGINE_REGISTER_COMPONENT(RouletteWheel, "Casino.SliderGames.Roulette.RouletteWheel") {
    t.field("numbersTransform", &RouletteWheel::numbersTransform);
    t.field("numbersShadowTransform", &RouletteWheel::numbersShadowTransform);
    t.field("handleTransform", &RouletteWheel::handleTransform);
    t.field("handleShadowTransform", &RouletteWheel::handleShadowTransform);
    t.field("ballPivotTransform", &RouletteWheel::ballPivotTransform);
    t.field("ballRectTransform", &RouletteWheel::ballRectTransform);
    t.field("noOfNumbers", &RouletteWheel::noOfNumbers);
}

} // namespace Casino::SliderGames::Roulette
