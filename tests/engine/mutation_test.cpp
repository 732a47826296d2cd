// Callbacks that destroy, disable or re-enable objects while the engine walks its lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Shared by all probes, in call order, as the tag, a dot and the callback's name. Cases that reuse
// tags must clear it or destroy their objects, or counts from one case leak into the next.
std::vector<std::string> g_calls;

// Records every callback; a hook per callback lets a case act from inside it.
class Probe : public Component {
public:
    std::string tag;
    std::function<void(Probe &)> onAwake, onEnabled, onDisabled, onDestroyed, onUpdate;
    void awake() override { call("awake", onAwake); }
    void onEnable() override { call("onEnable", onEnabled); }
    void update() override { call("update", onUpdate); }
    void onDisable() override { call("onDisable", onDisabled); }
    void onDestroy() override { call("onDestroy", onDestroyed); }

private:
    // Records before running the hook, so the entry exists even when the hook destroys this probe.
    // The hook is copied to a local first, since destroying the probe also destroys the member
    // std::function, which would otherwise still be executing. For the same reason nothing may
    // touch a member after the hook returns.
    void call(const char *what, std::function<void(Probe &)> &hook) {
        g_calls.push_back(tag + "." + what);
        if (hook) {
            auto h = hook;
            h(*this);
        }
    }
};

bool has(const std::string &call) { return std::find(g_calls.begin(), g_calls.end(), call) != g_calls.end(); }
int countOf(const std::string &call) {
    return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call));
}

struct MutationTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    void SetUp() override { g_calls.clear(); }

    // Adds a probe to an inactive object, so that its hooks are in place before it wakes.
    Probe *probe(GameObject *go, const std::string &tag) {
        auto *p = go->addComponent<Probe>();
        p->tag = tag;
        return p;
    }
};

} // namespace

// Each case destroys something at once from inside a callback of the destroy walk; none may
// recurse, touch freed memory or miss the callbacks of what is left.
TEST_F(MutationTest, DestroyImmediateInsideTheDestroyWalk) {
    struct Case {
        const char *name;
        bool onDisable;   // acts in onDisable, else in onDestroy
        bool destroyParent;
    };
    const Case cases[] = {
        {"onDestroy destroys its own object", false, false},
        {"onDisable destroys its own object", true, false},
        {"a child's onDestroy destroys its parent", false, true},
        {"a child's onDisable destroys its parent", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        auto *parent = GameObject::create("P");
        auto *child = GameObject::create("C", parent);
        auto *sibling = GameObject::create("S", parent);
        probe(parent, "p");
        Probe *cp = probe(child, "c");
        probe(child, "c2");
        probe(sibling, "s");
        auto act = [&c](Probe &p) {
            // Either the object whose component is being called back, which is already on its way
            // out, or the parent above it.
            GameObject *target = c.destroyParent ? p.gameObject()->parent() : p.gameObject();
            destroyImmediate(target);
        };
        (c.onDisable ? cp->onDisabled : cp->onDestroyed) = act;
        Ref<GameObject> pr(parent);
        // When the hook targets the parent, the outer destroy starts at the child, so the nested
        // call reaches above the subtree being walked. Otherwise the outer destroy starts at the
        // parent and the nested call hits an object inside that walk. The parent must be gone in
        // both situations.
        destroyImmediate(c.destroyParent ? child : parent);
        EXPECT_FALSE(pr);
        // Everything got its last callbacks once.
        for (const char *t : {"p", "c", "c2", "s"}) {
            EXPECT_EQ(countOf(std::string(t) + ".onDestroy"), 1) << t;
            EXPECT_EQ(countOf(std::string(t) + ".onDisable"), 1) << t;
        }
        // Runs one more frame over whatever the engine still lists after the nested destroys.
        engine.tick(0.016);
    }
}

TEST_F(MutationTest, AwakeThatDestroysItsOwnComponentAtOnce) {
    // Added to an active object: attach runs awake and must not touch the freed component.
    auto *go = GameObject::create("A");
    struct SelfDestroyer : Component {
        void awake() override { destroyImmediate(this); }
    };
    // A component that destroys itself in awake comes back as null, so a caller cannot assume that
    // addComponent returns a usable pointer.
    EXPECT_EQ(go->addComponent<SelfDestroyer>(), nullptr);
    EXPECT_EQ(go->getComponent<SelfDestroyer>(), nullptr);

    // Woken by activation: the walk goes on to the next component.
    auto *later = GameObject::create("B");
    // Being inactive holds back awake until setActive(true) below, when both components are
    // attached and the first one removes itself in the middle of the walk.
    later->setActive(false);
    later->addComponent<SelfDestroyer>();
    probe(later, "next");
    later->setActive(true);
    EXPECT_TRUE(has("next.awake"));
    EXPECT_TRUE(has("next.onEnable"));
    engine.tick(0.016);
    EXPECT_TRUE(has("next.update"));
}

TEST_F(MutationTest, EnableAndDisableThatDestroyThemselvesDoNotSkipTheNext) {
    struct Case {
        const char *name;
        bool inDisable;
    };
    for (const Case &c : {Case{"onEnable", false}, Case{"onDisable", true}}) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        auto *go = GameObject::create("A");
        go->setActive(false);
        Probe *first = probe(go, "first");
        probe(go, "second");
        auto *child = GameObject::create("Child", go);
        probe(child, "child");
        auto selfDestroy = [](Probe &p) { destroyImmediate(&p); };
        (c.inDisable ? first->onDisabled : first->onEnabled) = selfDestroy;
        // In the onEnable case first disappears during this activation; in the onDisable case it
        // survives until the deactivation below. Either way the walk must still reach the second
        // component on the same object and the child's component.
        go->setActive(true);
        EXPECT_TRUE(has("second.onEnable"));
        EXPECT_TRUE(has("child.onEnable"));
        go->setActive(false);
        EXPECT_TRUE(has("second.onDisable"));
        EXPECT_TRUE(has("child.onDisable"));
        g_calls.clear();
        engine.tick(0.016);
        EXPECT_FALSE(has("second.update"));   // inactive objects don't update
        destroyImmediate(go);
    }
}

