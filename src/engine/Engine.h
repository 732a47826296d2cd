#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine { class Component; }

namespace engine {

class Component;
class GameObject;
class Scene;
class Settings;
class Random;

// What downloaded data may cost at most; anything beyond is refused with a logged reason.
struct EngineLimits {
    std::uint64_t bundleBytes = 256ull << 20;   // all the files of one bundle, inflated
    std::uint64_t clipBytes = 64ull << 20;      // one audio clip, decoded (about 3 minutes of stereo)
    double downloadSeconds = 600;               // one download, from its start to its last byte
    long lowSpeedBytesPerSecond = 1024;         // a download slower than this ...
    long lowSpeedSeconds = 30;                  // ... for this long is ended
};

struct EngineConfig {
    std::string contentDir;   // scenes, built-in resources, local bundles
    std::string dataDir;      // settings, caches, persistent data
};

// The running engine's limits, the defaults without one.
const EngineLimits &currentLimits();

// Where a subsystem (tweens, web, audio, UI) plugs into the frame.
enum class FramePhase {
    EarlyUpdate,   // after posted work, before start
    FixedStep,     // after each fixed step's fixedUpdate
    Tweens,        // after routines
    PreLateUpdate, // after named delayed calls
    PostLateUpdate,// after lateUpdate
    FrameEnd,      // after end-of-frame routines, before deferred destroys
};

// A per-engine singleton of a subsystem, created on first use and destroyed with the engine
// (after every scene object).
class Service {
public:
    virtual ~Service() = default;
};

// One running engine: objects, scenes, the frame loop and time. One exists at a time.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    static Engine *current();
    static Engine &get();

    const EngineConfig &config() const { return config_; }
    const std::string &contentDir() const { return config_.contentDir; }
    const std::string &dataDir() const { return config_.dataDir; }
    const EngineLimits &limits() const { return limits_; }
    void setLimits(const EngineLimits &limits) { limits_ = limits; }

    // One frame of dt real seconds.
    void tick(double dt);
    // Work to run on the main thread at the start of the next frame; callable from any thread.
    void post(std::function<void()> fn);

    TimeState &timeState() { return time_; }
    Settings &settings();
    Random &random();

    // Frame hooks for subsystems; remove with the returned id.
    int addFrameHook(FramePhase phase, std::function<void()> fn);
    void removeFrameHook(int id);

    template <class T> T &service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it != services_.end()) return *static_cast<T *>(it->second.get());
        auto p = std::make_unique<T>();
        T &ref = *p;
        services_.emplace(key, std::move(p));
        serviceOrder_.push_back(key);
        return ref;
    }
    template <class T> T *findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T *>(it->second.get());
    }

    // Assets named in tree files that have no resolver of their own (built-in resources).
    void setDefaultAssetResolver(AssetResolver r) { defaultResolver_ = std::move(r); }
    const AssetResolver &defaultAssetResolver() const { return defaultResolver_; }

    // Scenes.
    std::vector<Scene *> loadedScenes() const;
    Scene *activeScene() const { return activeScene_; }
    Scene *persistentScene() const { return persistent_.get(); }

    // Raised before the active scene's objects go.
    Event<> &onBeforeSceneUnload() { return beforeSceneUnload_; }

private:
    // The object model's own entry points: objects, components, scenes and the scene loader.
    friend class Object;
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class Adopter;
    friend bool doLoadScene(const std::string &);
    friend void destroy(Object *);
    friend void destroyImmediate(Object *);
    friend void dontDestroyOnLoad(GameObject *);
    void registerActive(Component *c);
    void unregisterActive(Component *c);
    void scheduleDestroy(Object *o);
    std::uint64_t startRoutine(Component *owner, Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopRoutinesOf(const Component *owner);
    void addInvoke(Component *owner, const std::string &name, float delay, float rate, std::function<void()> fn);
    void cancelInvokes(const Component *owner, const std::string *name);
    bool isInvoking(const Component *owner, const std::string *name) const;
    bool runGuarded(Component *c, const char *what, void (Component::*fn)());
    void wake(Component *c);
    void callAwakeAndEnable(GameObject *root);
    void callDisable(GameObject *root);
    void moveToPersistent(GameObject *root);
    void setPendingSceneLoad(std::function<void()> load) { pendingSceneLoad_ = std::move(load); }
    void replaceScenes(std::unique_ptr<Scene> scene);
    void destroyNow(Object *o);
    int nextInstanceId() { return ++lastInstanceId_; }

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct Invoke {
        Ref<Component> owner;
        const Component *ownerRaw;
        std::string name;
        double due;
        float rate;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void runHooks(FramePhase phase);
    void runStarts();
    void runComponents(int list, void (Component::*fn)(), const char *what);
    void runRoutines(bool endOfFrame);
    RoutineState *resumeRoutine(std::uint64_t id, std::coroutine_handle<> leaf);
    void runInvokes();
    void runDestroys();
    void compactActive();
    bool destroyTree(GameObject *go);
    void destroyRoots(Scene *s);
    void retire(Component *c);

    EngineConfig config_;
    EngineLimits limits_;
    TimeState time_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Random> random_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 0;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
    AssetResolver defaultResolver_;

    // The active components that override update, lateUpdate and fixedUpdate.
    std::vector<Component *> lists_[3];
    bool listHoles_[3] = {false, false, false};
    std::uint64_t walkId_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::unordered_map<std::uint64_t, Ref<Component>> routineOwners_;
    std::uint64_t nextRoutineId_ = 0;
    std::vector<Invoke> invokes_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::function<void()> pendingSceneLoad_;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    Scene *activeScene_ = nullptr;
    Event<> beforeSceneUnload_;
    int lastInstanceId_ = 0;
    bool shuttingDown_ = false;
};

// Finds the first enabled component of type T (or a subclass) on an active object of the loaded
// scenes, in hierarchy order; with includeInactive, disabled ones and inactive objects too.
namespace detail {
// Visits objects in hierarchy order (persistent scene last) until fn returns false; without
// includeInactive, inactive subtrees are skipped.
void forEachObject(const std::function<bool(GameObject *)> &fn, bool includeInactive);
}
template <class T> T *findObjectOfType(bool includeInactive = false);
template <class T> std::vector<T *> findObjectsOfType(bool includeInactive = false);

} // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T> T *findObjectOfType(bool includeInactive) {
    T *found = nullptr;
    detail::forEachObject([&](GameObject *go) {
        for (auto &c : go->components()) {
            if (c->isDestroying()) continue;
            if (!includeInactive && !c->enabled()) continue;
            if (auto *t = dynamic_cast<T *>(c.get())) {
                found = t;
                return false;
            }
        }
        return true;
    }, includeInactive);
    return found;
}
template <class T> std::vector<T *> findObjectsOfType(bool includeInactive) {
    std::vector<T *> out;
    detail::forEachObject([&](GameObject *go) {
        for (auto &c : go->components()) {
            if (c->isDestroying()) continue;
            if (!includeInactive && !c->enabled()) continue;
            if (auto *t = dynamic_cast<T *>(c.get())) out.push_back(t);
        }
        return true;
    }, includeInactive);
    return out;
}
} // namespace engine
