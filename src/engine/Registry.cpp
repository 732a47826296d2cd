/*
 * Stores the registered component types and uses them to create components, find their fields and
 * methods, clone their state and load them from JSON. Lookups on a TypeInfo start at the type
 * itself and climb through base(). Loading reports problems through LoadContext::fail, which
 * throws, so code after a fail call is not reached. Bound calls load in two steps:
 * readPersistentCalls checks the JSON and queues fixups, and each fixup later finds the component
 * and method that invokePersistentCall uses.
 */
#include "engine/Registry.h"

#include <map>

#include "engine/Log.h"

namespace engine {

namespace {
struct RegistryData {
    // Owns the entries. Each sits behind its own pointer, so the raw pointers in byType and in
    // components stay valid as the map grows.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo *> byType;
};
RegistryData &data() {
    // A local static is built on first use, so types can register from static initialisers in
    // other source files whatever order those run in.
    static RegistryData d;
    return d;
}
} // namespace

TypeInfo &Registry::add(std::string name, std::type_index type) {
    auto &d = data();
    auto it = d.byName.find(name);
    if (it != d.byName.end()) {
        Log::error("component type '" + name + "' is registered twice");
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo *raw = info.get();
    d.byName.emplace(std::move(name), std::move(info));
    d.byType[type] = raw;
    return *raw;
}

const TypeInfo *Registry::find(std::string_view name) {
    auto &d = data();
    auto it = d.byName.find(name);
    return it == d.byName.end() ? nullptr : it->second.get();
}

const TypeInfo *Registry::find(std::type_index type) {
    auto &d = data();
    auto it = d.byType.find(type);
    return it == d.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(std::string_view name) {
    const TypeInfo *t = find(name);
    if (!t || !t->factory) return nullptr;
    auto c = t->factory();
    // The entry is attached here, after the factory has run; lookups through typeInfo() rely on
    // it.
    c->typeInfo_ = t;
    return c;
}

std::vector<std::string> Registry::names() {
    std::vector<std::string> out;
    for (auto &[n, _] : data().byName) out.push_back(n);
    return out;
}

const TypeInfo *TypeInfo::base() const {
    // void marks a type with no base. Otherwise the base is looked up at each call, so it may
    // register after its derived types; while it is not registered the chain ends here.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return Registry::find(baseType);
}

// Own fields come before inherited ones, so a derived field hides a base field of the same name.
// owner receives the type that declares the match and is left alone when nothing matches.
const FieldInfo *TypeInfo::findField(std::string_view n, const TypeInfo **owner) const {
    for (const TypeInfo *t = this; t; t = t->base())
        for (auto &f : t->fields)
            if (f.name == n) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const MethodInfo *TypeInfo::findMethod(std::string_view n) const {
    for (const TypeInfo *t = this; t; t = t->base())
        for (auto &m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo *t = this; t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}

void TypeInfo::copyFields(Component *dst, const Component *src, CloneContext &ctx) const {
    // Base fields are copied first, by the base entry with its own toSelf: a field's copy expects
    // a pointer to the type that declared it.
    if (const TypeInfo *b = base()) b->copyFields(dst, src, ctx);
    for (auto &f : fields)
        f.copy(toSelf(dst), toSelf(const_cast<Component *>(src)), ctx);
}

// ---- load context -------------------------------------------------------------------------------

void LoadContext::fail(const std::string &message) const {
    // With file a.json and where root.speed the text reads 'a.json: root.speed: message'; an empty
    // where drops the middle part.
    throw LoadError(file + ": " + (where.empty() ? std::string() : where + ": ") + message);
}

GameObject *LoadContext::objectAt(const std::string &path) const {
    auto it = objectsByPath.find(path);
    if (it == objectsByPath.end()) fail("reference '" + path + "' does not resolve");
    return it->second;
}

Component *LoadContext::componentAt(const std::string &path, std::string_view typeName) const {
    GameObject *go = objectAt(path);
    for (auto &c : go->components())
        if (c->typeInfo() && c->typeInfo()->isA(typeName)) return c.get();
    fail("no component '" + std::string(typeName) + "' on '" + path + "'");
}

namespace detail {

std::string jsonTypeName(const Json &j) { return j.type_name(); }

// Reads a record strictly: a key with no matching field fails, while a field absent from the JSON
// keeps its value. ctx.where becomes 'where.key' for each read, so that a nested failure names its
// full path, and is put back after the loop.
void readRecordFields(const std::vector<FieldInfo> &fields, void *self, const Json &j, LoadContext &ctx,
                      std::string_view typeName) {
    if (!j.is_object()) ctx.fail("expected an object for a " + std::string(typeName));
    std::string where = ctx.where;
    for (auto &[key, value] : j.items()) {
        const FieldInfo *f = nullptr;
        for (auto &fi : fields)
            if (fi.name == key) f = &fi;
        if (!f) ctx.fail("unknown field '" + key + "'");
        ctx.where = where + "." + key;
        f->read(self, value, ctx);
    }
    ctx.where = where;
}

// Accepts a plain path or an object with ref. componentType is written just when the object
// carries component, so a default the caller put there survives otherwise.
std::string refPath(const Json &j, LoadContext &ctx, std::string *componentType) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        if (componentType && j.contains("component")) {
            if (!j["component"].is_string()) ctx.fail("'component' must be a text");
            *componentType = j["component"].get<std::string>();
        }
        return j["ref"].get<std::string>();
    }
    ctx.fail("expected a reference (a path or {\"ref\": path})");
}

namespace {
const char *kindName(ArgKind k) {
    switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::Text: return "a text";
    case ArgKind::Bool: return "a bool";
    }
    return "?";
}
const char *argName(const BoundArg &a) {
    if (std::holds_alternative<int>(a)) return "a whole number";
    if (std::holds_alternative<float>(a)) return "a number";
    if (std::holds_alternative<std::string>(a)) return "a text";
    if (std::holds_alternative<bool>(a)) return "a bool";
    return "none";
}
// No argument stands for the method's default; a float method takes whole numbers too.
bool argFits(ArgKind k, const BoundArg &a) {
    if (std::holds_alternative<std::monostate>(a)) return true;
    switch (k) {
    case ArgKind::None: return false;
    case ArgKind::Int: return std::holds_alternative<int>(a);
    case ArgKind::Float: return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
    case ArgKind::Text: return std::holds_alternative<std::string>(a);
    case ArgKind::Bool: return std::holds_alternative<bool>(a);
    }
    return false;
}
} // namespace

// Replaces out with the calls in j, null giving an empty list. Targets are not resolved here: each
// element queues a fixup that fills its slot when run.
void readPersistentCalls(const Json &j, std::vector<PersistentCall> &out, LoadContext &ctx) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) ctx.fail("expected a list of bound calls");
    // Sized once up front because the fixups keep pointers to the elements; out must not be
    // resized or destroyed before they run.
    out.resize(j.size());
    std::string where = ctx.where;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json &b = j[i];
        ctx.where = where + "[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("method") ||
            !b["method"].is_string())
            ctx.fail("a bound call needs a \"target\" path and a \"method\" name");
        std::string target = b["target"].get<std::string>();
        std::string component = b.contains("component") && b["component"].is_string()
                                    ? b["component"].get<std::string>() : std::string();
        std::string method = b["method"].get<std::string>();
        BoundArg arg;
        if (b.contains("arg")) {
            const Json &a = b["arg"];
            // Whole numbers are tested before numbers in general, since is_number accepts both: 3
            // becomes an int, 3.0 a float, and an int method later refuses the float.
            if (a.is_boolean()) arg = a.get<bool>();
            else if (a.is_number_integer()) {
                int v = 0;
                Serializer<int>::read(a, v, ctx);
                arg = v;
            } else if (a.is_number()) {
                float v = 0;
                Serializer<float>::read(a, v, ctx);
                arg = v;
            } else if (a.is_string()) arg = a.get<std::string>();
            else ctx.fail("a bound call's \"arg\" must be a number, a bool or a text");
        }
        bool dynamic = b.value("dynamic", false);
        PersistentCall *slot = &out[i];
        LoadContext *c = &ctx;
        // Kept so that a failure in the fixup, after ctx.where has moved on, still names this
        // call. ctx itself is held by pointer and must outlive the queue.
        std::string w = ctx.where;
        ctx.fixups.push_back([slot, c, w, target, component, method, arg, dynamic] {
            c->where = w;
            GameObject *go = c->objectAt(target);
            // With no component named, any component may supply the method. The first one that has
            // it decides: an argument of the wrong kind then fails instead of trying the next.
            for (auto &comp : go->components()) {
                const TypeInfo *t = comp->typeInfo();
                if (!t || (!component.empty() && !t->isA(component))) continue;
                if (const MethodInfo *m = t->findMethod(method)) {
                    if (!argFits(m->kind, arg))
                        c->fail("'" + method + "' takes " + kindName(m->kind) + ", not " + argName(arg));
                    slot->target = comp.get();
                    slot->method = m;
                    slot->arg = arg;
                    slot->dynamic = dynamic;
                    return;
                }
            }
            c->fail("no bindable method '" + method + "' on '" + target + "'" +
                    (component.empty() ? std::string() : " (" + component + ")"));
        });
    }
    ctx.where = where;
}

} // namespace detail

