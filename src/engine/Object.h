#pragma once
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Base of everything that lives in a scene and can be destroyed: game objects and components.
// Its lifetime token expires when it is destroyed, which is what Ref<T> reads.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    const std::string &name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    int instanceId() const { return instanceId_; }

    // Destroy has been asked for (deferred to the end of the frame) or has happened.
    bool isDestroying() const { return destroying_; }
    std::weak_ptr<const void> lifetimeToken() const { return life_; }

protected:
    void expireLifetime() { life_.reset(); }
    std::string name_;

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    std::shared_ptr<const char> life_;
    int instanceId_;
    bool destroying_ = false;
    bool dying_ = false;   // the destroy walk has reached it: its last callbacks run or have run
};

// A weak handle: reads as null once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T *p) : ptr_(p) {
        if (p) life_ = static_cast<const Object *>(p)->lifetimeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    Ref(const Ref<U> &o) : Ref(static_cast<T *>(o.get())) {}

    T *get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref &o) const { return get() == o.get(); }
    bool operator==(const T *p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }
    // True once set to a live object that has since been destroyed.
    bool expired() const { return ptr_ && life_.expired(); }

private:
    T *ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

template <class T>
Ref<T> ref(T *p) { return Ref<T>(p); }

} // namespace engine
