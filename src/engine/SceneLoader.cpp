/*
 * Turns JSON trees into GameObject trees, copies live trees and puts finished trees into a scene.
 * A build takes two passes: TreeBuilder::build creates objects and components and reads their
 * fields, while references are queued in the LoadContext; runFixups resolves them once the objects
 * exist. Cloning likewise creates the whole copy first and fills in the fields afterwards, so
 * references inside the tree can be turned to the copies. Waking is a separate last step: Adopter
 * links a tree to its scene and parent before its components awake.
 */
#include "engine/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Tries the given resolver first, then the engine's default one. An empty resolver, such as the {}
// that doLoadScene passes, goes straight to the default; without a running engine the fallback
// stays empty and a miss gives null. Both are captured by value, so the result doesn't depend on
// the lifetime of the argument.
AssetResolver chain(const AssetResolver &first) {
    AssetResolver fallback;
    if (Engine *e = Engine::current()) fallback = e->defaultAssetResolver();
    return [first, fallback](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
        if (first)
            if (auto a = first(type, name)) return a;
        return fallback ? fallback(type, name) : nullptr;
    };
}

// Applies the keys that are present and leaves the other transform values as they were. The order
// of keys in the file has no effect, because nlohmann::json keeps object keys sorted.
void readRect(const Json &j, Transform &t, LoadContext &ctx) {
    if (!j.is_object()) ctx.fail("\"rect\" must be an object");
    std::string where = ctx.where;
    for (auto &[k, v] : j.items()) {
        // An error then names the exact key: object "Panel/Icon" with a bad pivot reports
        // "Panel/Icon.rect.pivot".
        ctx.where = where + ".rect." + k;
        Vector2 v2;
        Vector3 v3;
        if (k == "anchorMin") { Serializer<Vector2>::read(v, v2, ctx); t.setAnchorMin(v2); }
        else if (k == "anchorMax") { Serializer<Vector2>::read(v, v2, ctx); t.setAnchorMax(v2); }
        else if (k == "pivot") { Serializer<Vector2>::read(v, v2, ctx); t.setPivot(v2); }
        else if (k == "anchoredPosition") { Serializer<Vector2>::read(v, v2, ctx); t.setAnchoredPosition(v2); }
        else if (k == "sizeDelta") { Serializer<Vector2>::read(v, v2, ctx); t.setSizeDelta(v2); }
        else if (k == "localScale") {
            v3 = {1, 1, 1};
            Serializer<Vector3>::read(v, v3, ctx);
            // The Vector3 reader resets its target and accepts two numbers, so a scale of [2, 3]
            // comes back with z at its reset value; this makes it (2, 3, 1).
            if (v.is_array() && v.size() == 2) v3.z = 1;
            t.setLocalScale(v3);
        }
        else if (k == "localEulerAngles") { Serializer<Vector3>::read(v, v3, ctx); t.setLocalEulerAngles(v3); }
        else if (k == "z") {
            float z = 0;
            Serializer<float>::read(v, z, ctx);
            t.setAnchoredZ(z);
        }
        else ctx.fail("unknown rect key");
    }
    ctx.where = where;
}

} // namespace

