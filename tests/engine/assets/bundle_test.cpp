/*
 * Builds small zip bundles, opens them through AssetBundle and checks which assets come out and
 * which bundles or entries are refused. The usual route is a ZipBuilder handed to the fixture's
 * open(), which writes it to a temporary folder and opens that file; tests that alter raw bytes
 * ask the builder for them and use openMemory. Image sizes, index rects and template names in the
 * shared sample must agree, and the expected numbers in the tests follow from them. A registered
 * component gives the template typed fields, so instantiating it shows whether asset names
 * resolve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFixture.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "support/TestSupport.h"

using namespace engine;
using testbundle::Bytes;
using testbundle::ZipBuilder;

namespace bundletest {
// The template names the clip by a bare string, so the field's type is what tells which kind of
// asset is wanted.
struct Holder : Component {
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<AudioClip> clip;
};
} // namespace bundletest

// The string is what kGame writes as the component's "type"; renaming one without the other makes
// instantiation fail.
ENGINE_REGISTER_COMPONENT(bundletest::Holder, "BundleTestHolder") {
    t.field("sprite", &bundletest::Holder::sprite).field("clip", &bundletest::Holder::clip);
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The feature test sits in
// a nested #if because a compiler without __has_feature could not parse the call.
#define BUNDLE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUNDLE_TEST_ASAN 1
#endif
#endif

#ifdef BUNDLE_TEST_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, std::size_t),
                                                         void (*)(const volatile void *));
// Atomic because the hook runs on whichever thread allocates.
std::atomic<std::size_t> g_largestAllocation{0};
// Runs inside the allocator, so it must not allocate itself. A failed exchange reloads seen: with
// seen 100 and size 300, another thread storing 500 makes the exchange fail, seen becomes 500 and
// the loop ends with the larger value kept.
void noteAllocation(const volatile void *, std::size_t size) {
    std::size_t seen = g_largestAllocation.load();
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {}
}
void noteFree(const volatile void *) {}
#endif

// Writes the lowest byte first, the order zip headers use: 200 MB is 0x0C800000 and becomes 00 00
// 80 0C. at() throws rather than write past the end.
void setLittleEndian32(Bytes &b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + std::size_t(i)) = std::uint8_t(v >> (8 * i));
}

// The logo has no rect, so it takes the whole image, and "king" leaves out its pivot. The name
// "rules" appears twice on purpose, to show which entry wins.
const char *kIndex = R"({"format":1,"name":"sample","assets":[
  {"type":"Template","name":"Game","file":"templates/Game.json"},
  {"type":"Sprite","name":"logo","file":"sprites/logo.png","pivot":[0,1]},
  {"type":"SpriteSheet","name":"cards","file":"sprites/cards.png","sprites":[
     {"name":"ace","rect":[0,0,4,6],"pivot":[0.5,0]},
     {"name":"king","rect":[4,0,4,6]}]},
  {"type":"AudioClip","name":"spin","file":"audio/spin.wav"},
  {"type":"TextAsset","name":"rules","file":"text/rules.html"},
  {"type":"TextAsset","name":"rules","file":"text/other.html"}]})";

// Covers both ways to name an asset, an object with "asset" and a plain string. "king" is a sprite
// inside the "cards" sheet, not an entry of its own.
const char *kGame = R"({"name":"Game","components":[
  {"type":"BundleTestHolder","fields":{"sprite":{"asset":"king"},"clip":"spin"}}]})";

// The 8 x 6 sheet holds the two 4 x 6 rects of kIndex side by side. The text of rules.html has to
// appear verbatim in the archive, because the damage test searches the raw bytes for it.
ZipBuilder sample() {
    ZipBuilder z;
    z.add("index.json", kIndex)
        .add("templates/Game.json", kGame)
        .add("sprites/logo.png", testbundle::png(3, 2))
        .add("sprites/cards.png", testbundle::png(8, 6))
        .add("audio/spin.wav", testbundle::wav(800))
        .add("text/rules.html", "<p>rules</p>", true)
        .add("text/other.html", "<p>other</p>");
    return z;
}

struct BundleTest : ::testing::Test {
    // Declared before the engine, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the engine.
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    // The file name is fixed, so a second call in one test overwrites the first bundle's file.
    std::shared_ptr<AssetBundle> open(const ZipBuilder &z, std::string *error = nullptr) {
        auto path = dir / "b.zip";
        z.write(path);
        return AssetBundle::openFile(path.string(), error);
    }
};

} // namespace

TEST_F(BundleTest, LoadsEveryKindOfAssetByNameAndType) {
    std::string error;
    auto b = open(sample(), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->name(), "sample");

    auto game = b->load<Prefab>("Game");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->tree().at("name"), "Game");
    EXPECT_TRUE(game->downloaded());

    auto logo = b->load<Sprite>("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->rect(), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(logo->pivot(), (Vector2{0, 1}));
    // Size and pivot are known without decoding; the image stays undecoded until pixels() is
    // called at the end of this test.
    EXPECT_FALSE(logo->texture()->isDecoded());

    auto ace = b->load<Sprite>("ace");
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->rect(), (Rect{0, 0, 4, 6}));
    EXPECT_EQ(ace->pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(ace->textureSize(), (Vector2{8, 6}));
    // A repeated load gives the same object, not an equal copy.
    EXPECT_EQ(b->load<Sprite>("ace"), ace);

    auto sheet = b->subSprites("cards");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0], ace);
    EXPECT_EQ(sheet[1]->name(), "king");
    EXPECT_EQ(sheet[1]->rect(), (Rect{4, 0, 4, 6}));
    EXPECT_EQ(sheet[1]->texture(), ace->texture());   // one texture for the sheet
    // A plain sprite and an unknown name both give an empty list.
    EXPECT_TRUE(b->subSprites("logo").empty());
    EXPECT_TRUE(b->subSprites("none").empty());

    auto clip = b->load<AudioClip>("spin");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 800);

    auto rules = b->load<TextAsset>("rules");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->text(), "<p>rules</p>");   // the first of two of a name

    // The logo plus the sheet's "ace" and "king". The two "rules" entries below count as one.
    EXPECT_EQ(b->loadAll<Sprite>().size(), 3u);
    EXPECT_EQ(b->loadAll<TextAsset>().size(), 1u);
    EXPECT_EQ(b->loadAll<AudioClip>().size(), 1u);
    EXPECT_EQ(b->loadAll<Prefab>().size(), 1u);

    EXPECT_FALSE(b->load<Sprite>("spin"));   // a name of another type
    EXPECT_FALSE(b->load<TextAsset>("missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(logo->texture()->isDecoded());
    ASSERT_TRUE(logo->pixels());
    EXPECT_EQ(*logo->pixels(), testbundle::pattern(3, 2));
}

TEST_F(BundleTest, UnloadKeepsLoadedAssetsAndTemplatesStillResolveWhatTheyName) {
    auto b = open(sample());
    ASSERT_TRUE(b);
    auto game = b->load<Prefab>("Game");
    auto rules = b->load<TextAsset>("rules");
    // The test has not loaded "king" or "spin" itself, and from here the bundle refuses loads, yet
    // the template must still deliver both when it is instantiated.
    b->unload();
    EXPECT_FALSE(b->isLoaded());
    EXPECT_FALSE(b->load<TextAsset>("rules"));
    EXPECT_TRUE(b->loadAll<Sprite>().empty());
    EXPECT_EQ(rules->text(), "<p>rules</p>");

    std::string error;
    GameObject *go = instantiate(*game, nullptr, &error);
    ASSERT_TRUE(go) << error;
    auto *holder = go->getComponent<bundletest::Holder>();
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->sprite);
    EXPECT_EQ(holder->sprite->name(), "king");
    EXPECT_EQ(holder->sprite->rect(), (Rect{4, 0, 4, 6}));
    ASSERT_TRUE(holder->clip);
    EXPECT_EQ(holder->clip->samples(), 800);
}

TEST_F(BundleTest, RefusesBundlesThatDoNotHoldTogether) {
    // Pairs an index with a real image and text, so that a refusal comes from the index and not
    // from absent content.
    auto withIndex = [](const std::string &index) {
        ZipBuilder z;
        z.add("index.json", index).add("a.png", testbundle::png(2, 2)).add("t.txt", "t");
        return z;
    };
    // The reason is a fragment the error must contain, which shows the bundle was refused for the
    // intended fault and not for some other one.
    struct Case {
        const char *what;
        ZipBuilder zip;
        const char *reason;
    } cases[] = {
        {"no index", ZipBuilder().add("a.txt", "x"), "index.json"},
        {"index not json", withIndex("{nope"), "not a JSON object"},
        {"index an array", withIndex("[]"), "not a JSON object"},
        {"no assets", withIndex(R"({"name":"x"})"), "assets"},
        {"unknown format", withIndex(R"({"format":7,"assets":[]})"), "format"},
        {"unknown type", withIndex(R"({"assets":[{"type":"Shader","name":"s","file":"t.txt"}]})"), "type"},
        {"no name", withIndex(R"({"assets":[{"type":"TextAsset","name":"","file":"t.txt"}]})"), "name"},
        {"missing file", withIndex(R"({"assets":[{"type":"TextAsset","name":"t","file":"../../etc/passwd"}]})"),
         "no file"},
        {"bad rect", withIndex(R"({"assets":[{"type":"Sprite","name":"a","file":"a.png","rect":[0,0,-1,2]}]})"),
         "rect"},
        {"rect of text", withIndex(R"({"assets":[{"type":"Sprite","name":"a","file":"a.png","rect":"big"}]})"),
         "rect"},
        {"sheet sprite without rect",
         withIndex(R"({"assets":[{"type":"SpriteSheet","name":"s","file":"a.png","sprites":[{"name":"x"}]}]})"),
         "rect"},
        {"entry not an object", withIndex(R"({"assets":[3]})"), "not an object"},
    };
    for (auto &c : cases) {
        std::string error;
        EXPECT_FALSE(open(c.zip, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(AssetBundle::openMemory(testbundle::toBytes("PK\x03\x04 not really a zip"), &error));
    EXPECT_FALSE(error.empty());
    // The whole archive must open first, or the refusal of the cut one would prove nothing. A zip
    // keeps its directory at the end, so losing the last third removes it.
    Bytes whole = sample().bytes(dir / "whole.zip");
    EXPECT_TRUE(AssetBundle::openMemory(whole));
    Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * 2 / 3));
    EXPECT_FALSE(AssetBundle::openMemory(cut, &error));
}

TEST_F(BundleTest, DamagedEntriesAndBadRectsFailToLoadWithAReason) {
    Bytes bytes = sample().bytes(dir / "s.zip");
    std::string needle = "<p>rules</p>";
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    at[3] = 'X';   // the stored text no longer matches its CRC
    testsupport::LogCapture logs;
    std::string error;
    auto b = AssetBundle::openMemory(bytes, &error);
    // Opening succeeds despite the damage; the entry's checksum matters when that entry is loaded,
    // and the logo beside it still loads.
    ASSERT_TRUE(b) << error;
    EXPECT_FALSE(b->load<TextAsset>("rules", &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_TRUE(logs.contains("rules"));
    EXPECT_TRUE(b->load<Sprite>("logo"));

    // "out" starts at 1 and is 2 wide, so it reaches 3 in an image of 2. The bundle opens, that
    // sprite fails to load, and subSprites leaves it out and returns the good one.
    ZipBuilder z;
    z.add("index.json", R"({"assets":[{"type":"SpriteSheet","name":"s","file":"a.png","sprites":[
        {"name":"in","rect":[0,0,2,2]},{"name":"out","rect":[1,1,2,2]}]}]})")
        .add("a.png", testbundle::png(2, 2));
    auto sheet = open(z);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->load<Sprite>("in"));
    EXPECT_FALSE(sheet->load<Sprite>("out", &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    EXPECT_EQ(sheet->subSprites("s").size(), 1u);
}

TEST_F(BundleTest, AnEntryClaimingAHugeSizeIsNotAllocatedUpFront) {
#ifndef BUNDLE_TEST_ASAN
    GTEST_SKIP() << "allocations are watched through the address sanitizer";
#else
    ZipBuilder z;
    z.add("index.json", R"({"assets":[{"type":"TextAsset","name":"t","file":"t.txt"}]})").add("t.txt", "hello");
    Bytes bytes = z.bytes(dir / "huge.zip");
    // A few hundred bytes whose headers say t.txt inflates to 200 MB (within the bundle limit).
    const std::string name = "t.txt";
    const std::uint32_t claimed = 200u * 1024 * 1024;
    int patched = 0;
    // 46 bytes plus the name is the longer of the two headers looked for, so the bound keeps both
    // comparisons inside the buffer. A local header cannot be missed by it, as the directory
    // follows.
    for (std::size_t i = 0; i + 46 + name.size() <= bytes.size(); ++i) {
        auto is = [&](const char *sig, std::size_t nameAt) {
            return std::equal(sig, sig + 4, bytes.begin() + std::ptrdiff_t(i)) &&
                   std::equal(name.begin(), name.end(), bytes.begin() + std::ptrdiff_t(i + nameAt));
        };
        // The name follows 30 fixed bytes in a local header and 46 in a directory entry; the
        // uncompressed size sits at 22 and 24. Both copies are changed so that they agree.
        if (is("PK\x03\x04", 30)) setLittleEndian32(bytes, i + 22, claimed), ++patched;
        if (is("PK\x01\x02", 46)) setLittleEndian32(bytes, i + 24, claimed), ++patched;
    }
    ASSERT_EQ(patched, 2);
    std::string error;
    auto b = AssetBundle::openMemory(bytes, &error);
    ASSERT_TRUE(b) << error;

    // Static, so that repeating the test in one process installs the hooks once.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    ASSERT_TRUE(hooked);
    testsupport::LogCapture logs;
    // Reset just before the load, so that opening the bundle and starting the log capture do not
    // count.
    g_largestAllocation = 0;
    EXPECT_FALSE(b->load<TextAsset>("t", &error));
    // Read before the checks below, which may allocate too.
    std::size_t largest = g_largestAllocation;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_LT(largest, 16u * 1024 * 1024);
#endif
}
