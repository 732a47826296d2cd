/*
 * Builds objects from JSON prefabs and checks that text, mesh and image localizers follow the
 * language manager, then covers the separate text table with its startup switch. Loading a pack
 * makes the manager refresh its subscribed localizers, which look up their keys and write to their
 * own component or to listed targets. The manager is shared by the whole process, so tests use
 * language codes of their own, and the fixture checks at the end that no listener is left. The
 * text table reads plain JSON from streaming-assets and takes no part in the packs.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "services/ImageLocalizer.h"
#include "services/LanguageChangeTest.h"
#include "services/LanguageData.h"
#include "services/LocalisationManager.h"
#include "services/LocalisationText.h"
#include "services/LocalizationManager.h"
#include "services/StartupManager.h"
#include "services/TextLocalizer.h"
#include "services/TextMeshLocalizer.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The language inside the pack stays empty because load passes the code separately.
std::string pack(const std::vector<std::string> &keys, const std::vector<std::string> &values) {
    return LanguageData{"", keys, values}.ToJson().dump();
}

// Encodes an RGBA image with each byte set to 200, so 3 by 2 pixels take 24 bytes before
// compression.
std::vector<std::uint8_t> png(int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(std::size_t(w * h * 4), 200);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size; the second call writes into a buffer of
    // that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    return out;
}

struct ComponentTest : ::testing::Test {
    TempDir dir;
    // Optional, so that TearDown can end the engine, and with it the objects, before it looks at
    // the listeners.
    std::optional<Engine> engine{std::in_place, EngineConfig{dir.str(), dir.str()}};
    LocalizationManager &lm = LocalizationManager::Instance();

    // The process-wide manager carries its language from test to test: step off it first.
    void load(const std::string &code, const std::string &text) {
        // The manager ignores a load for the language it already has. Without this step a test
        // that asks for the current code would keep the texts of an earlier test.
        if (lm.GetCurrentLanguage() == code) lm.LoadLanguageUsingAsset(pack({}, {}), "step-off");
        lm.LoadLanguageUsingAsset(text, code);
    }
    GameObject *fromText(const std::string &text) {
        std::string error;
        auto prefab = Prefab::parse("t", text, "test", {}, &error);
        EXPECT_TRUE(prefab) << error;
        // Returns null after a failed parse or instantiation, and the expectations here do not
        // stop the test, so callers assert on the result before using it.
        GameObject *go = prefab ? instantiate(*prefab, nullptr, &error) : nullptr;
        EXPECT_TRUE(go) << error;
        return go;
    }
    void TearDown() override {
        // The order matters: localizers unsubscribe when their objects are destroyed, so the list
        // can be empty only after the engine is gone.
        engine.reset();
        // Every localizer left the manager when its object went.
        EXPECT_TRUE(lm.m_pszListeners.empty());
    }
};

} // namespace

TEST_F(ComponentTest, TextLocalizerShowsPackTextsInUpperCase) {
    load("xa", pack({"title", "sub"}, {"Welcome", "año"}));
    GameObject *go = fromText(R"({"name":"Root","children":[
        {"name":"Self","components":[{"type":"Text","fields":{"text":"scene"}},
            {"type":"TextLocalizer","fields":{"TargetKeys":["title"],"capitalize":false}}]},
        {"name":"Pair","components":[{"type":"Text","fields":{"text":"a"}},
            {"type":"TextLocalizer","fields":{"SelfTarget":false,"TargetKeys":["title","sub"],
                "TargetText":[{"ref":"Root/A","component":"Text"},{"ref":"Root/B","component":"Text"}]}}]},
        {"name":"A","components":[{"type":"Text","fields":{"text":"a"}}]},
        {"name":"B","components":[{"type":"Text","fields":{"text":"b"}}]},
        {"name":"Mismatch","components":[{"type":"Text","fields":{"text":"kept"}},
            {"type":"TextLocalizer","fields":{"SelfTarget":false,"TargetKeys":["title","sub"],
                "TargetText":[{"ref":"Root/Mismatch","component":"Text"}]}}]},
        {"name":"NoKey","components":[{"type":"Text","fields":{"text":"kept too"}},{"type":"TextLocalizer"}]}]})");
    ASSERT_TRUE(go);
    auto text = [&](const char *path) { return go->find(path)->getComponent<ui::Text>()->text; };
    // Refreshed when enabled; upper case even with capitalize off.
    EXPECT_EQ(text("Self"), "WELCOME");
    // Keys and targets pair up by position: "title" goes to A and "sub" to B.
    EXPECT_EQ(text("A"), "WELCOME");
    EXPECT_EQ(text("B"), "AÑO");
    // With SelfTarget off, the Text on the localizer's own object is left alone.
    EXPECT_EQ(text("Pair"), "a");
    // Two keys against one target: the lengths differ, so nothing is written, not even the first
    // pair.
    EXPECT_EQ(text("Mismatch"), "kept");
    EXPECT_EQ(text("NoKey"), "kept too");

    // A pack change reaches inactive listeners too.
    go->find("Self")->setActive(false);
    // This pack has no "sub", so B has to show the text for a missing key instead of keeping the
    // old word.
    load("xb", pack({"title"}, {"Bienvenido"}));
    EXPECT_EQ(text("Self"), "BIENVENIDO");
    EXPECT_EQ(text("B"), "-NULL-");   // "-Null-", capitalized

    // TargetID points the own text at another key.
    auto *self = go->find("Self")->getComponent<TextLocalizer>();
    self->TargetID("gone");
    // Self has capitalize off, so the manager's "-Null-" appears as it is. B has the default and
    // shows it in capitals.
    EXPECT_EQ(text("Self"), "-Null-");
    load("en", pack({"title", "other"}, {"Hi", "Other"}));
    self->TargetID("other");
    EXPECT_EQ(text("Self"), "OTHER");
    self->TargetID("gone");
    // In English the manager itself answers a miss with "-NULL-", so the capitals appear here
    // although capitalize is off.
    EXPECT_EQ(text("Self"), "-NULL-");
    auto *pair = go->find("Pair")->getComponent<TextLocalizer>();
    pair->TargetID("other");   // not self-targeted: nothing
    EXPECT_EQ(pair->TargetKeys, (std::vector<std::string>{"title", "sub"}));
    // The refused TargetID left the keys alone, so A still follows "title", which is "Hi" in this
    // pack.
    EXPECT_EQ(text("A"), "HI");
}

TEST_F(ComponentTest, TextLocalizerTakesTheFontOfTheLanguageBeingLeft) {
    load("fa", pack({"k"}, {"v"}));
    GameObject *go = fromText(R"({"name":"T","components":[
        {"type":"Text","fields":{"text":"x","resizeTextMinSize":10,"resizeTextMaxSize":40}},
        {"type":"TextLocalizer","fields":{"TargetKeys":[""],"Fonts":[
            {"Language":"fb","TargetFont":"Never","FontSizeMin":0,"FontSizeMax":0},
            {"Language":"fa","TargetFont":"Wide","FontSizeMin":0,"FontSizeMax":22},
            {"Language":"fa","TargetFont":"Later","FontSizeMin":5,"FontSizeMax":9},
            {"Language":"fb","TargetFont":"Narrow","FontSizeMin":8,"FontSizeMax":30}]}}]})");
    ASSERT_TRUE(go);
    auto *t = go->getComponent<ui::Text>();
    // The first matching entry only; sizes only when both are set. An empty first key keeps the text.
    EXPECT_EQ(t->font, "Wide");
    // The matching entry has a maximum of 22 but a minimum of 0, so the pair is ignored and 10 and
    // 40 stay.
    EXPECT_EQ(t->resizeTextMinSize, 10);
    EXPECT_EQ(t->resizeTextMaxSize, 40);
    EXPECT_EQ(t->text, "x");

    // During the change the language is still "fa"; the next refresh sees "fb".
    load("fb", pack({"k"}, {"w"}));
    EXPECT_EQ(t->font, "Wide");
    go->getComponent<TextLocalizer>()->Refresh();
    // Two entries match "fb" and the earlier one wins. Its sizes are both 0, so the 30 of the
    // later entry does not appear either.
    EXPECT_EQ(t->font, "Never");
    EXPECT_EQ(t->resizeTextMaxSize, 40);
}

TEST_F(ComponentTest, TextMeshLocalizerFollowsThePack) {
    load("ma", pack({"k"}, {"world text"}));
    GameObject *go = fromText(R"({"name":"M","components":[{"type":"TextMesh","fields":{"text":"x"}},
        {"type":"TextMeshLocalizer","fields":{"TargetKeys":["k"],"Fonts":[{"Language":"ma","TargetFont":"Mesh"}]}}]})");
    ASSERT_TRUE(go);
    auto *mesh = go->getComponent<ui::TextMesh>();
    EXPECT_EQ(mesh->text, "WORLD TEXT");
    EXPECT_EQ(mesh->font, "Mesh");
    go->getComponent<TextMeshLocalizer>()->TargetID("missing");
    // The manager gives "-Null-" for a miss in "ma", and the localizer's default capitalizing
    // turns it into "-NULL-".
    EXPECT_EQ(mesh->text, "-NULL-");
    destroyImmediate(go);
    // The manager keeps plain pointers to its listeners. Had the destroyed one not unsubscribed,
    // this load would call into freed memory.
    load("mb", pack({"k"}, {"after"}));   // a destroyed listener is not called
}

TEST_F(ComponentTest, ImageLocalizerLoadsTheSpriteTheKeyNames) {
    auto bytes = png(3, 2);
    writeFile(dir / "resources/Flags/ES.png", std::string(bytes.begin(), bytes.end()));
    writeFile(dir / "secret.png", std::string(bytes.begin(), bytes.end()));
    // The carriage return imitates a text split from lines with Windows endings; left in place it
    // would become part of the file name.
    load("ia", pack({"flag", "sneaky"}, {"flags/es\r", "../secret"}));
    // Texts come upper-cased: the path is "FLAGS/ES" without its carriage return.
    writeFile(dir / "resources/FLAGS/ES.png", std::string(bytes.begin(), bytes.end()));
    GameObject *go = fromText(R"({"name":"Root","children":[
        {"name":"Flag","components":[{"type":"Image"},{"type":"ImageLocalizer","fields":{"TargetKeys":["flag"]}}]},
        {"name":"Sneaky","components":[{"type":"Image"},{"type":"ImageLocalizer","fields":{"TargetKeys":["sneaky"]}}]},
        {"name":"Two","components":[{"type":"Image"},{"type":"ImageLocalizer","fields":{"TargetKeys":["flag","flag"]}}]}]})");
    ASSERT_TRUE(go);
    auto sprite = [&](const char *path) { return go->find(path)->getComponent<ui::Image>()->sprite; };
    ASSERT_TRUE(sprite("Flag"));
    // The size of 3 by 2 shows that the written file was decoded, not just that some sprite was
    // set.
    EXPECT_EQ(sprite("Flag")->size(), (Vector2{3, 2}));
    EXPECT_FALSE(sprite("Sneaky"));   // a path out of the resources is not followed
    EXPECT_FALSE(sprite("Two"));      // one image, two keys: unchanged
}

TEST_F(ComponentTest, TextTableLoadsFromStreamingAssets) {
    writeFile(dir / "streaming-assets/en.json", R"({"hello":"Hello","count":3,"list":[1,"a"],"nothing":null})");
    writeFile(dir / "streaming-assets/es.json", R"({"hello":"Hola"})");
    writeFile(dir / "outside.json", R"({"hello":"outside"})");
    GameObject *go = fromText(R"({"name":"Texts","components":[{"type":"LocalisationManager"},
        {"type":"LanguageChangeTest"}]})");
    ASSERT_TRUE(go);
    // Mind the spelling: LocalisationManager, with an s, is this scene component with its table,
    // while LocalizationManager, with a z, serves the packs.
    auto *m = go->getComponent<LocalisationManager>();
    EXPECT_EQ(LocalisationManager::instance.get(), m);
    EXPECT_FALSE(m->GetIsReady());

    m->LoadLocalizedText("en.json");
    EXPECT_TRUE(m->GetIsReady());
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
    // Values that are not strings are kept as their JSON text: 3 becomes "3" and null becomes
    // "null".
    EXPECT_EQ(m->GetLocalizedValue("count"), "3");
    EXPECT_EQ(m->GetLocalizedValue("list"), R"([1,"a"])");
    EXPECT_EQ(m->GetLocalizedValue("nothing"), "null");
    EXPECT_EQ(m->GetLocalizedValue("absent"), "Localized text not found");

    // The button handler passes the file name on to the manager. The new table replaces the old
    // one as a whole, so "count" is gone afterwards.
    go->getComponent<LanguageChangeTest>()->OnClick("es.json");
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hola");
    EXPECT_EQ(m->GetLocalizedValue("count"), "Localized text not found");

    // A missing file, a path out of the folder, an absolute path and an empty name all empty the
    // table and still leave it ready. Ready therefore means that a load was tried, not that there
    // are texts.
    for (const char *name : {"missing.json", "../outside.json", "/etc/hostname", ""}) {
        m->LoadLocalizedText(name);
        EXPECT_TRUE(m->localizedText.empty()) << name;
        EXPECT_TRUE(m->GetIsReady());
    }
}

TEST_F(ComponentTest, TextTableManagerIsOneAndSurvivesSceneLoads) {
    GameObject *first = fromText(R"({"name":"First","components":[{"type":"LocalisationManager"}]})");
    GameObject *second = fromText(R"({"name":"Second","components":[{"type":"LocalisationManager"}]})");
    ASSERT_TRUE(first && second);
    // A Ref turns empty when its object is destroyed, so it can be tested after the tick, when the
    // raw pointer may dangle.
    Ref<GameObject> firstRef(first), secondRef(second);
    EXPECT_EQ(LocalisationManager::instance.get(), first->getComponent<LocalisationManager>());
    engine->tick(0.02);
    // The later manager gives way: its whole object is destroyed, including anything else that
    // sits on it.
    EXPECT_FALSE(secondRef);
    // The first one has moved to the persistent scene, which is what carries it over scene loads.
    EXPECT_EQ(first->scene(), engine->persistentScene());
    destroyImmediate(first);
    EXPECT_FALSE(LocalisationManager::instance);
}

TEST_F(ComponentTest, StartupManagerSwitchesScreensOnceTheTableIsReady) {
    GameObject *go = fromText(R"({"name":"UI","children":[
        {"name":"Main","active":false},{"name":"Language"},
        {"name":"Startup","components":[{"type":"StartupManager","fields":{"mainCanvas":"UI/Main","languageCanvas":"UI/Language"}}]}]})");
    ASSERT_TRUE(go);
    GameObject *main = go->find("Main"), *language = go->find("Language");
    // No table manager at all: nothing switches.
    for (int i = 0; i < 5; ++i) engine->tick(0.02);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(language->activeSelf());

    GameObject *texts = fromText(R"({"name":"Texts","components":[{"type":"LocalisationManager"}]})");
    ASSERT_TRUE(texts);
    for (int i = 0; i < 3; ++i) engine->tick(0.02);
    EXPECT_FALSE(main->activeSelf());   // there but not ready

    // There is no such file, but the failed load still makes the table ready, and the switch waits
    // for that alone. The next tick is enough.
    texts->getComponent<LocalisationManager>()->LoadLocalizedText("none.json");
    engine->tick(0.02);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(language->activeSelf());
    destroyImmediate(texts);
}

TEST_F(ComponentTest, LocalisationTextFindsItsTextAndLeavesIt) {
    GameObject *go = fromText(R"({"name":"L","components":[{"type":"Text","fields":{"text":"as set"}},
        {"type":"LocalisationText","fields":{"key":"hello"}}]})");
    ASSERT_TRUE(go);
    engine->tick(0.02);
    auto *lt = go->getComponent<LocalisationText>();
    EXPECT_EQ(lt->text(), go->getComponent<ui::Text>());
    // The component finds its Text during the tick but does not write the text for "hello" into
    // it.
    EXPECT_EQ(lt->text()->text, "as set");
}
