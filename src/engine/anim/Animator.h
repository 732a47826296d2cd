#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorState.h"

namespace engine {

// A frame-animation controller: named states played one at a time, timed with the frame, at the
// state's speed times its speed parameter (a negative value plays backwards) times `speed`.
// Disabling it stops it; enabling it again starts over from the default state.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;   // the first state when empty
    float speed = 1;

    // Plays a state from its start (a state already playing goes on).
    void play(const std::string &state);
    // Plays a state from a normalised time (0 start, 1 end).
    void play(const std::string &state, int layer, float normalizedTime);
    bool hasState(const std::string &state) const;
    const std::string &currentStateName() const { return current_; }
    bool isInState(const std::string &state) const { return current_ == state; }
    // Time in the current state over its length; past 1 after loops, held at 1 when it does not loop.
    float normalizedTime() const;

    void setFloat(const std::string &name, float v);
    float getFloat(const std::string &name) const;
    void setBool(const std::string &name, bool v) { setFloat(name, v ? 1.f : 0.f); }
    bool getBool(const std::string &name) const { return getFloat(name) != 0; }

    // Back to the defaults: parameters, the default state at its start.
    void rebind();
    // Advances by dt seconds and applies the clip.
    void advance(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    const AnimatorState *find(const std::string &name) const;
    void enter(const std::string &state, float normalizedTime);
    void apply();
    std::map<std::string, float> values_;
    std::string current_;
    float time_ = 0;   // seconds into the current state
    bool wasDisabled_ = false;
};

} // namespace engine
