/*
 * Loads scenes by name from the content folder, either at once or through a callback handed to the
 * engine. Both ways meet in doLoadScene, which reads, parses and builds the file before it touches
 * the current scenes, then places and wakes the new roots. The build list, load counter, pending
 * flag and loaded event live together in a SceneState service, and the list is read from disk on
 * first use.
 */
#include "engine/SceneManager.h"
#include "engine/ParseJson.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct SceneState : Service {
    // While false, the next call of state() reads the build list again.
    bool listRead = false;
    std::vector<std::string> buildList;
    // Counts loads that got as far as replacing the scenes; failed ones leave it alone.
    unsigned long long generation = 0;
    // True from loadScene until doLoadScene starts or the load is cancelled.
    bool pending = false;
    Event<const std::string &> loaded;
};

// listRead is set before the file is opened, so a missing or malformed list is logged once and
// then stays empty until reloadBuildList. With an empty list, loadScene refuses every name.
SceneState &state() {
    SceneState &s = Engine::get().service<SceneState>();
    if (!s.listRead) {
        s.listRead = true;
        s.buildList.clear();
        fs::path p = fs::path(Engine::get().contentDir()) / "build-list.json";
        std::ifstream in(p);
        if (!in) {
            Log::warning("scenes: no build list at '" + p.string() + "'");
            return s;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = parseJson<nlohmann::json>(ss.str());
        // Both ["Menu", "Game"] and {"scenes": ["Menu", "Game"]} are accepted.
        if (j.is_object() && j.contains("scenes")) j = j["scenes"];
        if (!j.is_array()) {
            Log::error("scenes: '" + p.string() + "' is not a list of scene names");
            return s;
        }
        // Entries that aren't strings are skipped and take no index: ["Menu", 5, "Game"] puts
        // "Game" at 1.
        for (auto &n : j)
            if (n.is_string()) s.buildList.push_back(n.get<std::string>());
    }
    return s;
}

} // namespace

// Each failure returns before replaceScenes, so the scenes loaded so far stay as they are.
bool doLoadScene(const std::string &name) {
    Engine &e = Engine::get();
    SceneState &s = state();
    // Cleared at the start, so a loadScene call made by an awake during this load keeps its own
    // pending flag.
    s.pending = false;
    int index = SceneManager::buildIndexOf(name);
    fs::path file = fs::path(e.contentDir()) / "scenes" / (name + ".json");
    std::ifstream in(file);
    if (!in) {
        Log::error("scene '" + name + "' did not load: can't read '" + file.string() + "'");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = parseJson<nlohmann::json>(ss.str());
    if (j.is_discarded()) {
        Log::error("scene '" + name + "' did not load: '" + file.string() + "' is not valid JSON");
        return false;
    }
    SceneLoader::BuiltScene built;
    try {
        built = SceneLoader::buildScene(j, file.string(), {});
    } catch (const std::exception &ex) {
        Log::error("scene '" + name + "' did not load: " + ex.what());
        return false;
    }
    // The old scene goes only once the new one has been built.
    e.replaceScenes(std::make_unique<Scene>(name, index));
    Scene *scene = e.activeScene();
    // Weak: an earlier root's awake may destroy a later one.
    std::vector<Ref<GameObject>> roots;
    // Every root joins the scene before the first one wakes, so an early awake can already find
    // the later roots.
    for (auto &r : built.roots) {
        r->setSceneOfTree(scene);
        roots.emplace_back(r.get());
        scene->mutableRoots().push_back(std::move(r));
    }
    ++s.generation;
    // Done before the wake loop, so the awake of a persistent root runs after its move.
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (built.persistent[i]) e.moveToPersistent(roots[i].get());
    for (auto &r : roots)
        if (GameObject *go = r.get(); go && go->activeSelf()) e.callAwakeAndEnable(go);
    s.loaded.raise(name);
    return true;
}

// True means that the load was queued, not that it worked: the scene file isn't opened yet, and
// the result of doLoadScene is dropped, so a later failure shows only in the log.
bool SceneManager::loadScene(const std::string &name) {
    if (buildIndexOf(name) < 0) {
        Log::error("scene '" + name + "' is not in the build list");
        return false;
    }
    Engine &e = Engine::get();
    state().pending = true;
    e.setPendingSceneLoad([name] { doLoadScene(name); });
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    std::string n = sceneNameByBuildIndex(buildIndex);
    if (n.empty()) {
        Log::error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(n);
}

bool SceneManager::loadSceneNow(const std::string &name) {
    if (buildIndexOf(name) < 0) {
        Log::error("scene '" + name + "' is not in the build list");
        return false;
    }
    return doLoadScene(name);
}

std::string SceneManager::activeSceneName() {
    Engine *e = Engine::current();
    return e && e->activeScene() ? e->activeScene()->name() : std::string();
}

Scene *SceneManager::activeScene() {
    Engine *e = Engine::current();
    return e ? e->activeScene() : nullptr;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().buildList.size()); }

std::string SceneManager::sceneNameByBuildIndex(int index) {
    auto &l = state().buildList;
    if (index < 0 || index >= static_cast<int>(l.size())) return {};
    return l[static_cast<std::size_t>(index)];
}

// With duplicate names the first index wins.
int SceneManager::buildIndexOf(const std::string &name) {
    auto &l = state().buildList;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

unsigned long long SceneManager::generation() { return state().generation; }
bool SceneManager::isLoadPending() { return state().pending; }
void SceneManager::cancelPendingLoad() {
    if (!state().pending) return;
    state().pending = false;
    Engine::get().setPendingSceneLoad(nullptr);
}
Event<const std::string &> &SceneManager::sceneLoaded() { return state().loaded; }
// Just drops the flag; the file is read at the next use of the list.
void SceneManager::reloadBuildList() { state().listRead = false; }

} // namespace engine
