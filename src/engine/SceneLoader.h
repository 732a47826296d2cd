#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Registry.h"

namespace engine {

class GameObject;
class Scene;

// Builds object trees from tree files (scenes and templates) and clones live trees.
class SceneLoader {
public:
    // Builds the trees of a scene file without waking them. Throws LoadError naming the file and path.
    struct BuiltScene {
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<bool> persistent;
    };
    static BuiltScene buildScene(const Json &file, const std::string &source, const AssetResolver &resolver);
    static std::unique_ptr<GameObject> buildTemplate(const Json &tree, const std::string &source,
                                                     const AssetResolver &resolver, bool downloaded = false);
    static std::unique_ptr<GameObject> cloneTree(const GameObject &original);
};

// Instantiates a template under parent (or as a root of the active scene): built, then awake and
// onEnable in hierarchy order. Null with a logged error (and *error set) when it does not load.
GameObject *instantiate(const Prefab &prefab, GameObject *parent = nullptr, std::string *error = nullptr);
// A copy of a live object tree in its current state, under parent (or beside the original's root).
GameObject *instantiate(GameObject *original, GameObject *parent = nullptr, bool worldPositionStays = false);

} // namespace engine
