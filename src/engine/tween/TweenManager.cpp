/*
 * Keeps one flat list of tweens and advances it from two engine frame hooks, one for each frame
 * and one for each fixed step. Tweens enter through add(), which fills in the defaults; a tween
 * that dies is normally just flagged, and sweep() takes the flagged ones out later. While update()
 * walks the list, updating_ holds sweeping back so that its indexes stay valid. Bulk operations
 * collect the matching tweens before acting on them, and they leave out tweens that belong to a
 * sequence.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {
constexpr int kDefaultTweeners = 200;
constexpr int kDefaultSequences = 50;
} // namespace

TweenManager::TweenManager() {
    tweens_.reserve(kDefaultTweeners + kDefaultSequences);
    // With no current engine nothing is hooked up, and tweens move only when update() is called by
    // hand.
    if (Engine *e = Engine::current()) {
        e->addFrameHook(FramePhase::Tweens, [this] { update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
        e->addFrameHook(FramePhase::FixedStep, [this] {
            float fixed = Time::fixedDeltaTime();
            float scale = Time::timeScale();
            // The unscaled step undoes the time scale: a fixed step of 0.02 at scale 0.5 gives
            // 0.04. At scale 0 the plain step is used, which avoids dividing by zero.
            update(UpdateType::Fixed, fixed, scale > 0 ? fixed / scale : fixed);
        });
    }
}

TweenManager::~TweenManager() {
    for (auto &t : tweens_) {
        t->killed_ = true;
        t->clearCallbacks();
        t->onKilled();
    }
}

TweenManager &tweens() { return Engine::get().service<TweenManager>(); }

void TweenManager::init() {
    defaultEase_ = Ease::OutQuad;
    defaultLoopType_ = LoopType::Restart;
    defaultAutoKill_ = true;
}

void TweenManager::setCapacity(int tweeners, int sequences) {
    // At least 1, because add() grows a capacity by doubling it and zero would stay zero.
    tweenerCapacity_ = std::max(1, tweeners);
    sequenceCapacity_ = std::max(1, sequences);
    tweens_.reserve(static_cast<std::size_t>(tweenerCapacity_ + sequenceCapacity_));
}

// Null, dead and sequence-owned tweens are ignored. Loop type (tweeners only) and auto-kill are
// overwritten with the defaults, so a caller's own choice has to be set after add(); an ease
// already chosen is kept.
void TweenManager::add(const TweenPtr &t) {
    if (!t || t->parent_ || t->killed_) return;
    if (t->ease_ == Ease::Unset && !t->isSequence_) t->ease_ = defaultEase_;
    if (!t->isSequence_) t->loopType_ = defaultLoopType_;
    t->autoKill_ = defaultAutoKill_;
    // Removing entries during an update would shift those the loop has yet to reach, so then it
    // waits.
    if (dirty_ && !updating_) sweep();
    // The capacity is of tweeners and sequences alive, wherever they run: tweens stay in the
    // list when they join a sequence (skipped by the update) and leave it when they die.
    int tweeners = 0, sequences = 0;
    for (auto &x : tweens_)
        if (!x->killed_) (x->isSequence_ ? sequences : tweeners)++;
    // With a capacity of 200 and 200 tweeners alive, the next one logs the warning and raises the
    // capacity to 400; the tween is added either way.
    if (t->isSequence_ ? sequences >= sequenceCapacity_ : tweeners >= tweenerCapacity_) {
        int &cap = t->isSequence_ ? sequenceCapacity_ : tweenerCapacity_;
        Log::warning(std::string("tween: more than ") + std::to_string(cap) +
                     (t->isSequence_ ? " sequences" : " tweeners") + " running; capacity raised");
        cap *= 2;
        tweens_.reserve(static_cast<std::size_t>(tweenerCapacity_ + sequenceCapacity_));
    }
    tweens_.push_back(t);
}

// Must not run while updating_ is set, since erasing moves the later entries.
void TweenManager::sweep() {
    std::erase_if(tweens_, [](const TweenPtr &t) { return t->killed_; });
    dirty_ = false;
}

template <class Fn>
int TweenManager::forTarget(const void *key, Fn fn) {
    // A null key would otherwise match every tween whose own key is null.
    if (!key) return 0;
    int n = 0;
    // The hits are shared pointers in a separate list: fn may run callbacks that add tweens and so
    // reallocate tweens_, and the copies keep each tween alive meanwhile.
    std::vector<TweenPtr> hits;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_ && t->targetKey_ == key) hits.push_back(t);
    for (auto &t : hits)
        if (fn(*t)) ++n;
    return n;
}

int TweenManager::kill(const Object *target, bool complete) {
    int n = forTarget(target, [&](Tween &t) {
        // Checked again, as an earlier hit's callback may have killed this one since it was
        // collected.
        if (t.killed_) return false;
        t.kill(complete);
        return true;
    });
    dirty_ = dirty_ || n > 0;
    return n;
}
int TweenManager::kill(const Transform &target, bool complete) { return kill(target.gameObject(), complete); }

int TweenManager::killById(std::string_view id, bool complete) {
    std::vector<TweenPtr> hits;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_ && t->id_ == id) hits.push_back(t);
    int n = 0;
    for (auto &t : hits)
        if (!t->killed_) {
            t->kill(complete);
            ++n;
        }
    dirty_ = dirty_ || n > 0;
    return n;
}

int TweenManager::killAll(bool complete) {
    std::vector<TweenPtr> all;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_) all.push_back(t);
    int n = 0;
    for (auto &t : all)
        if (!t->killed_) {
            t->kill(complete);
            ++n;
        }
    dirty_ = true;
    return n;
}

int TweenManager::complete(const Object *target) {
    return forTarget(target, [](Tween &t) {
        // dirty_ is left alone here: if completing kills the tween, the next update that walks
        // past it sets the flag.
        if (t.killed_ || t.complete_) return false;
        t.complete();
        return true;
    });
}
int TweenManager::complete(const Transform &target) { return complete(target.gameObject()); }

int TweenManager::completeAll() {
    std::vector<TweenPtr> all;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_ && !t->complete_) all.push_back(t);
    int n = 0;
    for (auto &t : all)
        if (!t->killed_ && !t->complete_) {
            t->complete();
            ++n;
        }
    dirty_ = true;
    return n;
}

int TweenManager::pause(const Object *target) {
    return forTarget(target, [](Tween &t) {
        if (!t.playing_) return false;
        t.pause();
        return true;
    });
}

int TweenManager::play(const Object *target) {
    return forTarget(target, [](Tween &t) {
        if (t.playing_ || t.complete_) return false;
        t.play();
        return true;
    });
}

void TweenManager::clear() {
    for (auto &t : tweens_) {
        t->killed_ = true;
        t->playing_ = false;
        // Callbacks are dropped before onKilled(), the same order as in the destructor.
        t->clearCallbacks();
        t->onKilled();
    }
    dirty_ = true;
    // Inside an update the list keeps its entries, all flagged as killed, and the outermost update
    // sweeps them on its way out.
    if (!updating_) {
        tweens_.clear();
        dirty_ = false;
    }
    init();
    tweenerCapacity_ = kDefaultTweeners;
    sequenceCapacity_ = kDefaultSequences;
}

// Paused and completed tweens do not count here, though tweensOf() still returns them.
bool TweenManager::isTweening(const Object *target) const {
    if (!target) return false;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_ && t->playing_ && !t->complete_ && t->targetKey_ == target) return true;
    return false;
}
bool TweenManager::isTweening(const Transform &target) const { return isTweening(target.gameObject()); }

std::vector<TweenPtr> TweenManager::tweensOf(const Object *target) const {
    std::vector<TweenPtr> out;
    if (!target) return out;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_ && t->targetKey_ == target) out.push_back(t);
    return out;
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_) ++n;
    return n;
}

std::size_t TweenManager::playingCount() const {
    std::size_t n = 0;
    for (auto &t : tweens_)
        if (!t->killed_ && !t->parent_ && t->playing_ && !t->complete_) ++n;
    return n;
}

void TweenManager::update(UpdateType type, float dt, float unscaledDt) {
    if (tweens_.empty()) return;
    // A callback may call update() again; only the outermost call clears updating_ and sweeps.
    bool outer = !updating_;
    updating_ = true;
    struct Done {
        TweenManager &m;
        bool outer;
        // A destructor does this so that it happens on every exit, an exception included.
        ~Done() {
            if (!outer) return;
            m.updating_ = false;
            if (m.dirty_) m.sweep();
        }
    } done{*this, outer};
    // Tweens made during the update wait for the next one; the vector may grow meanwhile, so
    // each is reached by index (the tween objects themselves never move).
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        Tween *t = tweens_[i].get();
        if (t->killed_) {
            dirty_ = true;
            continue;
        }
        if (t->parent_) continue;   // its sequence moves it
        // A paused tween is skipped before its target is checked, so one with a destroyed target
        // stays until it plays again or is killed.
        if (t->updateType_ != type || !t->playing_) continue;
        if (t->targetDestroyed()) {
            // Its target is gone: drop it without touching anything.
            t->killed_ = true;
            t->playing_ = false;
            t->clearCallbacks();
            t->onKilled();
            dirty_ = true;
            continue;
        }
        // What a tween's own functions throw (its getter, setter, callbacks) ends that tween only.
        TweenPtr keep = tweens_[i];
        if (!guarded([&] { t->advance(t->independent_ ? unscaledDt : dt); }, [] { return std::string("tween"); }))
            t->fault();
        if (t->killed_) dirty_ = true;
    }
}

} // namespace engine
