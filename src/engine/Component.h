#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

// Base of every behaviour attached to a GameObject.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject *gameObject() const { return gameObject_; }
    Transform &transform() const;
    // The registered type name ("" for unregistered types).
    const std::string &typeName() const;
    const TypeInfo *typeInfo() const { return typeInfo_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    template <class T> T *getComponent() const;
    template <class T> T *getComponentInChildren(bool includeInactive = false) const;
    template <class T> T *getComponentInParent() const;

    // Routines run until they end, are stopped, or their object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Named delayed calls in scaled time; they die with the component.
    void invoke(const std::string &name, float delay, std::function<void()> fn);
    void invokeRepeating(const std::string &name, float delay, float rate, std::function<void()> fn);
    void cancelInvoke(const std::string &name);
    void cancelInvoke();
    bool isInvoking(const std::string &name) const;
    bool isInvoking() const;

    // Object path and type, for log lines.
    std::string describe() const;

    // Frame callbacks. Public so that the engine can tell at compile time which ones a type
    // overrides, and skip the rest.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    enum Callback : unsigned char { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAll = 7 };
    // Which of update, lateUpdate and fixedUpdate T overrides. A member T declares itself has a
    // pointer type of T's class; one T can't name (declared non-public) is taken as overridden.
    template <class T> static constexpr unsigned char callbacksOf() {
        unsigned char mask = 0;
        if constexpr (requires { &T::update; }) {
            if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kUpdate;
        } else mask |= kUpdate;
        if constexpr (requires { &T::lateUpdate; }) {
            if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= kLateUpdate;
        } else mask |= kLateUpdate;
        if constexpr (requires { &T::fixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
        } else mask |= kFixedUpdate;
        return mask;
    }
    void setCallbacks(unsigned char mask) { callbacks_ = mask; }

private:
    friend class Engine;
    friend class GameObject;
    friend struct TypeInfo;
    friend class TreeBuilder;
    friend class Registry;
    GameObject *gameObject_ = nullptr;
    const TypeInfo *typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inActiveList_ = false;
    bool startPending_ = false;
    bool retired_ = false;   // onDestroy is due or done
    std::size_t listIndex_[3] = {0, 0, 0};
    std::uint64_t lastWalk_[3] = {0, 0, 0};   // the update walk that last called it, per list
    unsigned char callbacks_ = kAll;
};

} // namespace engine
