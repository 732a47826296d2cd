/*
 * Defines how fields are read from JSON and copied into clones, chosen at compile time by field
 * type through the Serializer specializations. memberField wraps a member pointer in a FieldInfo,
 * whose type-erased read and copy functions are what tree building and cloning call. Reads share a
 * LoadContext that tracks the current place for messages and holds back references until the
 * objects exist; copies share a CloneContext that turns references to the copied objects. Lists
 * and records pass each part on to its own serializer.
 */
#pragma once
// How component types and their fields read from tree files and copy into clones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"
#include "engine/BoundEvent.h"
#include "engine/RegistryFwd.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

using Json = nlohmann::json;

// A type of its own, so callers can tell a load error from other exceptions.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// State of one tree load: where we are (for messages), the objects by path, deferred references.
class LoadContext {
public:
    std::string file;
    std::string where;   // object path and field being read
    AssetResolver resolveAsset;
    bool downloaded = false;   // a downloaded template: built-in-only types are refused
    // Doesn't own the objects: the entries are good only while the trees being built are alive.
    std::unordered_map<std::string, GameObject *> objectsByPath;
    // Each entry holds the address of a field and of this context, so neither may move or go away
    // before the entries have run.
    std::vector<std::function<void()>> fixups;

    // Doesn't return. The readers rely on that and go on after a check without an else or a
    // return.
    [[noreturn]] void fail(const std::string &message) const;
    GameObject *objectAt(const std::string &path) const;
    Component *componentAt(const std::string &path, std::string_view typeName) const;
};

// Maps the objects of a cloned tree to their copies.
struct CloneContext {
    // Objects and components share this map, keyed by their common Object base.
    std::unordered_map<const Object *, Object *> map;
    // A pointer that isn't in the map comes back unchanged, so references out of the cloned tree
    // keep their target. The cast back to T holds because a copy has the same concrete type as its
    // original.
    template <class T> T *remap(T *p) const {
        if (!p) return nullptr;
        auto it = map.find(static_cast<const Object *>(p));
        return it == map.end() ? p : static_cast<T *>(it->second);
    }
};


// A field with its types erased. The void pointers must point to the very type the field was
// registered for, since the functions cast them back unchecked.
struct FieldInfo {
    std::string name;
    std::function<void(void *self, const Json &, LoadContext &)> read;
    std::function<void(void *dst, const void *src, CloneContext &)> copy;
};

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(Component *, const BoundArg &)> call;
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so typeid(void) fills the place until a real
    // type is set.
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    // When this is empty, TreeBuilder refuses the type in a file and leaves its components out of
    // clones.
    std::function<std::unique_ptr<Component>()> factory;
    // Turns a Component pointer into the pointer the field functions expect. A component with
    // several bases can have a different address for each, so passing the Component pointer on as
    // void would be wrong.
    std::function<void *(Component *)> toSelf;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Developer, host-simulator and app-wide services: built from the app's own scenes and
    // templates only, never from a downloaded one.
    bool builtInOnly = false;

    const TypeInfo *base() const;
    // Searches this type, then its registered bases.
    const FieldInfo *findField(std::string_view name, const TypeInfo **owner = nullptr) const;
    const MethodInfo *findMethod(std::string_view name) const;
    bool isA(std::string_view typeName) const;
    // Copies every registered field, bases first.
    void copyFields(Component *dst, const Component *src, CloneContext &ctx) const;
};

class Registry {
public:
    static TypeInfo &add(std::string name, std::type_index type);
    static const TypeInfo *find(std::string_view name);
    static const TypeInfo *find(std::type_index type);
    template <class T> static const TypeInfo *of() { return find(std::type_index(typeid(T))); }
    static std::unique_ptr<Component> create(std::string_view name);
    static std::vector<std::string> names();
};

// ---- Serializers: how each field type reads from a tree file and copies into a clone ----------

template <class T, class = void>
struct Serializer;


// Bounds for a number field (each coordinate of a vector field), applied as it is read: numbers
// the engine turns into counts or integers stay where that can't overflow, whatever a file says.
struct Clamp {
    // Both ends are included. lo must not be greater than hi, because std::clamp is undefined
    // then.
    double lo, hi;
};

