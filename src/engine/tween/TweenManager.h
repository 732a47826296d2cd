#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// The tween library of one engine: owns every running top-level tween and advances them in the
// frame's tween phase (or after each fixed step, for fixed-step tweens).
class TweenManager : public Service {
public:
    TweenManager();
    ~TweenManager() override;

    // Defaults given to new tweens.
    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease e) { defaultEase_ = e == Ease::Unset ? Ease::OutQuad : e; }
    LoopType defaultLoopType() const { return defaultLoopType_; }
    void setDefaultLoopType(LoopType t) { defaultLoopType_ = t; }
    bool defaultAutoKill() const { return defaultAutoKill_; }
    void setDefaultAutoKill(bool b) { defaultAutoKill_ = b; }
    // Back to the library's defaults (the running tweens stay).
    void init();

    // How many tweeners and sequences may run before the library grows (with a warning).
    void setCapacity(int tweeners, int sequences);
    int tweenerCapacity() const { return tweenerCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }

    // Takes a new tween into the running set (the factories do this).
    void add(const TweenPtr &t);

    // By target (a transform's tweens have its object as target); each returns how many it hit.
    int kill(const Object *target, bool complete = false);
    int kill(const Transform &target, bool complete = false);
    int killById(std::string_view id, bool complete = false);
    int killAll(bool complete = false);
    int complete(const Object *target);
    int complete(const Transform &target);
    int completeAll();
    int pause(const Object *target);
    int play(const Object *target);
    // Kills every tween without callbacks and restores the defaults and capacity.
    void clear();

    bool isTweening(const Object *target) const;
    bool isTweening(const Transform &target) const;
    std::vector<TweenPtr> tweensOf(const Object *target) const;
    // Running top-level tweens (paused ones count, killed ones not).
    std::size_t activeCount() const;
    std::size_t playingCount() const;

    // Advances the tweens of one update type; the engine's frame hooks call it.
    void update(UpdateType type, float dt, float unscaledDt);

private:
    template <class Fn> int forTarget(const void *key, Fn fn);
    void sweep();
    std::vector<TweenPtr> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
    LoopType defaultLoopType_ = LoopType::Restart;
    bool defaultAutoKill_ = true;
    int tweenerCapacity_ = 200, sequenceCapacity_ = 50;
    bool updating_ = false;
    bool dirty_ = false;
};

// The tween library of the running engine.
TweenManager &tweens();

} // namespace engine
