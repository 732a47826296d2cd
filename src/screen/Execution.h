#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Casino::Utilities {

// Delayed callbacks on one object of its own that survives scene loads.
class Execution : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The one instance; made (with its persistent object "Execution") when there is none.
    static Execution *Instance();

    // Runs callback after delay seconds: at once for a zero delay; in unscaled time through the tween
    // library when independently (so killing all tweens drops it); otherwise in scaled time, dropped
    // when another scene was loaded in between. With an owner, the callback is dropped once the owner
    // is destroyed, in either form.
    void Wait(float delay, Callback callback, bool independently = false, const engine::Object *owner = nullptr);
    // The scaled-time form with a wait of the caller's own in place of seconds: a routine to await,
    // or a condition that keeps it waiting while true.
    void Wait(engine::Routine instruction, Callback callback, const engine::Object *owner = nullptr);
    void Wait(std::function<bool()> keepWaiting, Callback callback, const engine::Object *owner = nullptr);

    void Pause();
    void Resume();
    bool IsPaused() const { return isPaused_; }
    float TimeScale() const { return timeScale_; }

    void awake() override;

private:
    // Callback runs only while the noted scene generation and owner hold.
    struct Guard {
        unsigned long long generation;
        std::weak_ptr<const void> owner;
        bool hasOwner;
        bool holds() const;
    };
    static Guard guardFor(const engine::Object *owner);
    static engine::Routine afterSeconds(float delay, Guard guard, Callback callback);
    static engine::Routine afterRoutine(engine::Routine instruction, Guard guard, Callback callback);
    static engine::Routine afterCondition(std::function<bool()> keepWaiting, Guard guard, Callback callback);

    bool isPaused_ = false;
    float timeScale_ = 1;
};

} // namespace Casino::Utilities
