#pragma once
// Calls bound in tree files (a button's click, event lists) and the events that hold them.
#include <string>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {

// Arguments a bound method can take.
using BoundArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, Text, Bool };

struct MethodInfo;

// ---- Bindable calls: a button's click binding, event lists in files ----------------------------

struct PersistentCall {
    Ref<Component> target;
    const MethodInfo *method = nullptr;
    BoundArg arg;
    bool dynamic = false;   // pass the event's own argument instead of arg
};

BoundArg toBoundArg(int v);
BoundArg toBoundArg(float v);
BoundArg toBoundArg(const std::string &v);
BoundArg toBoundArg(bool v);
template <class T> BoundArg toBoundArg(const T &) { return {}; }
void invokePersistentCall(const PersistentCall &call, const BoundArg &dynamicArg);

// An event with the calls bound in a file plus listeners added in code.
template <class... Args>
class BoundEvent {
public:
    std::vector<PersistentCall> persistentCalls;

    typename Event<Args...>::Token addListener(typename Event<Args...>::Handler fn) {
        return runtime_.subscribe(std::move(fn));
    }
    void removeListener(typename Event<Args...>::Token t) { runtime_.unsubscribe(t); }
    void removeAllListeners() { runtime_.clear(); }
    std::size_t listenerCount() const { return runtime_.count(); }

    void invoke(Args... args) const {
        BoundArg dyn;
        if constexpr (sizeof...(Args) == 1) dyn = toBoundArg(args...);
        auto calls = persistentCalls;
        for (auto &c : calls) invokePersistentCall(c, dyn);
        runtime_.raise(args...);
    }

private:
    Event<Args...> runtime_;
};

} // namespace engine
