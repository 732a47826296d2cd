/*
 * Runs the built bundle-packer program on folders and judges it from outside, by its exit status,
 * the files it leaves and what AssetBundle reads back. One test packs a fixture folder; the other
 * feeds it folders with a single fault and expects no output.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kPacker = fs::path(CASINO_BINARY_DIR) / "apps" / "bundle-packer" / "bundle-packer";

// The quotes keep paths with spaces in one piece. Zero means success; a shell that cannot find the
// program also gives non-zero.
int pack(const fs::path &folder, const fs::path &out) {
    std::string cmd = "'" + kPacker.string() + "' '" + folder.string() + "' '" + out.string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

struct PackerTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    // Without this skip, a missing packer would look like a correct refusal in the second test.
    void SetUp() override {
        if (!fs::exists(kPacker)) GTEST_SKIP() << "the packer is not built";
    }
};

} // namespace

TEST_F(PackerTest, PacksAFolderIntoABundleWithItsSideCarRects) {
    // The test does not create the "out" folder, so the packer has to.
    fs::path out = dir / "out" / "sample.bundle";
    ASSERT_EQ(pack(fs::path(CASINO_FIXTURES) / "bundles" / "sample", out), 0);
    std::string error;
    auto b = AssetBundle::openFile(out.string(), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->name(), "sample");
    EXPECT_EQ(b->entries().size(), 5u);
    EXPECT_TRUE(b->load<Prefab>("Game"));
    EXPECT_EQ(b->load<TextAsset>("rules")->text(), "<p>Rules</p>\n");
    ASSERT_TRUE(b->load<AudioClip>("click"));
    EXPECT_EQ(b->load<AudioClip>("click")->samples(), 200);
    auto logo = b->load<Sprite>("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(logo->pivot(), (Vector2{0, 1}));
    auto cards = b->subSprites("cards");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->name(), "ace");
    EXPECT_EQ(cards[0]->pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(cards[1]->rect(), (Rect{4, 0, 4, 4}));
}

TEST_F(PackerTest, RefusesFoldersThatWouldMakeABadBundle) {
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"two texts of one name", {{"text/a.txt", "1"}, {"text/a.html", "2"}}},
        {"template not an object", {{"templates/T.json", "[1]"}}},
        {"side-car rect not numbers", {{"sprites/s.json", R"({"rect":["a",0,1,1]})"}}},
        {"sheet sprite without rect", {{"sprites/s.json", R"({"sprites":[{"name":"x"}]})"}}},
        {"rect outside the image", {{"sprites/s.json", R"({"rect":[0,0,50,50]})"}}},
        {"not a png", {{"sprites/t.png", "text"}}},
    };
    fs::path png = fs::path(CASINO_FIXTURES) / "bundles" / "sample" / "sprites" / "logo.png";
    for (auto &c : cases) {
        // Starts from a fresh folder with one valid image, so the case's own files are the only
        // fault. A side-car s.json belongs to s.png, a copy of the 4 x 2 logo, which is why a 50 x
        // 50 rect falls outside.
        testsupport::TempDir src;
        fs::create_directories(src / "sprites");
        fs::copy_file(png, src / "sprites" / "s.png");
        for (auto &[path, text] : c.files) {
            fs::create_directories((src / path).parent_path());
            testsupport::writeFile(src / path, text);
        }
        fs::path out = dir / "bad.bundle";
        EXPECT_NE(pack(src.path(), out), 0) << c.what;
        // The cases share one output path, so a file left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(out)) << c.what;
        EXPECT_FALSE(fs::exists(dir / "bad.bundle.tmp")) << c.what;
    }
}
