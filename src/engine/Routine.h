/*
 * Lets code written as coroutines wait across frames. A Routine owns a coroutine frame that starts
 * suspended, and a RoutineState records what one started routine waits on. A wait that suspends
 * passes its coroutine to detail::suspendOn through the state pointer in the promise, so that
 * pointer must be set before the body first waits. Awaiting another Routine shares the caller's
 * state with it and stores the caller as its continuation.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
struct RoutineState;

// Something a routine can wait on: web requests, bundle loads, resource loads.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    // Unless overridden, progress jumps from 0 to 1 when the operation is done.
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Operation };

// A timed routine: a C++20 coroutine resumed by the engine on later frames. It may co_await the
// awaitables below or another Routine (which then runs as a part of this one).
class Routine {
public:
    struct promise_type {
        RoutineState *state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing of the body runs at creation, which leaves time to set state and continuation
        // first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The coroutine suspends at its end instead of freeing itself, so done() and error can
        // still be read until the owner destroys the frame.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept here and rethrown by await_resume in the awaiting routine, so an error passes from
        // part to caller.
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine &&o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine &operator=(Routine &&o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership: whoever takes the handle must destroy it, as the destructor no longer
    // does.
    Handle release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a part of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    // Returning the handle resumes the child at once, without waiting for a frame. Its waits are
    // recorded in the parent's state, so they hold up the whole chain. An empty or finished child
    // does not get here, as await_ready is true for it.
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
};

// Bookkeeping of one started routine, owned by the engine.
struct RoutineState {
    std::uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;   // the innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;            // for Seconds (scaled time) and SecondsRealtime (unscaled time)
    long long suspendedFrame = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    bool done = false;
    bool stopped = false;
};

namespace detail {
// seconds is a duration; the kinds without a time pass 0.
void suspendOn(RoutineState *state, std::coroutine_handle<> h, WaitKind kind, double seconds);
}

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::suspendOn(h.promise().state, h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
inline WaitForNextFrame nextFrame() { return {}; }

// Suspends even for 0 seconds, since await_ready is false.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::suspendOn(h.promise().state, h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};
inline WaitForSeconds waitSeconds(float s) { return {s}; }

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::suspendOn(h.promise().state, h, WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};
inline WaitForSecondsRealtime waitSecondsRealtime(float s) { return {s}; }

// The condition is tried first, so one that already holds does not suspend the routine. Otherwise
// a copy goes into the state for later tests.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        detail::suspendOn(h.promise().state, h, WaitKind::Until, 0);
        h.promise().state->condition = condition;
    }
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> c) { return {std::move(c)}; }
// Waits until c turns false, by negating it; a c that is false already does not suspend.
inline WaitUntil waitWhile(std::function<bool()> c) {
    return {[c = std::move(c)] { return !c(); }};
}

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::suspendOn(h.promise().state, h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
inline WaitForEndOfFrame endOfFrame() { return {}; }

// A null or finished operation does not suspend. Otherwise the state shares ownership, so the
// operation lives on even if the caller drops its pointer.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) {
        detail::suspendOn(h.promise().state, h, WaitKind::Operation, 0);
        h.promise().state->operation = op;
    }
    void await_resume() const noexcept {}
};
inline WaitForOperation waitFor(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }

// Identifies a started routine so it can be stopped.
struct RoutineHandle {
    // 0 means no routine, as the bool conversion tests.
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace engine
