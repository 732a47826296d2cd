/*
 * Ties a component to the running engine, which holds the update lists, routines and delayed
 * calls. Most methods look up the current engine and pass the work on; without one, they do
 * nothing or return an empty or false result. Enabling and disabling also keep the component's
 * place in the update lists in step with its callbacks.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace engine {

Component::Component() = default;
Component::~Component() {
    // The update lists never hold a freed component, however it went.
    if (inActiveList_)
        if (Engine *e = Engine::current()) e->unregisterActive(this);
}

// The component must be attached to an object; gameObject_ is not checked here.
Transform &Component::transform() const { return gameObject_->transform(); }

const std::string &Component::typeName() const {
    static const std::string none;
    return typeInfo_ ? typeInfo_->name : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !isDestroying();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine *e = Engine::current();
    // The flag is already stored, so on an inactive object the change takes effect later, when
    // Engine::wake reads it as the object becomes active.
    if (!e || !gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    // onEnable and onDisable come in pairs: being in the active lists is having had onEnable.
    if (enabled) {
        if (inActiveList_ || dying_) return;
        // Registering comes first, so an onEnable that disables the component again finds it
        // listed and still gets its onDisable.
        e->registerActive(this);
        e->runGuarded(this, "onEnable", &Component::onEnable);
    } else {
        if (!inActiveList_) return;
        e->unregisterActive(this);
        e->runGuarded(this, "onDisable", &Component::onDisable);
    }
}

// The engine runs the routine up to its first wait before this returns.
RoutineHandle Component::startRoutine(Routine routine) {
    Engine *e = Engine::current();
    if (!e || !gameObject_ || !gameObject_->activeInHierarchy() || isDestroying()) return {};
    return {e->startRoutine(this, std::move(routine))};
}

void Component::stopRoutine(RoutineHandle h) {
    // Routine ids start at 1, so an id of 0 stands for no routine.
    if (Engine *e = Engine::current(); e && h.id) e->stopRoutine(h.id);
}

void Component::stopAllRoutines() {
    if (Engine *e = Engine::current()) e->stopRoutinesOf(this);
}

// The rate of -1 makes the call fire once, as runInvokes cancels calls whose rate is not above
// zero. A negative delay counts as zero.
void Component::invoke(const std::string &name, float delay, std::function<void()> fn) {
    if (Engine *e = Engine::current()) e->addInvoke(this, name, delay, -1.f, std::move(fn));
}

// With delay 1 and rate 0.5, calls fall due 1, 1.5 and 2 seconds from now, and so on until
// cancelled.
void Component::invokeRepeating(const std::string &name, float delay, float rate, std::function<void()> fn) {
    if (Engine *e = Engine::current()) e->addInvoke(this, name, delay, rate, std::move(fn));
}

void Component::cancelInvoke(const std::string &name) {
    if (Engine *e = Engine::current()) e->cancelInvokes(this, &name);
}

void Component::cancelInvoke() {
    // A null name matches every delayed call of this component.
    if (Engine *e = Engine::current()) e->cancelInvokes(this, nullptr);
}

bool Component::isInvoking(const std::string &name) const {
    Engine *e = Engine::current();
    return e && e->isInvoking(this, &name);
}

bool Component::isInvoking() const {
    Engine *e = Engine::current();
    return e && e->isInvoking(this, nullptr);
}

std::string Component::describe() const {
    std::string s = gameObject_ ? gameObject_->path() : std::string("<detached>");
    s += " (";
    s += typeInfo_ ? typeInfo_->name : std::string("component");
    s += ")";
    return s;
}

} // namespace engine
