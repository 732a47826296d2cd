/*
 * Builds and rearranges the object trees that make up scenes, and finds objects in them by path,
 * name or tag. Ownership runs downward through unique_ptr lists: a parent owns its children and a
 * scene owns its roots, while parent_ and scene_ are plain pointers back up, so a move has to
 * update both sides. siblings() picks the list that owns an object, and the index and reparenting
 * code works on that list. Changes that alter whether an object is active through its whole parent
 * chain are passed to the engine, which also receives new components and destroy requests.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <mutex>
#include <typeindex>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Slots are layer numbers 0 to 31, and an empty string marks a free one. Slots 3, 6 and 7 start
// empty too, but defineLayer hands out numbers only from 8 up.
struct LayerTable {
    std::mutex mutex;
    std::vector<std::string> names = [] {
        std::vector<std::string> n(32);
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
};
LayerTable &layers() {
    static LayerTable t;
    return t;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The parts are views into path, whose
// text must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}
} // namespace

GameObject::GameObject(std::string name) : transform_(this) { name_ = std::move(name); }

GameObject::~GameObject() {
    // Components go before children so that a component's destructor may still see its subtree.
    components_.clear();
    children_.clear();
}

GameObject *GameObject::create(std::string name, GameObject *parent) {
    Engine &e = Engine::get();
    // The constructor is private, which rules out make_unique. The raw pointer is kept because
    // ownership moves into a list below.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject *go = owned.get();
    if (parent) {
        go->parent_ = parent;
        go->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        // With no active scene the new root goes to the persistent scene.
        Scene *s = e.activeScene() ? e.activeScene() : e.persistentScene();
        go->scene_ = s;
        s->mutableRoots().push_back(std::move(owned));
    }
    return go;
}

Scene *GameObject::scene() const { return scene_; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject *g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// Compares the effective state before and after the flag changes. Under an inactive parent both
// are false, so the flag is stored and no callback runs; the engine acts on it when the parent is
// activated.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    Engine *e = Engine::current();
    if (!e || !scene_ || isDestroying()) return;
    if (!was && now) e->callAwakeAndEnable(this);
    else if (was && !now) e->callDisable(this);
}

GameObject *GameObject::root() {
    GameObject *g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

GameObject *GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<std::unique_ptr<GameObject>> &GameObject::siblings() {
    if (parent_) return parent_->children_;
    // An object with neither parent nor scene gets this shared empty list, so siblingIndex() finds
    // nothing and returns -1.
    static std::vector<std::unique_ptr<GameObject>> none;
    return scene_ ? scene_->mutableRoots() : none;
}

void GameObject::setSceneOfTree(Scene *scene) {
    scene_ = scene;
    for (auto &c : children_) c->setSceneOfTree(scene);
}

std::size_t GameObject::siblingCount() const { return const_cast<GameObject *>(this)->siblings().size(); }

int GameObject::siblingIndex() const {
    auto &sib = const_cast<GameObject *>(this)->siblings();
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final position, clamped to the list: in A, B, C, D, moving A to 2 gives B, C,
// A, D, and 99 would put it last.
void GameObject::setSiblingIndex(int index) {
    auto &sib = siblings();
    int cur = siblingIndex();
    // Being found also proves the list has an entry, which keeps the upper bound of the clamp at 0
    // or more.
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    auto owned = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(owned));
}

// The walk starts at the object itself, so an object counts as its own child here. setParent
// relies on that to refuse an object as its own parent.
bool GameObject::isChildOf(const GameObject *ancestor) const {
    for (const GameObject *g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject *newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(this)) {
        Log::warning("setParent: '" + path() + "' can't become a child of its own descendant");
        return;
    }
    // World values are read while the old parent chain is in place; after the move the same calls
    // would answer for the new one.
    Vector3 worldPos = transform_.position();
    Vector3 worldScale = transform_.lossyScale();
    Vector3 worldEuler = transform_.eulerAngles();
    bool was = activeInHierarchy();

    Scene *oldScene = scene_;
    // The target scene is settled before anything is detached, so giving up here leaves the tree
    // as it was.
    Scene *rootScene = nullptr;
    if (!newParent) {
        Engine *e = Engine::current();
        rootScene = oldScene ? oldScene : (e ? e->activeScene() : nullptr);
        if (!rootScene) return;   // nowhere to keep it as a root
    }
    // siblings() depends on parent_ and scene_, so the old list must be fetched before either
    // changes.
    auto &from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto &p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase; erasing a slot that still held the pointer would
    // delete this object in the middle of its own method.
    auto owned = std::move(*it);
    from.erase(it);

    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(owned));
    else rootScene->mutableRoots().push_back(std::move(owned));
    Scene *newScene = newParent ? newParent->scene_ : rootScene;
    if (newScene != oldScene) setSceneOfTree(newScene);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3::one();
        // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. A parent
        // scale of 0 has no quotient, so the world value is kept.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
        transform_.setEulerAngles(worldEuler);
        transform_.setPosition(worldPos);
    }
    // Callbacks come last, when the list, parent, scene and transform are all final, and only if
    // the move changed the effective state.
    bool now = activeInHierarchy();
    Engine *e = Engine::current();
    if (e && scene_ && !isDestroying()) {
        if (!was && now) e->callAwakeAndEnable(this);
        else if (was && !now) e->callDisable(this);
    }
}

// Follows the first live child of each name and doesn't back up to a later one of the same name.
// An empty path returns the object itself.
GameObject *GameObject::find(std::string_view path) const {
    const GameObject *cur = this;
    for (auto part : splitPath(path)) {
        const GameObject *next = nullptr;
        for (auto &c : cur->children_)
            if (c->name() == part && !c->isDestroying()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject *>(cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject *g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

int GameObject::nameToLayer(std::string_view name) {
    auto &t = layers();
    std::lock_guard lock(t.mutex);
    // Free slots are skipped, so an empty name gives -1 instead of matching the first unnamed
    // layer.
    for (std::size_t i = 0; i < t.names.size(); ++i)
        if (!t.names[i].empty() && t.names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string GameObject::layerToName(int layer) {
    auto &t = layers();
    std::lock_guard lock(t.mutex);
    if (layer < 0 || layer >= static_cast<int>(t.names.size())) return {};
    return t.names[layer];
}

int GameObject::defineLayer(std::string_view name) {
    // nameToLayer locks the same non-recursive mutex, so it has to finish before the lock below is
    // taken. A known name keeps its number: "UI" returns 5.
    int existing = nameToLayer(name);
    if (existing >= 0) return existing;
    auto &t = layers();
    std::lock_guard lock(t.mutex);
    // The first new name gets 8, the next 9, and -1 comes back once 31 is taken.
    for (std::size_t i = 8; i < t.names.size(); ++i)
        if (t.names[i].empty()) {
            t.names[i] = std::string(name);
            return static_cast<int>(i);
        }
    return -1;
}

Component *GameObject::addComponent(std::string_view typeName) {
    auto c = Registry::create(typeName);
    if (!c) return nullptr;
    // The reference is taken before attach because waking the component may destroy it; returning
    // the raw pointer could then hand out a dangling one.
    Ref<Component> alive(c.get());
    attach(std::move(c));
    return alive.get();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component *raw = c.get();
    raw->gameObject_ = this;
    if (!raw->typeInfo_) raw->typeInfo_ = Registry::find(std::type_index(typeid(*raw)));
    // The component is listed, with its owner set, before it wakes, so code run from there can
    // already find it through getComponent.
    components_.push_back(std::move(c));
    Engine *e = Engine::current();
    // Objects still being built from a file wake later, all together.
    if (!e || !scene_ || !activeInHierarchy() || isDestroying()) return;
    // This has to stay the last use of raw, since the component may be gone when wake returns.
    e->wake(raw);
}

// A slash anywhere switches to path mode, so "/Player" matches only a root while "Player" matches
// at any depth. Unlike find(), path mode requires each object on the way to have its active flag
// set.
GameObject *GameObject::findByName(std::string_view nameOrPath) {
    Engine *e = Engine::current();
    if (!e) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto parts = splitPath(nameOrPath);
        if (parts.empty()) return nullptr;
        for (Scene *s : e->loadedScenes())
            for (auto &r : s->roots()) {
                if (r->name() != parts[0] || !r->activeSelf() || r->isDestroying()) continue;
                GameObject *cur = r.get();
                for (std::size_t i = 1; cur && i < parts.size(); ++i) {
                    GameObject *next = nullptr;
                    for (auto &c : cur->children_)
                        if (c->name() == parts[i] && c->activeSelf() && !c->isDestroying()) {
                            next = c.get();
                            break;
                        }
                    cur = next;
                }
                // A path that fails under one root is tried again under the next root of the same
                // name, through all loaded scenes.
                if (cur) return cur;
            }
        return nullptr;
    }
    GameObject *found = nullptr;
    detail::forEachObject([&](GameObject *g) {
        if (g->name() == nameOrPath && !g->isDestroying()) {
            found = g;
            return false;
        }
        return true;
    }, false);
    return found;
}

GameObject *GameObject::findWithTag(std::string_view tag) {
    GameObject *found = nullptr;
    detail::forEachObject([&](GameObject *g) {
        if (g->tag_ == tag && !g->isDestroying()) {
            found = g;
            return false;
        }
        return true;
    }, false);
    return found;
}

std::vector<GameObject *> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject *> out;
    detail::forEachObject([&](GameObject *g) {
        if (g->tag_ == tag && !g->isDestroying()) out.push_back(g);
        return true;
    }, false);
    return out;
}

void destroy(Object *object) {
    if (!object) return;
    if (Engine *e = Engine::current()) e->scheduleDestroy(object);
}

void destroyImmediate(Object *object) {
    if (!object) return;
    if (Engine *e = Engine::current()) e->destroyNow(object);
}

void dontDestroyOnLoad(GameObject *object) {
    if (!object) return;
    // The whole tree moves, not just the object: passing a grandchild takes its root and
    // everything under that root along.
    if (Engine *e = Engine::current()) e->moveToPersistent(object->root());
}

} // namespace engine
