#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class TweenManager;
class Sequence;

// Where a tween advances: the frame's tween phase or each fixed step.
enum class UpdateType { Normal, Fixed };

// One running animation of values over time: a tweener (one value) or a sequence (of tweens).
// Made by the factories of engine::tween, owned by the TweenManager of the running engine.
// Setters return the tween for chaining and take effect only before it starts, except callbacks.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween &) = delete;
    Tween &operator=(const Tween &) = delete;

    Tween &setEase(Ease ease);
    Tween &setEase(Ease ease, float overshootOrAmplitude, float period = 0.f);
    Tween &setDelay(float seconds);
    // loops: -1 repeats without end.
    Tween &setLoops(int loops);
    Tween &setLoops(int loops, LoopType type);
    // Independent of the time scale (unscaled time).
    Tween &setUpdate(bool independentOfTimeScale);
    Tween &setUpdate(UpdateType type, bool independentOfTimeScale = false);
    Tween &setId(std::string id);
    Tween &setId(int id) { return setId(std::to_string(id)); }
    // The object kill/complete by target finds it by; a destroyed target drops the tween.
    Tween &setTarget(const Object *target);
    Tween &setTarget(const Transform &target);
    // End value relative to the start value.
    Tween &setRelative(bool relative = true);
    // Plays from the given value to the current one (jumping there now).
    virtual Tween &from(bool relative = false);
    Tween &setAutoKill(bool autoKill);
    Tween &onStart(Callback fn);
    Tween &onUpdate(Callback fn);
    Tween &onStepComplete(Callback fn);
    Tween &onComplete(Callback fn);
    Tween &onKill(Callback fn);

    void play();
    void pause();
    // Back to the start (values too) and playing again, delay included.
    void restart();
    // Jumps to the end; an endless tween ends with its current loop.
    void complete();
    // Stops for good; with complete, jumps to the end first (onComplete then onKill).
    void kill(bool complete = false);
    // Moves to time t of its body (loops included, delay excluded).
    void goTo(float t, bool andPlay = false);

    bool isActive() const { return !killed_; }
    bool isPlaying() const { return playing_ && !killed_; }
    bool isComplete() const { return complete_; }
    bool isNested() const { return parent_ != nullptr; }
    // One loop's length; with includeLoops, all loops (infinity for endless ones).
    float duration(bool includeLoops = true) const;
    float elapsed(bool includeLoops = true) const;
    int completedLoops() const;
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    UpdateType updateType() const { return updateType_; }
    bool isIndependentUpdate() const { return independent_; }
    const std::string &id() const { return id_; }
    const void *targetKey() const { return targetKey_; }
    // The target was set and has been destroyed since.
    bool targetDestroyed() const { return targetKey_ && target_.expired(); }

protected:
    Tween();
    // Length of one loop.
    virtual float loopDuration() const = 0;
    // First time the tween plays: capture start values.
    virtual void startup() {}
    // Shows the state at time `local` of loop `loop`; `backwards` for the back leg of a yoyo.
    virtual void render(float local, int loop, bool backwards) = 0;
    // A restart loop begins again: put everything back to the loop's start without callbacks.
    virtual void rewindForLoop() {}
    // Jumps to the end on completion (sequences run their remaining callbacks).
    virtual void onKilled() {}

    // Advances by dt seconds (top level: delay first).
    void advance(float dt);
    // Sets the body position, firing callbacks when `callbacks`.
    void setPosition(float position, bool callbacks);
    void ensureStarted(bool callbacks);
    float easeValue(float t) const;
    void clearCallbacks();
    // Runs a callback; one that throws is logged and its tween killed.
    void fire(const Callback &cb);
    void fault();

    friend class TweenManager;
    friend class Sequence;
    TweenManager *manager_ = nullptr;
    Sequence *parent_ = nullptr;
    Ease ease_ = Ease::Unset;
    float overshoot_ = easing::kDefaultOvershoot;
    float period_ = 0;
    float delay_ = 0, delayElapsed_ = 0;
    float position_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    UpdateType updateType_ = UpdateType::Normal;
    bool independent_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    bool isSequence_ = false;
    bool completing_ = false;
    bool callbacksOn_ = true;   // whether the current move fires callbacks
    std::string id_;
    const void *targetKey_ = nullptr;
    std::weak_ptr<const void> target_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of one value through a getter and a setter. The value kind (float, vector, rotation,
// punch, path...) is given by the plugin functions the factories install.
class Tweener : public Tween {
public:
    struct Plugin {
        float duration = 0;
        // Captures the start value (and the change, for relative tweens).
        std::function<void(bool relative)> capture;
        // Writes the value at eased position e; loop counts the loops done (incremental loops only).
        std::function<void(float e, int loop)> apply;
        // For from(): swaps start and end, jumping to the new start now.
        std::function<void(bool relative)> makeFrom;
    };
    static std::shared_ptr<Tweener> create(Plugin plugin);
    Tween &from(bool relative = false) override;

protected:
    float loopDuration() const override { return plugin_.duration; }
    void startup() override;
    void render(float local, int loop, bool backwards) override;

private:
    Tweener() = default;
    Plugin plugin_;
    bool isFrom_ = false;
};

// A timeline of tweens and callbacks played as one tween. Built before it starts.
class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> create();
    Sequence &append(TweenPtr t);
    // Runs with the last appended item, at its position.
    Sequence &join(TweenPtr t);
    Sequence &insert(float at, TweenPtr t);
    // At the start, moving everything else later.
    Sequence &prepend(TweenPtr t);
    // The same for a tween named by reference, as the setters' chains give it.
    Sequence &append(Tween &t) { return append(t.shared_from_this()); }
    Sequence &join(Tween &t) { return join(t.shared_from_this()); }
    Sequence &insert(float at, Tween &t) { return insert(at, t.shared_from_this()); }
    Sequence &prepend(Tween &t) { return prepend(t.shared_from_this()); }
    Sequence &appendInterval(float seconds);
    Sequence &prependInterval(float seconds);
    Sequence &appendCallback(Callback fn);
    Sequence &insertCallback(float at, Callback fn);
    Sequence &prependCallback(Callback fn);
    std::size_t size() const { return items_.size(); }

protected:
    float loopDuration() const override { return length_; }
    void render(float local, int loop, bool backwards) override;
    void rewindForLoop() override;
    void onKilled() override;

private:
    Sequence();
    struct Item {
        float at = 0;
        TweenPtr tween;
        Callback callback;
    };
    bool canAdd(const TweenPtr *t) const;
    void place(float at, TweenPtr t);
    void shiftAll(float by);
    std::vector<Item> items_;
    float length_ = 0;
    float lastAppendAt_ = 0;
    float time_ = -1;   // the timeline position last shown (-1 before the first)
    bool sorted_ = false;
};

} // namespace engine