namespace detail {
template <class V>
void clampRead(V &v, const Clamp &c) {
    if constexpr (std::is_arithmetic_v<V>) {
        // With {0, 100}, 250 becomes 100 and -3 becomes 0. The comparison is made in double and
        // the result cast back to V, so a bound that can become the result must fit V.
        v = static_cast<V>(std::clamp(static_cast<double>(v), c.lo, c.hi));
    } else if constexpr (std::is_same_v<V, Vector2>) {
        clampRead(v.x, c);
        clampRead(v.y, c);
    } else {
        static_assert(std::is_same_v<V, Vector3>, "Clamp takes numbers and vectors");
        clampRead(v.x, c);
        clampRead(v.y, c);
        clampRead(v.z, c);
    }
}
} // namespace detail

// A type becomes a record by having a static describe that takes its RecordBuilder; this concept
// then selects the record serializer below.
template <class T>
concept DescribedRecord = requires(RecordBuilder<T> &b) { T::describe(b); };

template <class T>
struct RecordInfo {
    static const std::vector<FieldInfo> &fields();
};

// Handed to T::describe, where each field call appends one entry and returns the builder for
// chaining. It keeps a reference to the list, which has to outlive it.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo> &f) : fields_(f) {}
    template <class V>
    RecordBuilder &field(std::string name, V T::*member);
    template <class V>
    RecordBuilder &field(std::string name, V T::*member, Clamp clamp);

private:
    std::vector<FieldInfo> &fields_;
};

namespace detail {
void readRecordFields(const std::vector<FieldInfo> &fields, void *self, const Json &j, LoadContext &ctx,
                      std::string_view typeName);
std::string jsonTypeName(const Json &j);
}

template <class T>
struct Serializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json &j, T &v, LoadContext &ctx) {
        if (!j.is_number()) ctx.fail("expected a number, found " + detail::jsonTypeName(j));
        if constexpr (std::is_integral_v<T>) {
            // The test is on how the JSON number is stored, so 5.0 is refused for an integer field
            // although its value is whole.
            if (!j.is_number_integer() && !j.is_number_unsigned()) ctx.fail("expected an integer");
            // Compared in 64 bits before narrowing, with signed and unsigned JSON numbers kept
            // apart so that neither wraps. For an 8-bit signed field 200 fails against 127; for an
            // unsigned field -1 fails against 0.
            bool fits = j.is_number_unsigned()
                            ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                            : (j.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                               (j.get<std::int64_t>() < 0 ||
                                static_cast<std::uint64_t>(j.get<std::int64_t>()) <=
                                    static_cast<std::uint64_t>(std::numeric_limits<T>::max())));
            if (!fits) ctx.fail("integer out of range");
            v = j.get<T>();
        } else {
            // Downloaded files must not smuggle infinities or overflows into presentation maths.
            double d = j.get<double>();
            // Tested as a double before the cast: 1e39 is a finite double but lies beyond the
            // largest float, so a float field refuses it.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                ctx.fail("number out of range");
            v = static_cast<T>(d);
        }
    }
    static void copy(T &d, const T &s, CloneContext &) { d = s; }
};

template <>
struct Serializer<bool> {
    static void read(const Json &j, bool &v, LoadContext &ctx) {
        if (!j.is_boolean()) ctx.fail("expected a bool, found " + detail::jsonTypeName(j));
        v = j.get<bool>();
    }
    static void copy(bool &d, const bool &s, CloneContext &) { d = s; }
};

template <>
struct Serializer<std::string> {
    static void read(const Json &j, std::string &v, LoadContext &ctx) {
        if (!j.is_string()) ctx.fail("expected a text, found " + detail::jsonTypeName(j));
        v = j.get<std::string>();
    }
    static void copy(std::string &d, const std::string &s, CloneContext &) { d = s; }
};

// Callers pass the address of the first member as an array of n floats, so the members of Vector2,
// Vector3 and Rect must be adjacent floats in file order.
void readFloats(const Json &j, float *out, std::size_t n, std::size_t minimum, LoadContext &ctx);

template <>
struct Serializer<Vector2> {
    static void read(const Json &j, Vector2 &v, LoadContext &ctx) { readFloats(j, &v.x, 2, 2, ctx); }
    static void copy(Vector2 &d, const Vector2 &s, CloneContext &) { d = s; }
};
template <>
struct Serializer<Vector3> {
    static void read(const Json &j, Vector3 &v, LoadContext &ctx) {
        // A list of two numbers is accepted, and the reset keeps z from holding on to the field's
        // previous value.
        v = {};
        readFloats(j, &v.x, 3, 2, ctx);
    }
    static void copy(Vector3 &d, const Vector3 &s, CloneContext &) { d = s; }
};
template <>
struct Serializer<Color> {
    static void read(const Json &j, Color &v, LoadContext &ctx);
    static void copy(Color &d, const Color &s, CloneContext &) { d = s; }
};
template <>
struct Serializer<Rect> {
    static void read(const Json &j, Rect &v, LoadContext &ctx) { readFloats(j, &v.x, 4, 4, ctx); }
    static void copy(Rect &d, const Rect &s, CloneContext &) { d = s; }
};