// Fills out from a list or a keyed object and leaves entries the JSON omits as they were: with n 4
// and minimum 3, [1, 2, 3] keeps out[3]. The object form needs n of at most 4, the length of the
// key tables.
void readFloats(const Json &j, float *out, std::size_t n, std::size_t minimum, LoadContext &ctx) {
    if (j.is_array()) {
        if (j.size() < minimum || j.size() > n) ctx.fail("expected " + std::to_string(n) + " numbers");
        for (std::size_t i = 0; i < j.size(); ++i) {
            Serializer<float>::read(j[i], out[i], ctx);
        }
        return;
    }
    if (j.is_object()) {
        static const char *names[] = {"x", "y", "z", "w"};
        static const char *rectNames[] = {"x", "y", "width", "height"};
        // Four values are named as a rectangle, fewer as x, y, z, so with n 2 the key z is
        // refused.
        const char **keys = (n == 4) ? rectNames : names;
        for (auto &[k, v] : j.items()) {
            std::size_t i = 0;
            while (i < n && k != keys[i]) ++i;
            if (i == n || !v.is_number()) ctx.fail("unexpected key '" + k + "'");
            Serializer<float>::read(v, out[i], ctx);
        }
        return;
    }
    ctx.fail("expected a list of numbers, found " + detail::jsonTypeName(j));
}

