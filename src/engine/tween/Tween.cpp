/*
 * Runs tweens over time: advance uses up the delay, starts the tween on first play and passes the
 * new position to setPosition, which splits it into loops, renders and fires callbacks. A Tweener
 * renders by easing the time and calling its plugin; a Sequence renders by setting the position of
 * its child tweens, which do not advance by themselves. Callbacks can kill the tween that is
 * running them, so killed_ is checked again after most calls that may fire one. Killing or
 * faulting a sequence takes its children along.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// A burst of very short loops in one frame reports at most this many loop ends.
constexpr int kMaxLoopCrossings = 100;
} // namespace

Tween::Tween() = default;

// A callback that fails in guarded() kills the whole tree through fault(), so code that continues
// after a fire must look at killed_ again.
void Tween::fire(const Callback &cb) {
    if (!cb) return;
    Callback copy = cb;   // the callback may replace or clear its own slot
    if (!guarded(copy, [this] { return "callback of tween" + (id_.empty() ? std::string() : " '" + id_ + "'"); }))
        fault();
}

void Tween::fault() {
    // The tween a callback threw in is done for, with its whole sequence, without more callbacks.
    Tween *top = this;
    while (top->parent_) top = top->parent_;
    if (top->killed_) return;
    // Clearing callbacks destroys what they captured, which may include the last reference to this
    // tween; keep holds it until the end.
    auto keep = top->shared_from_this();
    top->killed_ = true;
    top->playing_ = false;
    top->clearCallbacks();
    top->onKilled();
}

// There is no started_ check, so a change during play shows from the next render on.
Tween &Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween &Tween::setEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return *this;
}
Tween &Tween::setDelay(float seconds) {
    // A nested tween is refused because place() has already folded its delay into its timeline
    // position.
    if (!started_ && !parent_) delay_ = std::max(0.f, seconds);
    return *this;
}
Tween &Tween::setLoops(int loops) {
    if (started_ && !isNested()) return *this;
    // Leaves loops_ at -1 or at least 1: -5 becomes -1 and 0 becomes 1. setPosition relies on this
    // when it takes loops_ - 1 as the last loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}
Tween &Tween::setLoops(int loops, LoopType type) {
    setLoops(loops);
    loopType_ = type;
    return *this;
}
Tween &Tween::setUpdate(bool independentOfTimeScale) {
    independent_ = independentOfTimeScale;
    return *this;
}
Tween &Tween::setUpdate(UpdateType type, bool independentOfTimeScale) {
    updateType_ = type;
    independent_ = independentOfTimeScale;
    return *this;
}
Tween &Tween::setId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween &Tween::setTarget(const Object *target) {
    // The address serves as a key, while the lifetime token tells whether the object still exists.
    // A null target clears both, so targetDestroyed() is then false.
    targetKey_ = target;
    target_ = target ? target->lifetimeToken() : std::weak_ptr<const void>();
    return *this;
}
Tween &Tween::setTarget(const Transform &target) { return setTarget(static_cast<const Object *>(target.gameObject())); }
Tween &Tween::setRelative(bool relative) {
    if (!started_) relative_ = relative;
    return *this;
}
// Does nothing here; Tweener overrides it, so a sequence ignores from().
Tween &Tween::from(bool) { return *this; }
Tween &Tween::setAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween &Tween::onStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween &Tween::onUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween &Tween::onStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween &Tween::onComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween &Tween::onKill(Callback fn) {
    onKill_ = std::move(fn);
    return *this;
}

void Tween::play() {
    // A completed tween is not resumed by play(); it takes restart() or a goTo() to an earlier
    // time.
    if (!killed_ && !complete_) playing_ = true;
}
void Tween::pause() { playing_ = false; }

// started_ stays true, so onStart does not fire again and the start values are not captured anew.
// A sequence skips setPosition because its rewindForLoop already resets the children, and its
// time_ must stay -1 for callbacks at 0 to fire again.
void Tween::restart() {
    if (killed_ || parent_) return;
    if (started_) {
        rewindForLoop();
        if (!isSequence_) setPosition(0, false);
    }
    position_ = 0;
    delayElapsed_ = 0;
    complete_ = false;
    playing_ = true;
}

void Tween::goTo(float t, bool andPlay) {
    if (killed_ || parent_) return;
    ensureStarted(true);
    // Going back first returns to the start, then moves forward to t from position 0.
    if (t < position_) {
        rewindForLoop();
        if (!isSequence_) setPosition(0, false);
        position_ = 0;
    }
    delayElapsed_ = delay_;
    setPosition(t, false);
    if (andPlay && !complete_) playing_ = true;
}

float Tween::duration(bool includeLoops) const {
    float d = loopDuration();
    if (!includeLoops) return d;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return d * static_cast<float>(loops_);
}

float Tween::elapsed(bool includeLoops) const {
    if (includeLoops) return position_;
    float d = loopDuration();
    if (d <= 0) return 0;
    // The end of the last loop reports a full loop. With three loops of 2 s, position 5 gives 1,
    // but position 6 gives 2, not 0.
    if (loops_ >= 0 && position_ >= d * static_cast<float>(loops_)) return d;
    return position_ - d * std::floor(position_ / d);
}

int Tween::completedLoops() const {
    float d = loopDuration();
    if (complete_ && loops_ >= 0) return loops_;
    if (d <= 0) return 0;
    return static_cast<int>(std::floor(position_ / d));
}

float Tween::easeValue(float t) const {
    Ease e = ease_ == Ease::Unset ? Ease::Linear : ease_;
    if (e == Ease::Linear) return t;
    return easing::evaluate(e, t, overshoot_, period_);
}

void Tween::clearCallbacks() {
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onStepComplete_ = nullptr;
    onComplete_ = nullptr;
    onKill_ = nullptr;
}

void Tween::ensureStarted(bool callbacks) {
    if (started_) return;
    // Set before startup() and onStart, so a callback that moves the tween cannot start it a
    // second time.
    started_ = true;
    startup();
    if (callbacks) fire(onStart_);
}

void Tween::advance(float dt) {
    if (killed_ || !playing_ || complete_) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay is passed on to the body: delay 1, elapsed 0.9 and dt 0.25 start
        // the tween 0.15 s in.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    ensureStarted(true);
    // onStart may have paused or killed the tween.
    if (killed_ || !playing_) return;
    setPosition(position_ + dt, true);
}

// Moves the body to an absolute position with all loops counted. Loop ends crossed on the way are
// rendered and reported first, then the final position, then completion. Moving to an earlier loop
// reports no loop ends.
void Tween::setPosition(float pos, bool callbacks) {
    const float d = loopDuration();
    const bool endless = loops_ < 0;
    const float full = endless ? std::numeric_limits<float>::infinity() : d * static_cast<float>(loops_);
    auto back = [this](int loop) { return loopType_ == LoopType::Yoyo && (loop % 2) == 1; };
    if (pos < 0) pos = 0;
    callbacksOn_ = callbacks;

    if (d <= 0) {
        // Nothing to animate: the end state at once.
        position_ = 0;
        // The last loop decides which end is shown: a Yoyo with two loops finishes on its backward
        // leg, at the start value.
        int last = endless ? 0 : loops_ - 1;
        render(0, last, back(last));
        if (killed_) return;
        if (callbacks) fire(onUpdate_);
        if (!complete_ && !killed_) {
            complete_ = true;
            playing_ = false;
            if (callbacks) {
                fire(onStepComplete_);
                fire(onComplete_);
            }
            if (autoKill_ && !parent_) kill(false);
        }
        return;
    }

    if (!endless && pos > full) pos = full;
    auto locate = [&](float p, int &loop, float &local) {
        // The very end belongs to the last loop. With three loops of 2 s, position 6 is loop 2 at
        // local time 2, not loop 3 at 0.
        if (!endless && p >= full) {
            loop = loops_ - 1;
            local = d;
            return;
        }
        loop = static_cast<int>(std::floor(p / d));
        local = p - static_cast<float>(loop) * d;
        // Rounding in the division can leave a tiny negative remainder.
        if (local < 0) local = 0;
    };
    int oldLoop, newLoop;
    float oldLocal, newLocal;
    locate(position_, oldLoop, oldLocal);
    locate(pos, newLoop, newLocal);
    // Stored before anything renders, so callbacks that read elapsed() see the new position.
    position_ = pos;
    if (!endless && pos < full) complete_ = false;

    if (newLoop > oldLoop) {
        // Going from 0.5 to 2.25 with 1 s loops shows the ends of loops 0 and 1, then 0.25 into
        // loop 2. Going from loop 0 to loop 250 reports only loops 150 to 249.
        int from = std::max(oldLoop, newLoop - kMaxLoopCrossings);
        for (int l = from; l < newLoop; ++l) {
            render(d, l, back(l));
            if (killed_) return;
            if (callbacks) {
                fire(onStepComplete_);
                if (killed_) return;
            }
            // A yoyo's next leg begins where this one ended, so only the other loop types go back
            // to the start.
            if (loopType_ != LoopType::Yoyo) rewindForLoop();
        }
    }
    render(newLocal, newLoop, back(newLoop));
    if (killed_) return;
    if (callbacks) {
        fire(onUpdate_);
        if (killed_) return;
    }
    // The last loop's end is reported here, not in the loop above, as newLoop never goes beyond
    // loops_ - 1. The complete_ check keeps it from being reported twice.
    if (!endless && pos >= full && !complete_) {
        complete_ = true;
        playing_ = false;
        if (callbacks) {
            fire(onStepComplete_);
            if (killed_) return;
            fire(onComplete_);
            if (killed_) return;
        }
        if (autoKill_ && !parent_) kill(false);
    }
}

void Tween::complete() {
    if (killed_ || complete_ || parent_ || completing_) return;
    // Declared before done, so the tween is still alive when Done's destructor writes completing_.
    // That flag stops a callback from entering complete() again.
    auto self = shared_from_this();
    completing_ = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{completing_};
    ensureStarted(true);
    if (killed_) return;
    if (loops_ >= 0) {
        setPosition(duration(true), true);
        return;
    }
    // An endless tween ends with its current loop.
    float d = loopDuration();
    int loop = d > 0 ? static_cast<int>(std::floor(position_ / d)) : 0;
    render(d, loop, loopType_ == LoopType::Yoyo && loop % 2 == 1);
    if (killed_) return;
    // Ends on the loop boundary: with 2 s loops, position 5 is in loop 2 and moves to 6.
    position_ = d * static_cast<float>(loop + 1);
    complete_ = true;
    playing_ = false;
    fire(onStepComplete_);
    if (killed_) return;
    fire(onComplete_);
    if (killed_) return;
    if (autoKill_) kill(false);
}

void Tween::kill(bool completeFirst) {
    if (killed_ || parent_) return;
    auto self = shared_from_this();
    if (completeFirst && !complete_) complete();
    // complete() may already have killed the tween through auto-kill, and onKill must not run
    // twice.
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    // Taken out before clearCallbacks() empties the slot, so it can fire last, once the children
    // are dead.
    Callback onKill = std::move(onKill_);
    clearCallbacks();
    onKilled();
    fire(onKill);
}

// ---- Tweener ------------------------------------------------------------------------------------

std::shared_ptr<Tweener> Tweener::create(Plugin plugin) {
    std::shared_ptr<Tweener> t(new Tweener());
    t->plugin_ = std::move(plugin);
    return t;
}

Tween &Tweener::from(bool relative) {
    if (started_ || isFrom_ || !plugin_.makeFrom) return *this;
    if (targetDestroyed()) return *this;
    isFrom_ = true;
    plugin_.makeFrom(relative);
    return *this;
}

void Tweener::startup() {
    // from() has already made the plugin set both ends, so nothing is captured here.
    if (isFrom_ || targetDestroyed()) return;
    if (plugin_.capture) plugin_.capture(relative_);
}

void Tweener::render(float local, int loop, bool backwards) {
    if (targetDestroyed() || !plugin_.apply) return;
    float d = plugin_.duration;
    float t = d > 0 ? local / d : 1.f;
    // Time is flipped before easing, so the way back retraces the same curve: InQuad a quarter
    // into the backward leg gives 0.75 squared, 0.5625.
    if (backwards) t = 1 - t;
    plugin_.apply(easeValue(t), loopType_ == LoopType::Incremental ? loop : 0);
}

// ---- Sequence -----------------------------------------------------------------------------------

Sequence::Sequence() {
    isSequence_ = true;
    // The timeline runs at an even speed unless setEase is called on the sequence itself.
    ease_ = Ease::Linear;
}

std::shared_ptr<Sequence> Sequence::create() { return std::shared_ptr<Sequence>(new Sequence()); }

// Intervals and callbacks pass null, as they bring no tween to check. Items cannot be added after
// the start, which keeps the sorted order valid during play.
bool Sequence::canAdd(const TweenPtr *t) const {
    if (started_ || killed_) {
        Log::warning("tween: a sequence cannot change once it has started");
        return false;
    }
    if (!t) return true;
    const Tween *p = t->get();
    if (!p || p == this || p->parent_ || p->started_ || p->killed_) {
        Log::warning("tween: only a new, free tween can join a sequence");
        return false;
    }
    return true;
}

void Sequence::place(float at, TweenPtr t) {
    t->parent_ = this;
    // The delay becomes part of the position: placed at 2 with delay 0.5 and three loops of 1 s,
    // the child runs from 2.5 to 5.5.
    at += t->delay_;
    t->delay_ = 0;
    t->delayElapsed_ = 0;
    // A child must survive its own end, so that the sequence can loop or run back over it.
    t->autoKill_ = false;
    if (t->loops_ < 0) {
        Log::warning("tween: an endless tween inside a sequence plays once");
        // Done before duration(true), which would otherwise make the sequence infinitely long.
        t->loops_ = 1;
    }
    float end = at + t->duration(true);
    length_ = std::max(length_, end);
    items_.push_back({at, std::move(t), {}});
}

void Sequence::shiftAll(float by) {
    for (auto &i : items_) i.at += by;
    length_ += by;
    lastAppendAt_ += by;
}

Sequence &Sequence::append(TweenPtr t) {
    if (!canAdd(&t)) return *this;
    lastAppendAt_ = length_;
    place(length_, std::move(t));
    return *this;
}
Sequence &Sequence::join(TweenPtr t) {
    if (!canAdd(&t)) return *this;
    place(lastAppendAt_, std::move(t));
    return *this;
}
Sequence &Sequence::insert(float at, TweenPtr t) {
    if (!canAdd(&t)) return *this;
    at = std::max(0.f, at);
    lastAppendAt_ = at;
    place(at, std::move(t));
    return *this;
}
Sequence &Sequence::prepend(TweenPtr t) {
    if (!canAdd(&t)) return *this;
    shiftAll(t->delay_ + t->duration(true) * (t->loops_ < 0 ? 0.f : 1.f));
    if (t->loops_ < 0) shiftAll(t->loopDuration());
    lastAppendAt_ = 0;
    place(0, std::move(t));
    return *this;
}
Sequence &Sequence::appendInterval(float seconds) {
    if (!canAdd(nullptr)) return *this;
    lastAppendAt_ = length_;   // a join after an interval runs from the interval's start
    length_ += std::max(0.f, seconds);
    return *this;
}
Sequence &Sequence::prependInterval(float seconds) {
    if (!canAdd(nullptr)) return *this;
    shiftAll(std::max(0.f, seconds));
    return *this;
}
Sequence &Sequence::appendCallback(Callback fn) {
    if (!canAdd(nullptr)) return *this;
    // lastAppendAt_ is left alone, so a later join() still pairs with the tween or interval before
    // this callback.
    items_.push_back({length_, nullptr, std::move(fn)});
    return *this;
}
Sequence &Sequence::insertCallback(float at, Callback fn) {
    if (!canAdd(nullptr)) return *this;
    at = std::max(0.f, at);
    length_ = std::max(length_, at);
    items_.push_back({at, nullptr, std::move(fn)});
    return *this;
}
Sequence &Sequence::prependCallback(Callback fn) {
    if (!canAdd(nullptr)) return *this;
    items_.push_back({0, nullptr, std::move(fn)});
    return *this;
}

void Sequence::render(float local, int, bool backwards) {
    if (!started_) return;
    if (sorted_ == false) {
        // The stable sort keeps items with equal times in the order they were added.
        std::stable_sort(items_.begin(), items_.end(), [](const Item &a, const Item &b) { return a.at < b.at; });
        sorted_ = true;
    }
    float t = backwards ? length_ - local : local;
    // Easing bends the timeline itself, so every child and callback speeds up or slows down with
    // it.
    if (ease_ != Ease::Linear && ease_ != Ease::Unset && length_ > 0) t = length_ * easeValue(t / length_);
    float prev = time_;
    time_ = t;
    auto visit = [&](Item &item, bool forward) {
        if (killed_) return;
        if (item.callback) {
            // The window leaves out one end, so a callback at 2 fires when moving from 1 to 2 but
            // not again from 2 to 3. The initial time_ of -1 lets a callback at 0 fire.
            bool crossed = forward ? (item.at > prev && item.at <= t) : (item.at <= prev && item.at > t);
            if (crossed && callbacksOn_) fire(item.callback);
            return;
        }
        Tween &c = *item.tween;
        if (c.killed_) return;
        // A child not yet reached stays unstarted, so it captures its start value only when its
        // turn comes.
        if (t < item.at && !c.started_) return;
        float ct = std::clamp(t - item.at, 0.f, c.duration(true));
        // Skips a child already shown at this position. One of zero length that is not complete
        // still passes, since its time equals its duration.
        if (c.started_ && ct == c.position_ && (c.complete_ || ct < c.duration(true))) return;
        c.ensureStarted(callbacksOn_);
        if (killed_ || c.killed_) return;
        c.setPosition(ct, callbacksOn_);
    };
    if (t >= prev) {
        for (std::size_t i = 0; i < items_.size() && !killed_; ++i) visit(items_[i], true);
    } else {
        // Running back visits later items first, so where two children write the same value the
        // earlier one has the last word.
        for (std::size_t i = items_.size(); i-- > 0 && !killed_;) visit(items_[i], false);
    }
}

void Sequence::rewindForLoop() {
    // Last to first, so the start value of the earliest child is the one that stays.
    for (std::size_t i = items_.size(); i-- > 0;) {
        auto &item = items_[i];
        if (!item.tween || !item.tween->started_ || item.tween->killed_) continue;
        item.tween->rewindForLoop();
        item.tween->setPosition(0, false);
        item.tween->complete_ = false;
    }
    time_ = -1;
}

// Reaches nested sequences by recursion. Children lose their callbacks first, so their own onKill
// does not fire.
void Sequence::onKilled() {
    for (auto &item : items_) {
        if (!item.tween) continue;
        item.tween->killed_ = true;
        item.tween->playing_ = false;
        item.tween->clearCallbacks();
        item.tween->onKilled();
    }
}

} // namespace engine