// Takes an enumerator by number or by its exact, case-sensitive name, both looked up in EnumNames,
// so an enumerator missing there can't be loaded.
template <class E>
struct Serializer<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json &j, E &v, LoadContext &ctx) {
        // True for signed and unsigned JSON integers alike. Each is compared in its own signedness
        // below: 18446744073709551615 cast to a signed value would become -1 and could match a
        // negative enumerator.
        if (j.is_number_integer()) {
            // Only a value the type names: a file can't make an enum hold what no code expects.
            for (auto &[n, value] : EnumNames<E>::values())
                if (j.is_number_unsigned() ? static_cast<long long>(value) >= 0 &&
                                                 static_cast<unsigned long long>(value) == j.get<unsigned long long>()
                                           : static_cast<long long>(value) == j.get<long long>()) {
                    v = value;
                    return;
                }
            ctx.fail("no enum value " + j.dump());
        }
        if (!j.is_string()) ctx.fail("expected an enum name, found " + detail::jsonTypeName(j));
        auto s = j.get<std::string>();
        for (auto &[n, value] : EnumNames<E>::values())
            if (n == s) {
                v = value;
                return;
            }
        ctx.fail("unknown enum value '" + s + "'");
    }
    static void copy(E &d, const E &s, CloneContext &) { d = s; }
};

template <class T>
struct Serializer<std::vector<T>> {
    static void read(const Json &j, std::vector<T> &v, LoadContext &ctx) {
        if (!j.is_array()) ctx.fail("expected a list, found " + detail::jsonTypeName(j));
        v.clear();
        // Full size before the first element is read. An element that is a reference queues its
        // own address in the fixups, and growing the list later would move the elements away from
        // it.
        v.resize(j.size());
        std::string where = ctx.where;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The third element of "Menu:List.items" is reported as "Menu:List.items[2]"; a nested
            // list adds a further index.
            ctx.where = where + "[" + std::to_string(i) + "]";
            Serializer<T>::read(j[i], v[i], ctx);
        }
        ctx.where = where;
    }
    static void copy(std::vector<T> &d, const std::vector<T> &s, CloneContext &ctx) {
        d.clear();
        d.resize(s.size());
        // Copied one by one rather than by assigning the list, so that references inside the
        // elements are turned to the cloned objects.
        for (std::size_t i = 0; i < s.size(); ++i) Serializer<T>::copy(d[i], s[i], ctx);
    }
};

template <DescribedRecord T>
struct Serializer<T> {
    static void read(const Json &j, T &v, LoadContext &ctx) {
        detail::readRecordFields(RecordInfo<T>::fields(), &v, j, ctx, "record");
    }
    // Goes through the same field list as reading, so a member that describe leaves out is not
    // copied by this either.
    static void copy(T &d, const T &s, CloneContext &ctx) {
        for (auto &f : RecordInfo<T>::fields()) f.copy(&d, &s, ctx);
    }
};

namespace detail {
std::string refPath(const Json &j, LoadContext &ctx, std::string *componentType);
}

// A reference to an object or a component in the same file: "Root/Child" or
// {"ref": "Root/Child", "component": "Image"}; null for none.
template <class T>
struct Serializer<Ref<T>> {
    // Empties the reference now and resolves it in runFixups, since the target may come later in
    // the file. The queued function writes through the raw address of v, so the field must stay
    // where it is until then.
    static void read(const Json &j, Ref<T> &v, LoadContext &ctx) {
        v.reset();
        if (j.is_null()) return;
        std::string type;
        std::string path = detail::refPath(j, ctx, &type);
        std::string where = ctx.where;
        Ref<T> *slot = &v;
        LoadContext *c = &ctx;
        ctx.fixups.push_back([slot, path, type, where, c] {
            // The context has moved on to other places since the reference was read; this puts its
            // own place back for error messages.
            c->where = where;
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = c->objectAt(path);
            } else {
                GameObject *go = c->objectAt(path);
                T *found = nullptr;
                // Takes the first component, in attachment order, that passes both tests: the type
                // name from the file, if given, which isA checks, and the C++ type T. Without a
                // name, T alone decides. Components without type information are passed over when
                // a name is given.
                for (auto &comp : go->components()) {
                    if (!type.empty() && !(comp->typeInfo() && comp->typeInfo()->isA(type))) continue;
                    if (auto *t = dynamic_cast<T *>(comp.get())) {
                        found = t;
                        break;
                    }
                }
                if (!found) c->fail("no component" + (type.empty() ? std::string() : " '" + type + "'") +
                                    " of the wanted type on '" + path + "'");
                *slot = found;
            }
        });
    }
    // A reference within the cloned tree goes to the copy, one to the outside keeps its target.
    static void copy(Ref<T> &d, const Ref<T> &s, CloneContext &ctx) { d = ctx.remap(s.get()); }
};