// Writes members such as parent_, activeSelf_ and enabled_ directly instead of going through
// setters like setActive. Neither build nor clone calls callAwakeAndEnable; that is left to
// whoever places the tree.
class TreeBuilder {
public:
    // Builds one object and, by recursion, everything below it: own keys first, then components,
    // then children. A failed check throws out of the whole recursion, and the unique_ptrs free
    // the part already built. Scene roots pass a persistent pointer; children and templates pass
    // null, so there the key is checked for its type but has no effect.
    static std::unique_ptr<GameObject> build(const Json &j, LoadContext &ctx, const std::string &parentPath,
                                             GameObject *parent, bool *persistent) {
        if (!j.is_object()) ctx.fail("an object must be a JSON object");
        std::string name = "GameObject";
        if (j.contains("name")) {
            if (!j["name"].is_string()) ctx.fail("\"name\" must be a text");
            name = j["name"].get<std::string>();
        }
        // A root "Menu" has the path "Menu"; its child "Title" gets "Menu/Title". References in
        // the file use these paths.
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx.where = path;
        auto go = std::unique_ptr<GameObject>(new GameObject(name));
        go->parent_ = parent;
        // emplace keeps an existing entry, so when two objects share a path, references reach the
        // one built first.
        ctx.objectsByPath.emplace(path, go.get());
        for (auto &[k, v] : j.items()) {
            ctx.where = path;
            // The name is already read, and components and children wait until this loop is done,
            // so the tag, layer and rect are set before a component is attached.
            if (k == "name" || k == "components" || k == "children") continue;
            if (k == "active") {
                if (!v.is_boolean()) ctx.fail("\"active\" must be a bool");
                go->activeSelf_ = v.get<bool>();
            } else if (k == "tag") {
                if (!v.is_string()) ctx.fail("\"tag\" must be a text");
                go->tag_ = v.get<std::string>();
            } else if (k == "layer") {
                if (v.is_number_integer()) go->layer_ = v.get<int>();
                else if (v.is_string()) {
                    int l = GameObject::nameToLayer(v.get<std::string>());
                    // An unknown layer name is defined on the spot; a negative result from that
                    // means it could not be added.
                    if (l < 0) l = GameObject::defineLayer(v.get<std::string>());
                    if (l < 0) ctx.fail("no room for layer '" + v.get<std::string>() + "'");
                    go->layer_ = l;
                } else ctx.fail("\"layer\" must be a name or a number");
            } else if (k == "persistent") {
                if (!v.is_boolean()) ctx.fail("\"persistent\" must be a bool");
                if (persistent) *persistent = v.get<bool>();
            } else if (k == "rect") {
                readRect(v, go->transform_, ctx);
            } else {
                ctx.fail("unknown object key '" + k + "'");
            }
        }
        if (j.contains("components")) {
            const Json &comps = j["components"];
            if (!comps.is_array()) ctx.fail("\"components\" must be a list");
            for (std::size_t i = 0; i < comps.size(); ++i) {
                const Json &cj = comps[i];
                ctx.where = path + ":components[" + std::to_string(i) + "]";
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    ctx.fail("a component needs a \"type\"");
                std::string type = cj["type"].get<std::string>();
                const TypeInfo *info = Registry::find(type);
                if (!info || !info->factory) ctx.fail("unknown component type '" + type + "'");
                // Tested before create, so a refused type is not even constructed.
                if (info->builtInOnly && ctx.downloaded)
                    ctx.fail("component type '" + type + "' is for the app's own scenes, not a downloaded template");
                auto comp = Registry::create(type);
                Component *raw = comp.get();
                for (auto &[k, v] : cj.items()) {
                    if (k == "type" || k == "fields") continue;
                    if (k == "enabled") {
                        if (!v.is_boolean()) ctx.fail("\"enabled\" must be a bool");
                        raw->enabled_ = v.get<bool>();
                    } else {
                        ctx.fail("unknown component key '" + k + "' (fields go in \"fields\")");
                    }
                }
                // The move hands over ownership but the component stays at the same address, so
                // raw can still be used to read the fields.
                go->attach(std::move(comp));
                if (cj.contains("fields")) {
                    const Json &fields = cj["fields"];
                    if (!fields.is_object()) ctx.fail("\"fields\" must be an object");
                    std::string base = path + ":" + type;
                    for (auto &[k, v] : fields.items()) {
                        ctx.where = base + "." + k;
                        const TypeInfo *owner = nullptr;
                        const FieldInfo *f = info->findField(k, &owner);
                        if (!f) ctx.fail("unknown field '" + k + "' of '" + type + "'");
                        // The field may be declared by a registered base type. The pointer must
                        // come from that owner's toSelf, because the field's reader casts the void
                        // pointer back to the type it was registered with.
                        f->read(owner->toSelf(raw), v, ctx);
                    }
                }
            }
        }
        if (j.contains("children")) {
            const Json &children = j["children"];
            // The component loop may have left where at a component or field, so it is set back
            // for the messages about children.
            ctx.where = path;
            if (!children.is_array()) ctx.fail("\"children\" must be a list");
            for (auto &c : children) go->children_.push_back(build(c, ctx, path, go.get(), nullptr));
        }
        return go;
    }

