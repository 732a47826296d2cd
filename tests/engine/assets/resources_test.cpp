/*
 * Lays out a small resources folder on disk, starts an Engine on it and checks how Resources
 * finds, shares, loads in the background and releases assets. Paths are relative to that folder
 * and carry no extension; the requested type takes part in the lookup. Several tests compare
 * pointers, since asking again for a path must give the asset already loaded. The files have to
 * exist before the engine is made, which is why SetUp does both in that order.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/assets/BundleFixture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace resourcetest {
struct Holder : Component {
    std::shared_ptr<Sprite> chip;
    std::shared_ptr<TextAsset> table;
};
} // namespace resourcetest

// The trees in these tests use this string as their component type, and the field names as their
// keys.
ENGINE_REGISTER_COMPONENT(resourcetest::Holder, "ResourceTestHolder") {
    t.field("chip", &resourcetest::Holder::chip).field("table", &resourcetest::Holder::table);
}

namespace {

// Goes through a string built from a byte range, so zero bytes in the image and sound data are
// kept.
void writeBytes(const fs::path &p, const testbundle::Bytes &b) {
    fs::create_directories(p.parent_path());
    testsupport::writeFile(p, std::string(b.begin(), b.end()));
}

struct ResourcesTest : ::testing::Test {
    // Declared before the engine so that both folders outlive it.
    testsupport::TempDir content, data;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        fs::path r = content / "resources";
        fs::create_directories(r / "DataFiles" / "Localisation");
        testsupport::writeFile(r / "DataFiles" / "Localisation" / "en.json", R"({"Language":"en"})");
        testsupport::writeFile(r / "SoundManagerSettings.json", R"({"fadeTime":0.5})");
        testsupport::writeFile(r / "Broken.json", R"({"fadeTime":)");
        writeBytes(r / "SoundManager" / "Sounds" / "spin.wav", testbundle::wav(400));
        writeBytes(r / "Chips" / "2_5.png", testbundle::png(6, 4));
        // Lies beside the resources folder, so "../outside" and "Chips/../../outside" point at a
        // real file and fail because they leave the folder, not because nothing is there.
        testsupport::writeFile(content / "outside.txt", "outside");
        engine = std::make_unique<Engine>(EngineConfig{content.str(), data.str()});
    }
    Resources &res() { return engine->service<Resources>(); }
};

} // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndKeepsOneAssetPerPath) {
    auto text = res().load<TextAsset>("DataFiles/Localisation/en");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), R"({"Language":"en"})");
    EXPECT_EQ(text->name(), "en");
    EXPECT_EQ(res().load<TextAsset>("DataFiles/Localisation/en"), text);

    auto settings = res().load<JsonAsset>("SoundManagerSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->json().value("fadeTime", 0.0), 0.5);
    EXPECT_FALSE(res().load<JsonAsset>("Broken"));

    auto chip = res().load<Sprite>("Chips/2_5");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->rect(), (Rect{0, 0, 6, 4}));
    // A bare image has no index to set a pivot, so it gets the centre.
    EXPECT_EQ(chip->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(chip->texture()->isDecoded());

    auto clip = res().load<AudioClip>("SoundManager/Sounds/spin");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 400);

    for (const char *bad : {"../outside", "/etc/hostname", "Chips/../../outside", "", "Chips\\2_5", "missing"})
        EXPECT_FALSE(res().load<TextAsset>(bad)) << bad;
    EXPECT_FALSE(res().load<Sprite>("DataFiles/Localisation/en"));   // a text is no sprite
}

TEST_F(ResourcesTest, TreeFilesNameBuiltInResources) {
    // Asks for the service first, as the trees below are parsed without a resolver and their names
    // must be found among the resources.
    res();
    auto prefab = Prefab::parse("Box", R"({"name":"Box","components":[{"type":"ResourceTestHolder",
        "fields":{"chip":{"asset":"Chips/2_5"},"table":"DataFiles/Localisation/en"}}]})", "test");
    ASSERT_TRUE(prefab);
    std::string error;
    GameObject *go = instantiate(*prefab, nullptr, &error);
    ASSERT_TRUE(go) << error;
    auto *h = go->getComponent<resourcetest::Holder>();
    ASSERT_TRUE(h && h->chip && h->table);
    // The component shares the asset that a direct load returns.
    EXPECT_EQ(h->chip, res().load<Sprite>("Chips/2_5"));
    EXPECT_EQ(h->table->name(), "en");

    auto missing = Prefab::parse("Bad", R"({"name":"Bad","components":[{"type":"ResourceTestHolder",
        "fields":{"chip":"Chips/none"}}]})", "test");
    // The unknown name makes instantiation fail, and the error has to quote it.
    EXPECT_FALSE(instantiate(*missing, nullptr, &error));
    EXPECT_NE(error.find("Chips/none"), std::string::npos) << error;
}

TEST_F(ResourcesTest, AsyncLoadsFinishOnALaterFrameWithTheSameAsset) {
    auto req = res().loadAsync<AudioClip>("SoundManager/Sounds/spin");
    auto none = res().loadAsync<AudioClip>("SoundManager/Sounds/none");
    EXPECT_FALSE(req->isDone());
    // Ticks let finished loads be delivered and the sleep gives them real time to run. The 500
    // rounds stop a load that hangs from blocking the test run.
    for (int i = 0; i < 500 && !(req->isDone() && none->isDone()); ++i) {
        engine->tick(0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(req->isDone());
    ASSERT_TRUE(req->asset<AudioClip>());
    EXPECT_EQ(req->asset<AudioClip>(), res().load<AudioClip>("SoundManager/Sounds/spin"));
    EXPECT_TRUE(none->isDone());
    // A failed load still counts as done; its asset is null.
    EXPECT_FALSE(none->asset());

    // Even for an asset already loaded, the request completes on the next tick and not inside the
    // call, so callers see one order of events.
    auto again = res().loadAsync<AudioClip>("SoundManager/Sounds/spin");
    EXPECT_FALSE(again->isDone());
    engine->tick(0.02);
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->asset(), req->asset());
}

TEST_F(ResourcesTest, ReleaseUnusedDropsOnlyAssetsNothingHolds) {
    auto held = res().load<Sprite>("Chips/2_5");
    // The results of these two loads are dropped at once, so nothing but the cache holds them:
    // three loaded, two released, and the held sprite remains.
    res().load<TextAsset>("DataFiles/Localisation/en");
    res().load<JsonAsset>("SoundManagerSettings");
    EXPECT_EQ(res().loadedCount(), 3u);
    EXPECT_EQ(res().releaseUnused(), 2u);
    EXPECT_EQ(res().loadedCount(), 1u);
    EXPECT_EQ(res().load<Sprite>("Chips/2_5"), held);
    // With the last outside reference gone, the next release drops the sprite too.
    held.reset();
    EXPECT_EQ(res().releaseUnused(), 1u);
    EXPECT_EQ(res().loadedCount(), 0u);
}
