#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Scene;

// Scenes built into the app: files under <content>/scenes/, in the order of <content>/build-list.json.
class SceneManager {
public:
    // Replaces the loaded scenes at the end of the frame (persistent objects survive). False when the
    // scene is not in the build list.
    static bool loadScene(const std::string &name);
    static bool loadScene(int buildIndex);
    // Loads now (used at start-up); false with a logged reason when the file does not load.
    static bool loadSceneNow(const std::string &name);
    static std::string activeSceneName();
    static Scene *activeScene();
    static int sceneCountInBuildSettings();
    static std::string sceneNameByBuildIndex(int index);
    static int buildIndexOf(const std::string &name);   // -1 when not built in
    // Rises by one with every scene load.
    static unsigned long long generation();
    static bool isLoadPending();
    // Forgets a load asked for in this frame; the loaded scenes stay.
    static void cancelPendingLoad();
    // Raised after a scene has loaded and its objects got awake and onEnable.
    static Event<const std::string &> &sceneLoaded();
    // Re-reads the build list (tests switch content folders).
    static void reloadBuildList();
};

} // namespace engine
