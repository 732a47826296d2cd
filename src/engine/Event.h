#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Raising calls a snapshot of the handlers in subscription order, so a handler
// may subscribe or unsubscribe others; a handler unsubscribed during the raise is not called.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    // A copy has the same handlers; a subscription made on one ends on that one only.
    Event(const Event &o) : core_(std::make_shared<Core>(*o.core_)) {}
    Event &operator=(const Event &o) {
        if (this != &o) core_ = std::make_shared<Core>(*o.core_);
        return *this;
    }
    // A moved event keeps its subscribers (and their subscriptions); the moved-from one is empty.
    Event(Event &&o) noexcept : core_(std::exchange(o.core_, std::make_shared<Core>())) {}
    Event &operator=(Event &&o) noexcept {
        if (this != &o) core_ = std::exchange(o.core_, std::make_shared<Core>());
        return *this;
    }

    Token subscribe(Handler fn) {
        auto s = std::make_shared<Slot>();
        s->id = ++core_->nextId;
        s->fn = std::move(fn);
        core_->slots.push_back(s);
        return s->id;
    }
    Token operator+=(Handler fn) { return subscribe(std::move(fn)); }
    bool unsubscribe(Token token) { return core_->unsubscribe(token); }
    void operator-=(Token token) { unsubscribe(token); }
    void clear() {
        for (auto &s : core_->slots) s->alive = false;
        core_->slots.clear();
    }
    std::size_t count() const { return core_->slots.size(); }
    bool empty() const { return core_->slots.empty(); }
    explicit operator bool() const { return !core_->slots.empty(); }

    void raise(Args... args) const {
        if (core_->slots.empty()) return;
        auto snapshot = core_->slots;
        for (auto &s : snapshot)
            if (s->alive) s->fn(args...);
    }
    void operator()(Args... args) const { raise(args...); }
    // As raise, each handler called through guard(call), so that one handler's failure can be
    // kept from the others.
    template <class Guard>
    void raiseGuarded(Guard &&guard, Args... args) const {
        if (core_->slots.empty()) return;
        auto snapshot = core_->slots;
        for (auto &s : snapshot)
            if (s->alive) guard([&] { s->fn(args...); });
    }

private:
    friend class Subscription;
    struct Slot {
        Token id = 0;
        Handler fn;
        bool alive = true;
    };
    struct Core {
        std::vector<std::shared_ptr<Slot>> slots;
        Token nextId = 0;
        bool unsubscribe(Token token) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == token) {
                    (*it)->alive = false;
                    slots.erase(it);
                    return true;
                }
            }
            return false;
        }
    };
    // Subscriptions hold it weakly, so that either side may go first.
    std::shared_ptr<Core> core_;
};

// A subscription that ends when this object goes; safe whether the event or it goes first.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...> &ev, typename Event<Args...>::Handler fn) {
        auto token = ev.subscribe(std::move(fn));
        std::weak_ptr<typename Event<Args...>::Core> core = ev.core_;
        alive_ = [core] { return !core.expired(); };
        undo_ = [core, token] {
            if (auto c = core.lock()) c->unsubscribe(token);
        };
    }
    Subscription(Subscription &&o) noexcept : undo_(std::move(o.undo_)), alive_(std::move(o.alive_)) {
        o.undo_ = nullptr;
        o.alive_ = nullptr;
    }
    Subscription &operator=(Subscription &&o) noexcept {
        if (this != &o) {
            reset();
            undo_ = std::move(o.undo_);
            alive_ = std::move(o.alive_);
            o.undo_ = nullptr;
            o.alive_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
        if (undo_) undo_();
        undo_ = nullptr;
        alive_ = nullptr;
    }
    // Subscribed to an event that still exists.
    bool active() const { return alive_ && alive_(); }

private:
    std::function<void()> undo_;
    std::function<bool()> alive_;
};

} // namespace engine