TEST_F(MutationTest, UpdatesRunAtMostOncePerFrame) {
    struct Case {
        const char *name;
        bool viaObject;   // deactivate and re-activate the object, else disable and re-enable
    };
    for (const Case &c : {Case{"component re-enabled", false}, Case{"object re-activated", true}}) {
        SCOPED_TRACE(c.name);
        auto *a = GameObject::create("A");
        auto *b = GameObject::create("B");
        Probe *first = probe(a, "first");
        Probe *later = probe(b, "later");
        engine.tick(0.016);   // both started
        // The hook runs in later's update, with first created before it and so expected to have
        // updated already in this frame. Switching first off and on again must not earn it a
        // second update in the same frame, nor cost it the one in the next.
        later->onUpdate = [first, &c](Probe &) {
            if (c.viaObject) {
                first->gameObject()->setActive(false);
                first->gameObject()->setActive(true);
            } else {
                first->setEnabled(false);
                first->setEnabled(true);
            }
        };
        g_calls.clear();
        engine.tick(0.016);
        EXPECT_EQ(countOf("first.update"), 1);
        g_calls.clear();
        engine.tick(0.016);
        EXPECT_EQ(countOf("first.update"), 1);
        // Both must go before the next case: it uses the same tags, so a surviving first would add
        // its own "first.update" entries to the counts.
        destroyImmediate(a);
        destroyImmediate(b);
    }
}

TEST_F(MutationTest, DisableInsideAwakePairsEnableAndDisable) {
    struct Case {
        const char *name;
        bool startInactive;
    };
    for (const Case &c : {Case{"added to an active object", false}, Case{"woken by activation", true}}) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        auto *go = GameObject::create("A");
        if (c.startInactive) go->setActive(false);
        // Sets its tag in the constructor, because on an active object awake runs inside
        // addComponent, before a test could assign one.
        struct Shy : Probe {
            Shy() { tag = "shy"; }
            void awake() override {
                Probe::awake();
                setEnabled(false);
            }
        };
        auto *s = go->addComponent<Shy>();
        if (c.startInactive) go->setActive(true);
        // Equal counts together with no onDisable mean that neither ran: a component that disables
        // itself in awake was never enabled, so it has nothing to undo.
        EXPECT_EQ(countOf("shy.onEnable"), countOf("shy.onDisable"));
        EXPECT_FALSE(has("shy.onDisable"));
        s->setEnabled(true);
        s->setEnabled(false);
        EXPECT_EQ(countOf("shy.onEnable"), 1);
        EXPECT_EQ(countOf("shy.onDisable"), 1);
        destroyImmediate(go);
        // The component is already disabled, so destroying it must not call onDisable a second
        // time.
        EXPECT_EQ(countOf("shy.onDisable"), 1);
    }
}