// An asset by name: "name" or {"asset": "name"}; null for none.
template <class T>
struct Serializer<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void read(const Json &j, std::shared_ptr<T> &v, LoadContext &ctx) {
        v.reset();
        if (j.is_null()) return;
        std::string name;
        if (j.is_string()) name = j.get<std::string>();
        else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) name = j["asset"].get<std::string>();
        else ctx.fail("expected an asset name");
        // Resolved at once, unlike object references, because assets come from the resolver and
        // not from the tree being built.
        std::shared_ptr<Asset> a = ctx.resolveAsset ? ctx.resolveAsset(T::kAssetType, name) : nullptr;
        // An asset of another class gives null here, so a wrong type ends in the same error as a
        // missing name.
        v = std::dynamic_pointer_cast<T>(a);
        if (!v) ctx.fail("no " + std::string(T::kAssetType) + " asset named '" + name + "'");
    }
    // Shares the asset with the original instead of duplicating it.
    static void copy(std::shared_ptr<T> &d, const std::shared_ptr<T> &s, CloneContext &) { d = s; }
};

namespace detail {
// A field of T (declared in T or a base C) read and copied through its member pointer; its
// numbers are clamped as they are read when bounds are given.
template <class T, class V, class C>
FieldInfo memberField(std::string name, V C::*member, std::optional<Clamp> bounds = std::nullopt) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member, bounds](void *self, const Json &j, LoadContext &ctx) {
        // self is cast to T even when the member is declared in a base C: a void pointer cast
        // straight to C would miss any offset of that base within T.
        V &v = static_cast<T *>(self)->*member;
        Serializer<V>::read(j, v, ctx);
        // The bounds are applied after the type's own range check, so 300 for an 8-bit signed
        // field fails to load even with {0, 100}, while 120 is cut to 100. For other types, such
        // as strings, bounds have no effect.
        if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3>)
            if (bounds) clampRead(v, *bounds);
    };
    // Copies the value as it stands; the bounds apply to reading alone.
    f.copy = [member](void *d, const void *s, CloneContext &ctx) {
        Serializer<V>::copy(static_cast<T *>(d)->*member, static_cast<const T *>(s)->*member, ctx);
    };
    return f;
}
} // namespace detail

template <class T>
template <class V>
RecordBuilder<T> &RecordBuilder<T>::field(std::string name, V T::*member) {
    fields_.push_back(detail::memberField<T>(std::move(name), member));
    return *this;
}

template <class T>
template <class V>
RecordBuilder<T> &RecordBuilder<T>::field(std::string name, V T::*member, Clamp clamp) {
    fields_.push_back(detail::memberField<T>(std::move(name), member, clamp));
    return *this;
}

template <class T>
const std::vector<FieldInfo> &RecordInfo<T>::fields() {
    // Built on first use, once per record type, by running T::describe. Afterwards the list stays
    // unchanged, so references to it remain good.
    static const std::vector<FieldInfo> f = [] {
        std::vector<FieldInfo> out;
        RecordBuilder<T> b(out);
        T::describe(b);
        return out;
    }();
    return f;
}

namespace detail {
void readPersistentCalls(const Json &j, std::vector<PersistentCall> &out, LoadContext &ctx);
}

template <class... Args>
struct Serializer<BoundEvent<Args...>> {
    static void read(const Json &j, BoundEvent<Args...> &v, LoadContext &ctx) {
        detail::readPersistentCalls(j, v.persistentCalls, ctx);
    }
    static void copy(BoundEvent<Args...> &d, const BoundEvent<Args...> &s, CloneContext &ctx) {
        // Takes over the stored calls with targets that still point at the originals; the loop
        // then turns those inside the cloned tree to their copies. No other member of the event is
        // copied.
        d.persistentCalls = s.persistentCalls;
        for (auto &c : d.persistentCalls) c.target = ctx.remap(c.target.get());
    }
};

} // namespace engine
