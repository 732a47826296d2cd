#include "engine/Engine.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/assets/Resources.h"

namespace engine {

namespace {
Engine *g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (g_current) Log::warning("engine: a second engine replaces the running one");
    g_current = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -2);
    scene_ = std::make_unique<Scene>("", -1);
    activeScene_ = scene_.get();
    random_ = std::make_unique<Random>();
    // Tree files name built-in resources; the resource service is their default resolver.
    service<Resources>();
}

Engine::~Engine() {
    shuttingDown_ = true;
    pendingSceneLoad_ = nullptr;
    // Every object gets onDisable and onDestroy while the services they use still exist.
    destroyRoots(scene_.get());
    destroyRoots(persistent_.get());
    // Routines still waiting own their coroutine frames.
    for (auto &r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
    invokes_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    if (settings_) settings_->save();
    if (g_current == this) g_current = nullptr;
}

Engine *Engine::current() { return g_current; }

const EngineLimits &currentLimits() {
    static const EngineLimits defaults;
    return g_current ? g_current->limits() : defaults;
}

Engine &Engine::get() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Settings &Engine::settings() {
    if (!settings_) {
        std::string dir = config_.dataDir.empty() ? std::string(".") : config_.dataDir;
        settings_ = std::make_unique<Settings>((std::filesystem::path(dir) / "settings.json").string());
    }
    return *settings_;
}

Random &Engine::random() { return *random_; }

void Engine::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

int Engine::addFrameHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back({++nextHookId_, phase, std::move(fn)});
    return nextHookId_;
}

void Engine::removeFrameHook(int id) {
    for (auto &h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void Engine::runHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;   // a hook may add hooks
        guarded(fn, [] { return std::string("frame hook"); });
    }
    std::erase_if(hooks_, [](const Hook &h) { return !h.fn; });
}

std::vector<Scene *> Engine::loadedScenes() const {
    std::vector<Scene *> out;
    if (scene_) out.push_back(scene_.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

// ---- active components --------------------------------------------------------------------------

void Engine::registerActive(Component *c) {
    if (c->inActiveList_ || c->dying_) return;
    c->inActiveList_ = true;
    for (int l = 0; l < 3; ++l)
        if (c->callbacks_ & (1 << l)) {
            c->listIndex_[l] = lists_[l].size();
            lists_[l].push_back(c);
        }
    if (!c->started_ && !c->startPending_) {
        c->startPending_ = true;
        pendingStart_.emplace_back(c);
    }
}

void Engine::unregisterActive(Component *c) {
    if (!c->inActiveList_) return;
    c->inActiveList_ = false;
    for (int l = 0; l < 3; ++l) {
        if (!(c->callbacks_ & (1 << l))) continue;
        auto &list = lists_[l];
        if (c->listIndex_[l] < list.size() && list[c->listIndex_[l]] == c) {
            list[c->listIndex_[l]] = nullptr;
            listHoles_[l] = true;
        }
    }
}

void Engine::compactActive() {
    for (int l = 0; l < 3; ++l) {
        if (!listHoles_[l]) continue;
        auto &list = lists_[l];
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r)
            if (Component *c = list[r]) {
                c->listIndex_[l] = w;
                list[w++] = c;
            }
        list.resize(w);
        listHoles_[l] = false;
    }
}

bool Engine::runGuarded(Component *c, const char *what, void (Component::*fn)()) {
    return guarded([&] { (c->*fn)(); }, [&] { return std::string(what) + " of " + c->describe(); });
}

void Engine::runStarts() {
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto &r : pending) {
        Component *c = r.get();
        if (!c) continue;
        c->startPending_ = false;
        if (c->started_) continue;
        if (!c->inActiveList_) continue;   // disabled again: starts when next enabled
        c->started_ = true;
        runGuarded(c, "start", &Component::start);
    }
}

