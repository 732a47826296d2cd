/*
 * Drives a real Engine through its frames and checks which component callbacks arrive and in what
 * order. Recorder appends its tag and the callback's name to the shared g_calls, and a test
 * changes an object or ticks the engine, then compares the list with what it expects. The list is
 * global, so the fixture empties it before each test, and tests empty it between steps to look at
 * one step alone. Further tests cover lookups by type, name, path, tag and layer, and handlers
 * that change an event while it is being raised.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string tag;
    void awake() override { g_calls.push_back(tag + ".awake"); }
    void onEnable() override { g_calls.push_back(tag + ".onEnable"); }
    void start() override { g_calls.push_back(tag + ".start"); }
    void update() override { g_calls.push_back(tag + ".update"); }
    void lateUpdate() override { g_calls.push_back(tag + ".lateUpdate"); }
    void onDisable() override { g_calls.push_back(tag + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(tag + ".onDestroy"); }
};

// Adds nothing to Recorder; being a distinct derived type is enough to show that a search for
// Recorder also returns it.
class Special : public Recorder {};

class Thrower : public Component {
public:
    void update() override { throw std::runtime_error("boom"); }
};

// Adding to an active object runs awake and onEnable before the tag can be set, so the list is
// cleared afterwards to drop those untagged entries. This also drops everything recorded earlier,
// so call it before the step being checked.
Recorder *addRecorder(GameObject *go, const std::string &tag) {
    auto *r = go->addComponent<Recorder>();
    r->tag = tag;
    g_calls.clear();
    return r;
}

struct LifecycleTest : ::testing::Test {
    testsupport::TempDir dir;
    // Built from dir, so it must stay declared after it: members are constructed in order and
    // destroyed in reverse, which ends the engine while the folder object still exists.
    Engine engine{{dir.str(), dir.str()}};
    void SetUp() override { g_calls.clear(); }
};

} // namespace

TEST_F(LifecycleTest, CallbacksRunInTheirFrameOrder) {
    auto *go = GameObject::create("A");
    auto *r = go->addComponent<Recorder>();
    r->tag = "a";   // awake and onEnable already ran, before the tag was set
    EXPECT_EQ(g_calls, (std::vector<std::string>{".awake", ".onEnable"}));
    g_calls.clear();
    engine.tick(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}));
    g_calls.clear();
    engine.tick(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndPauseUpdates) {
    auto *go = GameObject::create("A");
    go->setActive(false);
    auto *r = go->addComponent<Recorder>();
    r->tag = "a";
    engine.tick(0.016);
    EXPECT_TRUE(g_calls.empty());
    go->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    g_calls.clear();
    go->setActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onDisable"}));
    g_calls.clear();
    engine.tick(0.016);
    EXPECT_TRUE(g_calls.empty());
    go->setActive(true);
    engine.tick(0.016);
    // awake does not repeat on the second activation, but start was still owed because the object
    // had never been active during a tick.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
    auto *parent = GameObject::create("P");
    auto *child = GameObject::create("C", parent);
    addRecorder(child, "c");
    parent->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.onDisable"}));
    // With the child's own flag off as well, activating the parent must not enable the child's
    // component.
    child->setActive(false);
    g_calls.clear();
    parent->setActive(true);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndGoesChildrenFirst) {
    auto *parent = GameObject::create("P");
    auto *child = GameObject::create("C", parent);
    addRecorder(parent, "p");
    addRecorder(child, "c");
    g_calls.clear();
    Ref<GameObject> pref(parent), cref(child);
    destroy(parent);
    EXPECT_TRUE(pref);   // alive until the end of the frame
    EXPECT_TRUE(g_calls.empty());
    engine.tick(0.016);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    // the frame ran its updates first, then the destroy: children before the parent
    std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.onDisable", "c.onDestroy", "p.onDisable", "p.onDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateActsNowAndRefsReadNull) {
    auto *go = GameObject::create("A");
    auto *r = addRecorder(go, "a");
    Ref<Recorder> rr(r);
    destroyImmediate(r);
    EXPECT_FALSE(rr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    Ref<GameObject> gr(go);
    destroyImmediate(go);
    EXPECT_FALSE(gr);
}

TEST_F(LifecycleTest, FindByTypeIsPolymorphicAndSkipsInactive) {
    auto *a = GameObject::create("A");
    auto *b = GameObject::create("B");
    auto *plain = a->addComponent<Recorder>();
    auto *special = b->addComponent<Special>();
    EXPECT_EQ(findObjectOfType<Recorder>(), plain);
    EXPECT_EQ(findObjectOfType<Special>(), special);
    EXPECT_EQ(findObjectsOfType<Recorder>().size(), 2u);
    a->setActive(false);
    // special is found here only because Special derives from Recorder; disabling it next leaves
    // no match, while passing true still counts both.
    EXPECT_EQ(findObjectOfType<Recorder>(), special);
    special->setEnabled(false);
    EXPECT_EQ(findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, FindByNameAndPath) {
    auto *root = GameObject::create("Canvas");
    auto *panel = GameObject::create("Panel", root);
    auto *button = GameObject::create("Button", panel);
    EXPECT_EQ(GameObject::findByName("Button"), button);
    EXPECT_EQ(GameObject::findByName("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::findByName("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::findByName("Panel/Button"), nullptr);   // a path starts at a root
    EXPECT_EQ(root->find("Panel/Button"), button);
    panel->setActive(false);
    EXPECT_EQ(GameObject::findByName("Button"), nullptr);
    EXPECT_EQ(root->find("Panel/Button"), button);   // relative find sees inactive objects
    EXPECT_EQ(button->path(), "Canvas/Panel/Button");
}

TEST_F(LifecycleTest, TagsAndLayersByName) {
    auto *a = GameObject::create("A");
    a->setTag("Player");
    a->setLayer(GameObject::nameToLayer("UI"));
    EXPECT_EQ(GameObject::findWithTag("Player"), a);
    EXPECT_EQ(GameObject::layerToName(a->layer()), "UI");
    int custom = GameObject::defineLayer("Reels");
    EXPECT_GE(custom, 8);
    EXPECT_EQ(GameObject::nameToLayer("Reels"), custom);
    EXPECT_EQ(GameObject::nameToLayer("Nope"), -1);
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedWithItsPathAndTheFrameGoesOn) {
    testsupport::LogCapture log;
    auto *root = GameObject::create("Root");
    auto *bad = GameObject::create("Bad", root);
    bad->addComponent<Thrower>();
    addRecorder(GameObject::create("Good"), "g");
    engine.tick(0.016);
    EXPECT_TRUE(log.contains("Root/Bad"));
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "g.update"), g_calls.end());
}

TEST_F(LifecycleTest, EnablingDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            auto *r = GameObject::create("Spawned")->addComponent<Recorder>();
            r->tag = "s";
        }
    };
    GameObject::create("A")->addComponent<Spawner>();
    engine.tick(0.016);
    // Drops what the spawning frame recorded. If the new component had already started in that
    // frame, a.start-style entry "s.start" would be missing from the list compared below.
    g_calls.clear();
    engine.tick(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.start", "s.update", "s.lateUpdate"}));
}

TEST_F(LifecycleTest, EventSnapshotSkipsHandlersRemovedDuringRaise) {
    Event<int> ev;
    std::vector<int> seen;
    // Captured by reference in the first handler, because the real token is known only after that
    // handler has been subscribed.
    Event<int>::Token second = 0;
    ev.subscribe([&](int v) {
        seen.push_back(v);
        ev.unsubscribe(second);
        ev.subscribe([&](int w) { seen.push_back(100 + w); });
    });
    second = ev.subscribe([&](int v) { seen.push_back(10 + v); });
    // The first handler records 1, removes the second and adds a third. The removed one is
    // skipped, so 11 never appears, and the added one waits for the next raise, where it records
    // 100 + 2 = 102.
    ev.raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    ev.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}