    // Must run after the last object is built and while the context and the trees are alive, since
    // the queued functions hold raw pointers into both. A failed lookup throws from here.
    static void runFixups(LoadContext &ctx) {
        for (std::size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
        ctx.fixups.clear();
    }

    // Creates copies of the objects and components but doesn't copy registered fields yet. It
    // records each original with its copy in map and each component to be filled in pairs;
    // cloneTree does the rest. Objects and components already being destroyed are left out, with
    // everything below such an object.
    static std::unique_ptr<GameObject> clone(const GameObject &src, GameObject *parent, CloneContext &map,
                                             std::vector<std::pair<Component *, const Component *>> &pairs) {
        auto go = std::unique_ptr<GameObject>(new GameObject(src.name()));
        go->parent_ = parent;
        go->activeSelf_ = src.activeSelf_;
        go->tag_ = src.tag_;
        go->layer_ = src.layer_;
        go->transform_.copyFrom(src.transform_);
        map.map[&src] = go.get();
        for (auto &c : src.components_) {
            if (c->isDestroying()) continue;
            const TypeInfo *t = c->typeInfo();
            if (!t || !t->factory) {
                Log::warning("clone of '" + src.path() + "': a component of an unregistered type is left out");
                continue;
            }
            auto copy = t->factory();
            // cloneTree reaches copyFields through typeInfo(), so the type has to be set here,
            // where the factory is called directly.
            copy->typeInfo_ = t;
            copy->enabled_ = c->enabled_;
            Component *raw = copy.get();
            go->attach(std::move(copy));
            map.map[c.get()] = raw;
            pairs.emplace_back(raw, c.get());
        }
        for (auto &ch : src.children_)
            if (!ch->isDestroying()) go->children_.push_back(clone(*ch, go.get(), map, pairs));
        return go;
    }
};

// All roots share one context and the fixups run once after the last root, so a reference in the
// first root can name an object in the third. roots and persistent run in parallel: entry i of one
// belongs to entry i of the other.
SceneLoader::BuiltScene SceneLoader::buildScene(const Json &file, const std::string &source,
                                                const AssetResolver &resolver) {
    LoadContext ctx;
    ctx.file = source;
    ctx.resolveAsset = chain(resolver);
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
        ctx.fail("a scene file is an object with a list \"objects\"");
    BuiltScene out;
    for (auto &o : file["objects"]) {
        bool persistent = false;
        out.roots.push_back(TreeBuilder::build(o, ctx, "", nullptr, &persistent));
        out.persistent.push_back(persistent);
    }
    TreeBuilder::runFixups(ctx);
    return out;
}

// Builds a single root with its own context, so its references can reach only objects in the same
// tree.
std::unique_ptr<GameObject> SceneLoader::buildTemplate(const Json &tree, const std::string &source,
                                                       const AssetResolver &resolver, bool downloaded) {
    LoadContext ctx;
    ctx.file = source;
    ctx.downloaded = downloaded;
    ctx.resolveAsset = chain(resolver);
    auto root = TreeBuilder::build(tree, ctx, "", nullptr, nullptr);
    TreeBuilder::runFixups(ctx);
    return root;
}

std::unique_ptr<GameObject> SceneLoader::cloneTree(const GameObject &original) {
    CloneContext map;
    std::vector<std::pair<Component *, const Component *>> pairs;
    auto root = TreeBuilder::clone(original, nullptr, map, pairs);
    // The map is complete by now, whichever order the components were made in. When "Panel" is
    // cloned, its reference to "Panel/Icon" turns to the new icon, while a reference to an object
    // outside "Panel" stays on that object.
    for (auto &[dst, src] : pairs) dst->typeInfo()->copyFields(dst, src, map);
    return root;
}

// Moves a finished tree into its parent's child list or the scene's root list, which then owns it.
class Adopter {
public:
    // Switches the root off before adopt, whose activeInHierarchy test then fails, so nothing
    // wakes yet. The root's former flag goes out through wasActive for the caller to restore.
    static GameObject *adoptInactive(std::unique_ptr<GameObject> root, GameObject *parent, bool *wasActive) {
        *wasActive = root->activeSelf_;
        root->activeSelf_ = false;
        return adopt(std::move(root), parent);
    }
    static GameObject *adopt(std::unique_ptr<GameObject> root, GameObject *parent) {
        Engine &e = Engine::get();
        GameObject *raw = root.get();
        // A child joins its parent's scene; a root goes to the active scene, or to the persistent
        // one when none is active.
        Scene *scene = parent ? parent->scene_ : (e.activeScene() ? e.activeScene() : e.persistentScene());
        raw->setSceneOfTree(scene);
        raw->parent_ = parent;
        if (parent) parent->children_.push_back(std::move(root));
        else scene->mutableRoots().push_back(std::move(root));
        // Its awake may destroy it at once: the caller gets null then, not a freed object.
        Ref<GameObject> alive(raw);
        // The scene, parent and owning list are set before this, so awake code sees the tree in
        // place. Under an inactive parent the tree is linked but not woken here.
        if (raw->activeInHierarchy()) e.callAwakeAndEnable(raw);
        return alive.get();
    }
};

// A LoadError's text is passed on as it is, while for other exceptions the template's source is
// put in front. Nothing has joined a scene when building fails.
GameObject *instantiate(const Prefab &prefab, GameObject *parent, std::string *error) {
    std::unique_ptr<GameObject> root;
    try {
        root = SceneLoader::buildTemplate(prefab.tree(), prefab.source(), prefab.resolver(), prefab.downloaded());
    } catch (const LoadError &ex) {
        Log::error(std::string("template did not load: ") + ex.what());
        if (error) *error = ex.what();
        return nullptr;
    } catch (const std::exception &ex) {
        Log::error("template '" + prefab.source() + "' did not load: " + ex.what());
        if (error) *error = prefab.source() + ": " + ex.what();
        return nullptr;
    }
    // Renamed after the fixups have run, so references in the file use the plain root name without
    // "(Clone)".
    root->setName(root->name() + "(Clone)");
    return Adopter::adopt(std::move(root), parent);
}

GameObject *instantiate(GameObject *original, GameObject *parent, bool worldPositionStays) {
    if (!original) return nullptr;
    Vector3 worldPos = original->transform().position();
    auto root = SceneLoader::cloneTree(*original);
    bool active = true;
    root->setName(original->name() + "(Clone)");
    // Keep the copy inactive until it sits in place, so its components wake there.
    GameObject *raw = Adopter::adoptInactive(std::move(root), parent, &active);
    // Restores the world position and nothing else. Without the flag the copy keeps the transform
    // values taken from the original, now relative to its new parent.
    if (worldPositionStays) raw->transform().setPosition(worldPos);
    Ref<GameObject> alive(raw);
    // Gives back the original's own active flag, so a copy of an inactive object stays inactive.
    // Waking may destroy the copy, hence the weak reference.
    raw->setActive(active);
    return alive.get();
}

} // namespace engine