void Engine::runComponents(int listIndex, void (Component::*fn)(), const char *what) {
    // The list holds every active component of its kind; one disabled or destroyed during the walk
    // leaves a hole (never a dangling entry), one enabled joins the end. A component re-enabled
    // after its call this walk is not called again: each walk calls a component at most once.
    const std::uint64_t walk = ++walkId_;
    auto &list = lists_[listIndex];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component *c = list[i];
        if (!c || !c->started_ || c->lastWalk_[listIndex] == walk) continue;
        c->lastWalk_[listIndex] = walk;
        runGuarded(c, what, fn);
    }
    compactActive();
}

// ---- awake / enable / disable / destroy ---------------------------------------------------------
// Every walk that calls out takes weak snapshots of the components and children it visits and
// re-checks each before its call: a callback may destroy, add, move or re-enable anything.

namespace {
template <class T>
std::vector<Ref<T>> snapshot(const std::vector<std::unique_ptr<T>> &items) {
    std::vector<Ref<T>> out;
    out.reserve(items.size());
    for (auto &p : items) out.emplace_back(p.get());
    return out;
}
} // namespace

// awake (once) and onEnable for a component of an active object.
void Engine::wake(Component *c) {
    Ref<Component> alive(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        runGuarded(c, "awake", &Component::awake);
        if (!alive) return;
    }
    if (c->enabled_ && !c->inActiveList_ && !c->isDestroying() && c->gameObject_->activeInHierarchy()) {
        registerActive(c);
        runGuarded(c, "onEnable", &Component::onEnable);
    }
}

void Engine::callAwakeAndEnable(GameObject *go) {
    if (!go || go->isDestroying() || !go->activeInHierarchy()) return;
    Ref<GameObject> self(go);
    for (auto &r : snapshot(go->components_)) {
        if (!self || !go->activeInHierarchy()) return;
        Component *c = r.get();
        if (c && c->gameObject_ == go && !c->isDestroying()) wake(c);
    }
    for (auto &r : snapshot(go->children_)) {
        if (!self || !go->activeInHierarchy() || go->isDestroying()) return;
        GameObject *ch = r.get();
        if (ch && ch->parent_ == go && ch->activeSelf_) callAwakeAndEnable(ch);
    }
}

void Engine::callDisable(GameObject *go) {
    if (!go) return;
    Ref<GameObject> self(go);
    for (auto &r : snapshot(go->components_)) {
        if (!self || go->activeInHierarchy()) return;   // re-activated by a callback
        Component *c = r.get();
        if (!c || c->gameObject_ != go) continue;
        stopRoutinesOf(c);
        if (c->inActiveList_) {
            unregisterActive(c);
            runGuarded(c, "onDisable", &Component::onDisable);
        }
    }
    for (auto &r : snapshot(go->children_)) {
        if (!self || go->activeInHierarchy()) return;
        GameObject *ch = r.get();
        if (ch && ch->parent_ == go && ch->activeSelf_) callDisable(ch);
    }
}

void Engine::scheduleDestroy(Object *o) {
    if (o->destroying_) return;
    o->destroying_ = true;
    pendingDestroy_.emplace_back(o);
}

// A component's last callbacks: its routines and delayed calls end, then onDisable and onDestroy.
// A walk that reaches one whose onDisable is still running (it destroyed an ancestor) gives it
// its onDestroy; neither runs twice.
void Engine::retire(Component *c) {
    Ref<Component> alive(c);
    if (!c->dying_) {
        c->destroying_ = true;
        c->dying_ = true;
        stopRoutinesOf(c);
        cancelInvokes(c, nullptr);
        if (c->inActiveList_) {
            unregisterActive(c);
            runGuarded(c, "onDisable", &Component::onDisable);
            if (!alive) return;
        }
    }
    if (c->retired_) return;
    c->retired_ = true;
    if (c->awoken_) runGuarded(c, "onDestroy", &Component::onDestroy);
}

