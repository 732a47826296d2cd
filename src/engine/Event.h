#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event. Raising calls a snapshot of the handlers in subscription order, so a handler
// may subscribe or unsubscribe others; a handler unsubscribed during the raise is not called.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Token subscribe(Handler fn) {
        auto s = std::make_shared<Slot>();
        s->id = ++nextId_;
        s->fn = std::move(fn);
        slots_.push_back(s);
        return s->id;
    }
    Token operator+=(Handler fn) { return subscribe(std::move(fn)); }
    bool unsubscribe(Token token) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == token) {
                (*it)->alive = false;
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    void operator-=(Token token) { unsubscribe(token); }
    void clear() {
        for (auto &s : slots_) s->alive = false;
        slots_.clear();
    }
    std::size_t count() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    explicit operator bool() const { return !slots_.empty(); }

    void raise(Args... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto &s : snapshot)
            if (s->alive) s->fn(args...);
    }
    void operator()(Args... args) const { raise(args...); }
    // As raise, each handler called through guard(call), so that one handler's failure can be
    // kept from the others.
    template <class Guard>
    void raiseGuarded(Guard &&guard, Args... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto &s : snapshot)
            if (s->alive) guard([&] { s->fn(args...); });
    }

private:
    struct Slot {
        Token id = 0;
        Handler fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    Token nextId_ = 0;
};

// A subscription that ends when this object goes.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...> &ev, typename Event<Args...>::Handler fn) {
        auto token = ev.subscribe(std::move(fn));
        auto *e = &ev;
        undo_ = [e, token] { e->unsubscribe(token); };
    }
    Subscription(Subscription &&o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
    Subscription &operator=(Subscription &&o) noexcept {
        if (this != &o) {
            reset();
            undo_ = std::move(o.undo_);
            o.undo_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
        if (undo_) undo_();
        undo_ = nullptr;
    }
    bool active() const { return static_cast<bool>(undo_); }

private:
    std::function<void()> undo_;
};

} // namespace engine
