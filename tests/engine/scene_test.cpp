/*
 * Checks how scene files and prefab templates become live objects: fields of many kinds,
 * references, events bound in the file, deferred scene changes and error messages. The components
 * are declared and registered here, so the loader finds their types, fields and methods by the
 * names that the JSON uses. Each test starts with a fresh folder of scene files and an engine
 * opened on it. Errors are expected to name the file and the faulty place, and a failed load is
 * expected to leave the earlier scene as it was.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "support/TestSupport.h"

using namespace engine;

namespace scenetest {

// The values run from 0 to 2, so a file that gives 7 or -1 names no mode and is refused.
enum class Mode { Off, Slow, Fast };

// A plain record nested in a component: describe gives the loader its field names, and an unknown
// name inside it is an error, as it is for a component.
struct Limits {
    int min = 0;
    int max = 0;
    static void describe(RecordBuilder<Limits> &r) { r.field("min", &Limits::min).field("max", &Limits::max); }
};

// Has one field for each kind of value that the loader is tested with. The members pressed,
// lastText and awakeSawPeer are not registered; the tests read them to see what was called and
// when.
class Widget : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Vector2 offset;
    Color tint;
    Mode mode = Mode::Off;
    std::vector<int> values;
    Limits limits;
    Ref<GameObject> target;
    Ref<Widget> peer;
    BoundEvent<> onPress;
    int pressed = 0;
    std::string lastText;
    bool awakeSawPeer = false;

    void press() { ++pressed; }
    void pressWith(int n) { pressed += n; }
    void say(const std::string &t) { lastText = t; }
    // True without a target, so plain widgets pass trivially. With a target set, it is true only
    // if the peer was already resolved when awake ran.
    void awake() override { awakeSawPeer = static_cast<bool>(peer) || !target; }
};

class Derived : public Widget {
public:
    int extra = 0;
};

} // namespace scenetest

ENGINE_ENUM_NAMES(scenetest::Mode, {"Off", scenetest::Mode::Off}, {"Slow", scenetest::Mode::Slow},
                  {"Fast", scenetest::Mode::Fast});

ENGINE_REGISTER_COMPONENT(scenetest::Widget, "Widget") {
    using W = scenetest::Widget;
    // The quoted names are the keys used in the JSON, so renaming one breaks the trees below even
    // though the C++ still compiles.
    t.field("count", &W::count).field("speed", &W::speed).field("label", &W::label).field("flag", &W::flag);
    t.field("offset", &W::offset).field("tint", &W::tint).field("mode", &W::mode).field("values", &W::values);
    t.field("limits", &W::limits).field("target", &W::target).field("peer", &W::peer).field("onPress", &W::onPress);
    // Events in a file bind by these names, and the parameter of each method decides which
    // argument the file may give: none, a whole number or a text.
    t.method("Press", &W::press).method("PressWith", &W::pressWith).method("Say", &W::say);
}

ENGINE_REGISTER_COMPONENT(scenetest::Derived, "Derived") {
    // Without the base, a Derived in a file could not set count, nor could an event reach
    // PressWith or Say on it.
    t.base<scenetest::Widget>();
    t.field("extra", &scenetest::Derived::extra);
}

using scenetest::Widget;

namespace {

// A refers to B, which comes later in the file, so references can be resolved only once both
// objects exist. Paths start at the root object's name. B is inactive and its component disabled,
// and it must still be found by both.
const char *kScene = R"({"objects":[
  {"name":"Root","persistent":false,"rect":{"sizeDelta":[200,100],"localScale":[2,2,1]},"children":[
    {"name":"A","layer":"UI","tag":"Hero","components":[{"type":"Widget","fields":{
       "count":3,"speed":1.5,"label":"hi","flag":true,"offset":[1,2],"tint":"#FF000080","mode":"Fast",
       "values":[1,2,3],"limits":{"min":10,"max":20},"target":"Root/B",
       "peer":{"ref":"Root/B","component":"Derived"},
       "onPress":[{"target":"Root/B","method":"PressWith","arg":5},{"target":"Root/B","method":"Say","arg":"yes"}]}}]},
    {"name":"B","active":false,"components":[{"type":"Derived","enabled":false,"fields":{"extra":7,"count":1}}]}
  ]},
  {"name":"Keeper","persistent":true}
]})";

struct SceneTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<Engine> engine;
    // The files are written before the engine is made, which is why the engine is a pointer and
    // not a plain member. The list gives each scene its index, so Main is 0 and Second is 1;
    // Missing is listed but has no file.
    void SetUp() override {
        testsupport::writeFile(dir / "build-list.json", R"(["Main","Second","Broken","Missing"])");
        testsupport::writeFile(dir / "scenes/Main.json", kScene);
        testsupport::writeFile(dir / "scenes/Second.json", R"({"objects":[{"name":"Other"}]})");
        testsupport::writeFile(dir / "scenes/Broken.json", R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
        engine = std::make_unique<Engine>(EngineConfig{dir.str(), dir.str()});
    }
};

} // namespace

TEST_F(SceneTest, SceneFileSetsEveryKindOfField) {
    ASSERT_TRUE(SceneManager::loadSceneNow("Main"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Main");
    auto *a = GameObject::findByName("Root/A");
    ASSERT_NE(a, nullptr);
    auto *w = a->getComponent<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_EQ(w->label, "hi");
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->offset, Vector2(1, 2));
    // The last two hex digits of the tint are its alpha: 80 is 128, about 0.502 of 255.
    EXPECT_NEAR(w->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(w->tint.r, 1.f);
    EXPECT_EQ(w->mode, scenetest::Mode::Fast);
    EXPECT_EQ(w->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w->limits.max, 20);
    EXPECT_TRUE(w->awakeSawPeer);   // references are set before awake
    auto *bObj = a->parent()->find("B");
    EXPECT_EQ(w->target.get(), bObj);
    auto *d = bObj->getComponent<scenetest::Derived>();
    // The field is typed as the base class, and the file asks for a Derived; the reference holds
    // that same object.
    EXPECT_EQ(w->peer.get(), d);
    EXPECT_EQ(d->extra, 7);
    EXPECT_EQ(d->count, 1);   // a base field
    EXPECT_FALSE(d->enabled());
    EXPECT_EQ(a->tag(), "Hero");
    EXPECT_EQ(GameObject::layerToName(a->layer()), "UI");
    EXPECT_EQ(a->parent()->transform().localScale(), Vector3(2, 2, 1));
    // One call runs both bindings from the file in turn, the number and then the text.
    w->onPress.invoke();
    EXPECT_EQ(d->pressed, 5);
    EXPECT_EQ(d->lastText, "yes");
    int runtime = 0;
    w->onPress.addListener([&] { ++runtime; });
    w->onPress.invoke();
    EXPECT_EQ(runtime, 1);
    // Removes the listener added in code but keeps the bindings from the file. After three calls
    // the runtime count is still 1, while pressed has reached 3 * 5 = 15.
    w->onPress.removeAllListeners();
    w->onPress.invoke();
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(d->pressed, 15);
}

TEST_F(SceneTest, LoadIsDeferredAndPersistentObjectsSurvive) {
    ASSERT_TRUE(SceneManager::loadSceneNow("Main"));
    auto gen = SceneManager::generation();
    // A Ref turns false when its object is destroyed, so these two show afterwards what survived
    // the change of scene; a raw pointer could not tell.
    Ref<GameObject> keeper(GameObject::findByName("Keeper"));
    Ref<GameObject> root(GameObject::findByName("Root"));
    ASSERT_TRUE(keeper && root);
    // The request just returns true; the old scene stays active until the next frame makes the
    // change.
    EXPECT_TRUE(SceneManager::loadScene("Second"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Main");
    engine->tick(0.016);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(SceneManager::generation(), gen + 1);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(root);
    EXPECT_NE(GameObject::findByName("Other"), nullptr);
    // A name outside the build list is refused at once, and an index past its end gives an empty
    // name.
    EXPECT_FALSE(SceneManager::loadScene("NotBuilt"));
    EXPECT_EQ(SceneManager::buildIndexOf("Second"), 1);
    EXPECT_EQ(SceneManager::sceneNameByBuildIndex(9), "");
}

TEST_F(SceneTest, BrokenFilesFailClearlyAndKeepTheLoadedScene) {
    testsupport::LogCapture log;
    // A good scene is loaded first, so there is something that the two failures could damage.
    ASSERT_TRUE(SceneManager::loadSceneNow("Second"));
    EXPECT_FALSE(SceneManager::loadSceneNow("Broken"));
    EXPECT_TRUE(log.contains("unknown component type 'Nope'"));
    EXPECT_TRUE(log.contains("Broken.json"));
    EXPECT_FALSE(SceneManager::loadSceneNow("Missing"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_NE(GameObject::findByName("Other"), nullptr);
    // Shows that a frame still runs after the failed loads.
    engine->tick(0.016);
}

TEST_F(SceneTest, BadTemplatesNameTheFileAndThePath) {
    struct Case {
        const char *tree;
        const char *message;
    };
    // Each entry has one mistake and a part of the message that it must produce. The large numbers
    // are chosen by type: 1e39 is just past the largest float, about 3.4e38, and 5000000000 is
    // past the largest int, 2147483647.
    const Case cases[] = {
        {R"({"name":"T","components":[{"type":"Widget","fields":{"nope":1}}]})", "T:Widget.nope: unknown field 'nope'"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"count":"x"}}]})", "expected a number"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"mode":"Medium"}}]})", "unknown enum value 'Medium'"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"target":"T/Missing"}}]})", "reference 'T/Missing' does not resolve"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"onPress":[{"target":"T","method":"Explode"}]}}]})", "no bindable method 'Explode'"},
        {R"({"name":"T","children":[{"name":"C","bogus":1}]})", "T/C: unknown object key 'bogus'"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"limits":{"mid":3}}}]})", "unknown field 'mid'"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"speed":1e300}}]})", "number out of range"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"count":5000000000}}]})", "integer out of range"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"offset":[1,1e39]}}]})", "number out of range"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"mode":7}}]})", "T:Widget.mode: no enum value 7"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"mode":-1}}]})", "no enum value -1"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"onPress":[{"target":"T","method":"PressWith","arg":"x"}]}}]})",
         "T:Widget.onPress[0]: 'PressWith' takes a whole number, not a text"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"onPress":[{"target":"T","method":"PressWith","arg":1.5}]}}]})",
         "'PressWith' takes a whole number"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"onPress":[{"target":"T","method":"Say","arg":3}]}}]})",
         "'Say' takes a text"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"onPress":[{"target":"T","method":"Press","arg":true}]}}]})",
         "'Press' takes no argument"},
        {R"({"name":"T","components":[{"type":"Widget","fields":{"onPress":[{"target":"T","method":"PressWith","arg":9000000000}]}}]})",
         "integer out of range"},
    };
    for (auto &c : cases) {
        std::string error;
        // Parsing accepts all of these trees, because the text is valid JSON; their mistakes come
        // out when the tree is instantiated. The empty argument is the asset lookup, which is not
        // needed since no tree names an asset.
        auto prefab = Prefab::parse("T", c.tree, "bundle/T.json", {}, &error);
        ASSERT_TRUE(prefab) << error;
        testsupport::LogCapture log;
        EXPECT_EQ(instantiate(*prefab, nullptr, &error), nullptr) << c.tree;
        EXPECT_NE(error.find("bundle/T.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // Text that is not JSON is the one case here that already fails in parsing.
    EXPECT_EQ(Prefab::parse("T", "{not json", "x.json", {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // A tree that fails halfway must not leave its widgets behind; one that did would be found
    // here.
    EXPECT_TRUE(findObjectsOfType<Widget>(true).empty());
}

TEST_F(SceneTest, TemplatesInstantiateUnderAParentAndClonesCopyLiveState) {
    ASSERT_TRUE(SceneManager::loadSceneNow("Second"));
    // The target path starts with the template's own name. It has to resolve although the object
    // made from it is called T(Clone) and sits under another object.
    auto prefab = Prefab::parse("T", R"({"name":"T","components":[{"type":"Widget","fields":{"count":2,"target":"T/Inner"}}],
        "children":[{"name":"Inner"}]})", "T.json");
    ASSERT_TRUE(prefab);
    auto *parent = GameObject::findByName("Other");
    auto *made = instantiate(*prefab, parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "T(Clone)");
    EXPECT_EQ(made->parent(), parent);
    auto *w = made->getComponent<Widget>();
    w->count = 9;   // live state, not the file's
    // Copies a live object, not the template, so the count of 9 set above is expected where the
    // file says 2.
    auto *copy = instantiate(made);
    auto *cw = copy->getComponent<Widget>();
    EXPECT_EQ(cw->count, 9);
    EXPECT_EQ(cw->target.get(), copy->find("Inner"));   // references inside the tree follow the copy
    EXPECT_NE(cw->target.get(), w->target.get());
}