// Reads hex text, an object with r, g, b, a, or a list of three or four numbers. In hex the
// leading # is optional and six digits mean opaque.
void Serializer<Color>::read(const Json &j, Color &v, LoadContext &ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) ctx.fail("expected a colour #RRGGBB or #RRGGBBAA");
        // Turns the two digits at i into 0 to 1: '80' gives 8 * 16 + 0 = 128, then 128 / 255,
        // about 0.502.
        auto hex = [&](std::size_t i) {
            int value = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                char ch = s[k];
                int d = (ch >= '0' && ch <= '9') ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
                if (d < 0) ctx.fail("bad colour digit");
                value = value * 16 + d;
            }
            return value / 255.f;
        };
        v = {hex(0), hex(2), hex(4), s.size() == 8 ? hex(6) : 1.f};
        return;
    }
    // Starts as opaque white, so {"r": 0} gives 0, 1, 1, 1 and a list of three keeps alpha 1.
    float c[4] = {1, 1, 1, 1};
    if (j.is_object()) {
        for (auto &[k, val] : j.items()) {
            int i = k == "r" ? 0 : k == "g" ? 1 : k == "b" ? 2 : k == "a" ? 3 : -1;
            if (i < 0 || !val.is_number()) ctx.fail("unexpected colour key '" + k + "'");
            Serializer<float>::read(val, c[i], ctx);
        }
    } else {
        readFloats(j, c, 4, 3, ctx);
    }
    v = {c[0], c[1], c[2], c[3]};
}

// ---- bound calls --------------------------------------------------------------------------------

BoundArg toBoundArg(int v) { return v; }
BoundArg toBoundArg(float v) { return v; }
BoundArg toBoundArg(const std::string &v) { return v; }
BoundArg toBoundArg(bool v) { return v; }

void invokePersistentCall(const PersistentCall &call, const BoundArg &dynamicArg) {
    Component *target = call.target.get();
    if (!target || !call.method) return;
    // The call may destroy its own target, so the message checks this weak handle before it asks
    // the component to describe itself.
    Ref<Component> alive(target);
    guarded([&] { call.method->call(target, call.dynamic ? dynamicArg : call.arg); }, [&] {
        return "bound call '" + call.method->name + "' of " +
               (alive ? alive->describe() : std::string("a destroyed object"));
    });
}

} // namespace engine
