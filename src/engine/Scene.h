/*
 * Holds a scene's name and build index and owns its root objects; loading code adds roots through
 * mutableRoots.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name, build index and root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string &name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>> &roots() const { return roots_; }
    std::vector<std::unique_ptr<GameObject>> &mutableRoots() { return roots_; }
    // Index -2 marks the persistent scene, which keeps it apart from -1, the index SceneManager
    // gives for an unlisted name.
    bool isPersistentScene() const { return buildIndex_ == -2; }

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