// onDisable then onDestroy, children first; memory is freed after every callback ran. Each
// component gets its last callbacks once: a walk that meets one already retired passes it by, and
// one that reaches an object whose own walk a callback interrupted finishes what that walk left.
// What callbacks add to or move into the tree meanwhile gets its callbacks too; what they move out
// of it stays alive. True when it ran anything.
bool Engine::destroyTree(GameObject *go) {
    Ref<GameObject> self(go);
    go->destroying_ = true;
    go->dying_ = true;
    bool any = false;
    for (int pass = 0; pass < 100; ++pass) {
        bool more = false;
        for (auto &r : snapshot(go->children_)) {
            if (!self) return true;
            GameObject *ch = r.get();
            if (ch && ch->parent_ == go && destroyTree(ch)) more = true;
        }
        for (auto &r : snapshot(go->components_)) {
            if (!self) return true;
            Component *c = r.get();
            if (!c || c->retired_ || c->gameObject_ != go) continue;
            retire(c);
            more = true;
        }
        if (!more) break;
        any = true;
    }
    return any;
}

void Engine::destroyNow(Object *o) {
    // An object whose destroy walk has begun is already on its way out: never re-entered.
    if (!o || o->dying_) return;
    if (auto *go = dynamic_cast<GameObject *>(o)) {
        Ref<GameObject> alive(go);
        destroyTree(go);
        if (!alive) return;   // a callback freed it already, with an ancestor
        auto &sib = go->siblings();
        auto it = std::find_if(sib.begin(), sib.end(), [go](auto &p) { return p.get() == go; });
        if (it != sib.end()) {
            auto owned = std::move(*it);
            sib.erase(it);
        }
        return;
    }
    if (auto *c = dynamic_cast<Component *>(o)) {
        Ref<Component> alive(c);
        retire(c);
        if (!alive) return;
        GameObject *go = c->gameObject_;
        auto &list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto &p) { return p.get() == c; });
        if (it != list.end()) {
            auto owned = std::move(*it);
            list.erase(it);
        }
    }
}

void Engine::destroyRoots(Scene *s) {
    if (!s) return;
    auto &roots = s->mutableRoots();
    while (!roots.empty()) {
        GameObject *last = roots.back().get();
        destroyNow(last);
        // One a callback kept from going (its walk was already under way) goes without.
        if (!roots.empty() && roots.back().get() == last) roots.pop_back();
    }
}

void Engine::runDestroys() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto &r : batch)
            if (Object *o = r.get()) destroyNow(o);
    }
}

void Engine::moveToPersistent(GameObject *root) {
    if (!root || root->scene_ == persistent_.get()) return;
    Scene *from = root->scene_;
    if (!from) return;
    auto &roots = from->mutableRoots();
    auto it = std::find_if(roots.begin(), roots.end(), [root](auto &p) { return p.get() == root; });
    if (it == roots.end()) return;
    auto owned = std::move(*it);
    roots.erase(it);
    root->setSceneOfTree(persistent_.get());
    persistent_->mutableRoots().push_back(std::move(owned));
}

void Engine::replaceScenes(std::unique_ptr<Scene> scene) {
    beforeSceneUnload_.raise();
    destroyRoots(scene_.get());
    scene_ = std::move(scene);
    activeScene_ = scene_.get();
}

// ---- routines -----------------------------------------------------------------------------------

namespace detail {
void suspendOn(RoutineState *state, std::coroutine_handle<> h, WaitKind kind, double seconds) {
    if (!state) return;
    state->leaf = h;
    state->wait = kind;
    state->condition = nullptr;
    state->operation = nullptr;
    Engine *e = Engine::current();
    state->suspendedFrame = e ? e->timeState().frameCount : 0;
    if (e) {
        if (kind == WaitKind::Seconds) state->resumeAt = e->timeState().time + seconds;
        if (kind == WaitKind::SecondsRealtime) state->resumeAt = e->timeState().unscaledTime + seconds;
    }
}
} // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto &p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.state) {
        p.state->done = true;
        p.state->wait = WaitKind::None;
    }
    return std::noop_coroutine();
}

