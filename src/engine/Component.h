#pragma once
#include <functional>
#include <string>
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

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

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
    std::size_t activeIndex_ = 0;
};

} // namespace engine
