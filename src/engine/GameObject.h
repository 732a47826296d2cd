#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // A new active object in the active scene (or under parent). Components added to it get awake
    // and onEnable at once.
    static GameObject *create(std::string name, GameObject *parent = nullptr);
    ~GameObject() override;

    Transform &transform() { return transform_; }
    const Transform &transform() const { return transform_; }
    Scene *scene() const;

    // Active flags.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy.
    GameObject *parent() const { return parent_; }
    GameObject *root();
    std::size_t childCount() const { return children_.size(); }
    GameObject *child(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>> &children() const { return children_; }
    void setParent(GameObject *parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    bool isChildOf(const GameObject *ancestor) const;
    // A descendant by relative path "a/b/c" (inactive ones too), or null.
    GameObject *find(std::string_view path) const;
    // Path from the scene root, "Root/Child".
    std::string path() const;

    // Tags and layers by name.
    const std::string &tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    static int nameToLayer(std::string_view name);   // -1 when unknown
    static std::string layerToName(int layer);
    static int defineLayer(std::string_view name);   // adds a named layer, returning its number

    // Components.
    // The new component, or null when its awake destroyed it at once.
    template <class T, class... A> T *addComponent(A &&...args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T *raw = c.get();
        raw->setCallbacks(Component::callbacksOf<T>());
        Ref<T> alive(raw);
        attach(std::move(c));
        return alive.get();
    }
    // Adds a component by its registered type name; null when unknown (or destroyed at once).
    Component *addComponent(std::string_view typeName);
    const std::vector<std::unique_ptr<Component>> &components() const { return components_; }
    template <class T> T *getComponent() const {
        for (auto &c : components_)
            if (!c->isDestroying())
                if (auto *t = dynamic_cast<T *>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T *> getComponents() const {
        std::vector<T *> out;
        for (auto &c : components_)
            if (!c->isDestroying())
                if (auto *t = dynamic_cast<T *>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T *getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto *t = getComponent<T>()) return t;
        for (auto &ch : children_)
            if (auto *t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T *> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T *> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T *getComponentInParent() const {
        for (const GameObject *g = this; g; g = g->parent_)
            if (auto *t = g->getComponent<T>()) return t;
        return nullptr;
    }

    // Loaded-scene searches (active objects only). A name with '/' is a path from a root.
    static GameObject *findByName(std::string_view nameOrPath);
    static GameObject *findWithTag(std::string_view tag);
    static std::vector<GameObject *> findGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    friend class TreeBuilder;
    friend class Adopter;
    friend bool doLoadScene(const std::string &);
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c);
    std::size_t siblingCount() const;
    // This object and its whole subtree now belong to scene.
    void setSceneOfTree(Scene *scene);
    std::vector<std::unique_ptr<GameObject>> &siblings();
    template <class T> void collectInChildren(std::vector<T *> &out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto &c : components_)
            if (!c->isDestroying())
                if (auto *t = dynamic_cast<T *>(c.get())) out.push_back(t);
        for (auto &ch : children_) ch->template collectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    GameObject *parent_ = nullptr;
    Scene *scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
};

template <class T> T *Component::getComponent() const { return gameObject_ ? gameObject_->getComponent<T>() : nullptr; }
template <class T> T *Component::getComponentInChildren(bool inc) const {
    return gameObject_ ? gameObject_->getComponentInChildren<T>(inc) : nullptr;
}
template <class T> T *Component::getComponentInParent() const {
    return gameObject_ ? gameObject_->getComponentInParent<T>() : nullptr;
}

// Destroys at the end of the frame (the object stays usable until then).
void destroy(Object *object);
inline void destroy(GameObject *o) { destroy(static_cast<Object *>(o)); }
// Destroys now: onDisable and onDestroy, children first.
void destroyImmediate(Object *object);
// Keeps the object's root across scene loads.
void dontDestroyOnLoad(GameObject *object);

} // namespace engine