std::uint64_t Engine::startRoutine(Component *owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto state = std::make_unique<RoutineState>();
    state->id = ++nextRoutineId_;
    state->root = routine.release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    RoutineState *s = state.get();
    // Owner is kept by a weak handle so that a destroyed owner ends its routines.
    routineOwners_[s->id] = Ref<Component>(owner);
    routines_.push_back(std::move(state));
    std::uint64_t id = s->id;
    RoutineState *st = resumeRoutine(id, s->leaf);
    if (!st) return id;
    if (st->done) st->stopped = true;
    return id;
}

// Resumes a routine and logs what it threw; its state, or null when it is gone.
RoutineState *Engine::resumeRoutine(std::uint64_t id, std::coroutine_handle<> leaf) {
    leaf.resume();
    // routines_ may have changed while it ran; find the state again by id.
    RoutineState *st = nullptr;
    for (auto &r : routines_)
        if (r->id == id) st = r.get();
    if (!st || !st->root.promise().error) return st;
    auto owner = routineOwners_.find(id);
    Component *c = owner == routineOwners_.end() ? nullptr : owner->second.get();
    logThrown("routine of " + (c ? c->describe() : std::string("a destroyed object")), st->root.promise().error);
    st->done = true;
    return st;
}

void Engine::stopRoutine(std::uint64_t id) {
    for (auto &r : routines_)
        if (r->id == id) r->stopped = true;
}

void Engine::stopRoutinesOf(const Component *owner) {
    for (auto &r : routines_) {
        auto it = routineOwners_.find(r->id);
        if (it != routineOwners_.end() && (it->second.get() == owner || !it->second)) r->stopped = true;
    }
}

