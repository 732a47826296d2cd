/*
 * Builds the type entries that Registry stores. A registration macro defines a static bool whose
 * initialiser calls registerComponentType; this adds the entry, sets its factory and toSelf, and
 * then passes a TypeBuilder to the describe function. The builder's calls fill in the entry,
 * wrapping typed members and methods as functions on untyped pointers, so loading, cloning and
 * bound calls can use them without knowing the type.
 */
#pragma once
// Registering component types: their fields, bindable methods and factories. Includes everything
// a registration needs (serializers, bound events, enum names).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/BoundEvent.h"
#include "engine/Component.h"
#include "engine/RegistryFwd.h"
#include "engine/Serializer.h"

namespace engine {

// ---- Registering component types ----------------------------------------------------------------

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo &info) : info_(info) {}
    template <class B>
    TypeBuilder &base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = std::type_index(typeid(B));
        return *this;
    }
    TypeBuilder &builtInOnly() {
        info_.builtInOnly = true;
        return *this;
    }
    // C may be a base of T, since a pointer to an inherited member has the type of the class that
    // declares it.
    template <class V, class C>
    TypeBuilder &field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(detail::memberField<T>(std::move(name), member));
        return *this;
    }
    template <class V, class C>
    TypeBuilder &field(std::string name, V C::*member, Clamp clamp) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(detail::memberField<T>(std::move(name), member, clamp));
        return *this;
    }
    // A field read and copied through accessors, for state kept behind setters.
    template <class V>
    TypeBuilder &property(std::string name, std::function<V(const T &)> get, std::function<void(T &, const V &)> set) {
        FieldInfo f;
        f.name = std::move(name);
        // Reading starts from a fresh V, not the current state, and the setter runs once with the
        // finished value; a read that throws never reaches it.
        f.read = [set](void *self, const Json &j, LoadContext &ctx) {
            V v{};
            Serializer<V>::read(j, v, ctx);
            set(*static_cast<T *>(self), v);
        };
        // Copying calls the setter too, so whatever it does besides storing also happens on the
        // clone.
        f.copy = [get, set](void *d, const void *s, CloneContext &ctx) {
            V v{};
            Serializer<V>::copy(v, get(*static_cast<const T *>(s)), ctx);
            set(*static_cast<T *>(d), v);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // The overload picked by the parameter type sets the ArgKind and a wrapper that unpacks the
    // argument. Where a method takes one, a missing argument becomes 0, empty text or false.
    template <class C>
    TypeBuilder &method(std::string name, void (C::*fn)()) {
        return addMethod(std::move(name), ArgKind::None,
                         [fn](Component *c, const BoundArg &) { (static_cast<T *>(c)->*fn)(); });
    }
    template <class C>
    TypeBuilder &method(std::string name, void (C::*fn)(int)) {
        return addMethod(std::move(name), ArgKind::Int, [fn](Component *c, const BoundArg &a) {
            (static_cast<T *>(c)->*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    template <class C>
    TypeBuilder &method(std::string name, void (C::*fn)(float)) {
        return addMethod(std::move(name), ArgKind::Float, [fn](Component *c, const BoundArg &a) {
            // An int is widened, so a bound 3 reaches the method as 3.0; argFits allows the same
            // pair on loading.
            float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                      : std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a)) : 0.f;
            (static_cast<T *>(c)->*fn)(v);
        });
    }
    template <class C>
    TypeBuilder &method(std::string name, void (C::*fn)(const std::string &)) {
        return addMethod(std::move(name), ArgKind::Text, [fn](Component *c, const BoundArg &a) {
            // A static string gives both branches an object to refer to, so the text is passed
            // without a copy.
            static const std::string empty;
            (static_cast<T *>(c)->*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
        });
    }
    template <class C>
    TypeBuilder &method(std::string name, void (C::*fn)(bool)) {
        return addMethod(std::move(name), ArgKind::Bool, [fn](Component *c, const BoundArg &a) {
            (static_cast<T *>(c)->*fn)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
        });
    }

private:
    TypeBuilder &addMethod(std::string name, ArgKind kind, std::function<void(Component *, const BoundArg &)> fn) {
        info_.methods.push_back({std::move(name), kind, std::move(fn)});
        return *this;
    }
    TypeInfo &info_;
};

template <class T>
bool registerComponentType(std::string name, void (*describe)(TypeBuilder<T> &)) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo &info = Registry::add(std::move(name), std::type_index(typeid(T)));
    // Types that are abstract or lack a default constructor get no factory here, but their entry
    // can still serve as a base.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.factory = [] {
            auto c = std::unique_ptr<Component>(new T());
            // Callbacks are attached here, where T is still known; the caller receives a plain
            // Component.
            c->setCallbacks(Component::callbacksOf<T>());
            return c;
        };
    // The cast goes through T because T's address can differ from its Component part under
    // multiple inheritance, and a void pointer cannot be adjusted later.
    info.toSelf = [](Component *c) { return static_cast<void *>(static_cast<T *>(c)); };
    TypeBuilder<T> b(info);
    if (describe) describe(b);
    return true;
}

} // namespace engine

#define ENGINE_CAT2_(a, b) a##b
#define ENGINE_CAT_(a, b) ENGINE_CAT2_(a, b)

// ENGINE_REGISTER_COMPONENT(Type, "Name") { t.field("speed", &Type::speed); t.method("Play", &Type::play); }
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                                                 \
    static void ENGINE_CAT_(engineDescribe_, __LINE__)(::engine::TypeBuilder<Type> & t);                     \
    [[maybe_unused]] static const bool ENGINE_CAT_(engineRegistered_, __LINE__) =                           \
        ::engine::registerComponentType<Type>(Name, &ENGINE_CAT_(engineDescribe_, __LINE__));               \
    static void ENGINE_CAT_(engineDescribe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

// For types that describe themselves: static void describe(engine::TypeBuilder<Type>&) (private fields).
#define ENGINE_REGISTER_DESCRIBED_COMPONENT(Type, Name)                                                       \
    [[maybe_unused]] static const bool ENGINE_CAT_(engineRegistered_, __LINE__) =                           \
        ::engine::registerComponentType<Type>(Name, &Type::describe)
