/*
 * Runs callbacks later, through a tween sequence in unscaled time or through coroutines started on
 * the persistent object. The coroutine forms take a Guard when Wait is called and test it just
 * before the callback, so a scene change or the owner's destruction drops the callback but does
 * not cut the wait short. Pause and Resume act on the global time scale, so a pause also holds
 * waits in scaled time.
 */
#include "screen/Execution.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

namespace Casino::Utilities {

namespace {
engine::Ref<Execution> &instanceRef() {
    static engine::Ref<Execution> instance;
    return instance;
}
} // namespace

Execution *Execution::Instance() {
    auto &instance = instanceRef();
    if (Execution *e = instance.get()) return e;
    auto *go = engine::GameObject::create("Execution");
    engine::dontDestroyOnLoad(go);
    instance = go->addComponent<Execution>();
    return instance.get();
}

// Gives Resume a scale to restore even if Pause has not run yet.
void Execution::awake() { timeScale_ = engine::Time::timeScale(); }

bool Execution::Guard::holds() const {
    if (engine::SceneManager::generation() != generation) return false;
    // An empty weak_ptr also reports expired, so hasOwner is needed to let waits without an owner
    // pass.
    return !hasOwner || !owner.expired();
}

Execution::Guard Execution::guardFor(const engine::Object *owner) {
    Guard g{engine::SceneManager::generation(), {}, owner != nullptr};
    if (owner) g.owner = owner->lifetimeToken();
    return g;
}

void Execution::Wait(float delay, Callback callback, bool independently, const engine::Object *owner) {
    // Only a zero of either sign is below the smallest positive float; a tiny or negative delay
    // still goes on to a timed wait. The callback runs before Wait returns, with no guard.
    if (std::fabs(delay) < std::numeric_limits<float>::denorm_min()) {
        if (callback) callback();
        return;
    }
    if (independently) {
        auto seq = engine::tween::sequence();
        seq->appendInterval(delay);
        seq->setUpdate(true);
        // A destroyed target drops the tween, callback and all.
        if (owner) seq->setTarget(owner);
        if (callback) seq->onComplete(std::move(callback));
        seq->play();
        return;
    }
    startRoutine(afterSeconds(delay, guardFor(owner), std::move(callback)));
}

void Execution::Wait(engine::Routine instruction, Callback callback, const engine::Object *owner) {
    startRoutine(afterRoutine(std::move(instruction), guardFor(owner), std::move(callback)));
}

void Execution::Wait(std::function<bool()> keepWaiting, Callback callback, const engine::Object *owner) {
    startRoutine(afterCondition(std::move(keepWaiting), guardFor(owner), std::move(callback)));
}

// The arguments are taken by value because the coroutine outlives the Wait call that starts it.
engine::Routine Execution::afterSeconds(float delay, Guard guard, Callback callback) {
    co_await engine::waitSeconds(delay);
    if (callback && guard.holds()) callback();
}

engine::Routine Execution::afterRoutine(engine::Routine instruction, Guard guard, Callback callback) {
    co_await std::move(instruction);
    if (callback && guard.holds()) callback();
}

engine::Routine Execution::afterCondition(std::function<bool()> keepWaiting, Guard guard, Callback callback) {
    // An empty condition means no wait at all; the guard is still tested.
    if (keepWaiting) co_await engine::waitWhile(std::move(keepWaiting));
    if (callback && guard.holds()) callback();
}

void Execution::Pause() {
    // Read before the zero is written; the other order would leave Resume with 0 to restore.
    timeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
    isPaused_ = true;
}

void Execution::Resume() {
    engine::Time::setTimeScale(timeScale_);
    isPaused_ = false;
}

ENGINE_REGISTER_COMPONENT(Execution, "Casino.Utilities.Execution") {}

} // namespace Casino::Utilities