void Engine::runRoutines(bool endOfFrame) {
    const auto &t = time_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState *s = routines_[i].get();
        if (s->stopped || s->done) continue;
        auto ownerIt = routineOwners_.find(s->id);
        Component *owner = ownerIt == routineOwners_.end() ? nullptr : ownerIt->second.get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            s->stopped = true;
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            ready = s->wait == WaitKind::EndOfFrame;
        } else {
            switch (s->wait) {
            case WaitKind::NextFrame: ready = t.frameCount > s->suspendedFrame; break;
            case WaitKind::Seconds: ready = t.frameCount > s->suspendedFrame && t.time >= s->resumeAt - 1e-9; break;
            case WaitKind::SecondsRealtime:
                ready = t.frameCount > s->suspendedFrame && t.unscaledTime >= s->resumeAt - 1e-9;
                break;
            case WaitKind::Until:
                ready = true;   // a condition that throws ends the wait
                guarded([&] { ready = !s->condition || s->condition(); },
                        [] { return std::string("a routine's wait condition"); });
                break;
            case WaitKind::Operation: ready = !s->operation || s->operation->isDone(); break;
            default: break;
            }
        }
        if (!ready) continue;
        s->wait = WaitKind::None;
        s->condition = nullptr;
        s->operation = nullptr;
        std::uint64_t id = s->id;
        resumeRoutine(id, s->leaf);
    }
    // Free finished and stopped routines (their frames, and nested ones, go with them).
    for (auto it = routines_.begin(); it != routines_.end();) {
        RoutineState *s = it->get();
        if (s->done || s->stopped) {
            routineOwners_.erase(s->id);
            if (s->root) s->root.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- named delayed calls ------------------------------------------------------------------------

void Engine::addInvoke(Component *owner, const std::string &name, float delay, float rate,
                       std::function<void()> fn) {
    invokes_.push_back({Ref<Component>(owner), owner, name, time_.time + std::max(0.f, delay), rate, std::move(fn)});
}

void Engine::cancelInvokes(const Component *owner, const std::string *name) {
    for (auto &inv : invokes_)
        if (inv.ownerRaw == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Engine::isInvoking(const Component *owner, const std::string *name) const {
    for (auto &inv : invokes_)
        if (!inv.cancelled && inv.ownerRaw == owner && inv.owner && (!name || inv.name == *name)) return true;
    return false;
}

void Engine::runInvokes() {
    // A repeating call fires once for each of its due times this frame, as scaled time has it, up
    // to a bound; past the bound the missed times are dropped, not owed to later frames.
    constexpr int kMaxCatchUp = 1000;
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n && i < invokes_.size(); ++i) {
        for (int fired = 0;; ++fired) {
            Invoke &inv = invokes_[i];   // a call may add calls: read it again each time
            if (inv.cancelled) break;
            if (!inv.owner) {
                inv.cancelled = true;
                break;
            }
            if (time_.time + 1e-9 < inv.due) break;
            if (fired == kMaxCatchUp) {
                inv.due = time_.time + inv.rate;
                break;
            }
            auto fn = inv.fn;
            Ref<Component> owner = inv.owner;
            if (inv.rate > 0) inv.due += inv.rate;
            else inv.cancelled = true;
            if (fn)
                guarded(fn, [&] {
                    return "delayed call '" + invokes_[i].name + "' of " +
                           (owner ? owner->describe() : std::string("a destroyed object"));
                });
            if (invokes_[i].rate <= 0) break;
        }
    }
    std::erase_if(invokes_, [](const Invoke &i) { return i.cancelled; });
}

// ---- the frame ----------------------------------------------------------------------------------

void Engine::tick(double dt) {
    // A broken clock must not poison time for good: such a frame runs without time passing. The
    // bound is far beyond any real frame (a test may run a day in one) and fits a float.
    constexpr double kMaxFrameSeconds = 1e9;
    if (!(dt >= 0 && dt <= kMaxFrameSeconds)) {
        Log::warning("engine: refused a frame length of " + std::to_string(dt) + " s; no time passes this frame");
        dt = 0;
    }
    auto &t = time_;
    t.frameCount++;
    t.realtime += dt;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledTime += dt;
    float capped = std::min(static_cast<float>(dt), t.maximumDeltaTime);
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto &fn : posted) guarded(fn, [] { return std::string("posted work"); });
    runHooks(FramePhase::EarlyUpdate);
    runStarts();

    // Fixed steps catch the fixed clock up with the scaled clock.
    if (t.fixedDeltaTime > 0) {
        float saved = t.deltaTime;
        double savedTime = t.time;
        t.inFixedStep = true;
        int steps = 0;
        while (t.fixedTime + t.fixedDeltaTime <= savedTime + 1e-7 && steps < 1000) {
            t.fixedTime += t.fixedDeltaTime;
            t.deltaTime = t.fixedDeltaTime;
            t.time = t.fixedTime;
            runComponents(2, &Component::fixedUpdate, "fixedUpdate");
            runHooks(FramePhase::FixedStep);
            ++steps;
        }
        t.inFixedStep = false;
        t.deltaTime = saved;
        t.time = savedTime;
    }

    runComponents(0, &Component::update, "update");
    runRoutines(false);
    runHooks(FramePhase::Tweens);
    runInvokes();
    runHooks(FramePhase::PreLateUpdate);
    runComponents(1, &Component::lateUpdate, "lateUpdate");
    runHooks(FramePhase::PostLateUpdate);
    runRoutines(true);
    runHooks(FramePhase::FrameEnd);
    runDestroys();
    if (pendingSceneLoad_ && !shuttingDown_) {
        auto load = std::move(pendingSceneLoad_);
        pendingSceneLoad_ = nullptr;
        load();
    }
    // The frame's changes in one write, so a process killed later loses none of them.
    if (settings_) settings_->saveIfChanged();
}

namespace detail {
namespace {
bool visit(GameObject *go, const std::function<bool(GameObject *)> &fn, bool includeInactive) {
    if (!includeInactive && !go->activeSelf()) return true;
    if (!fn(go)) return false;
    for (std::size_t i = 0; i < go->children().size(); ++i)
        if (!visit(go->children()[i].get(), fn, includeInactive)) return false;
    return true;
}
} // namespace

void forEachObject(const std::function<bool(GameObject *)> &fn, bool includeInactive) {
    Engine *e = Engine::current();
    if (!e) return;
    for (Scene *s : e->loadedScenes())
        for (std::size_t i = 0; i < s->roots().size(); ++i)
            if (!visit(s->roots()[i].get(), fn, includeInactive)) return;
}
} // namespace detail

} // namespace engine
