/*
 * Checks how cached bundle folders are removed, by version and by age. Each test builds folders
 * with set ages, runs BundleCacheHandler or LRUManager, then looks at which folders are left. The
 * fixture puts one entry in use, file yakfile at version v2, and the clean-up tests depend on it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "assets/AssetsFixture.h"
#include "assets/BundleCacheHandler.h"
#include "assets/LRUManager.h"
#include "engine/Settings.h"

namespace fs = std::filesystem;

namespace {

struct BundleCache : AssetsFixture {
    BundleCacheHandler *handler = nullptr;
    fs::path root;
    int age = 0;
    void SetUp() override {
        AssetsFixture::SetUp();
        handler = gm->gameObject()->addComponent<BundleCacheHandler>();
        root = handler->GetCachePath();
        cf->OnJsonDataFetched(R"({"ktza/yak":{"fileName":"yakfile","filePath":"b/yak","versionId":"v2"}})");
        cf->OnCloudFrontResponse("ktza/yak");
        // The stored version v0 matches no folder in these tests, so a check can tell whether a
        // clean-up wrote the setting.
        engine->settings().setString("ktza_yak", "v0");
    }
    // Folders made later are younger.
    fs::path folder(const fs::path &dir, const std::string &name) {
        fs::create_directories(dir / name);
        testsupport::writeFile(dir / name / "bundle", "x");
        // The time is set last, because writing the file inside would renew the folder's own time.
        // The first folder is 99 hours old, the second 98, and so on.
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::hours(100 - ++age));
        return dir / name;
    }
};

TEST_F(BundleCache, CleanUpDeletesOnlyOtherVersionsOfTheFileInUse) {
    auto stale = folder(root, "yakfile.abc=v1");
    auto inUse = folder(root, "yakfile.abc=v2");
    auto other = folder(root, "otherfile.abc=v1");
    auto noVersion = folder(root, "yakfile.abc");   // no "=": the whole name is its version, so stale
    handler->CleanUpPreviousBundle();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(noVersion));
    EXPECT_TRUE(fs::exists(inUse));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(engine->settings().getString("ktza_yak"), "v2");
    // The list keeps all four folders found, including the two that were just deleted.
    ASSERT_EQ(handler->BundleVersionIds.size(), 4u);   // oldest first
    EXPECT_EQ(handler->BundleVersionIds[0], (std::pair<std::string, std::string>{"yakfile.abc=v1", "v1"}));
}

TEST_F(BundleCache, CleanUpComparesWholeDottedFileNames) {
    // Only the last dotted part before the version is left out of the comparison, so this folder
    // belongs to yakfile.hd and not to yakfile.
    auto dotted = folder(root, "yakfile.hd.abc=v1");
    auto prefix = folder(root, "yak.abc=v1");
    handler->CleanUpPreviousBundle();   // "yakfile" is in use
    EXPECT_TRUE(fs::exists(dotted));
    EXPECT_TRUE(fs::exists(prefix));
    cf->OnJsonDataFetched(R"({"ktza/yak":{"fileName":"yakfile.hd","filePath":"b/yak","versionId":"v2"}})");
    cf->OnCloudFrontResponse("ktza/yak");
    auto current = folder(root, "yakfile.hd.abc=v2");
    auto plain = folder(root, "yakfile.abc=v1");
    // With yakfile.hd now in use the roles swap: its v1 folder is stale, and the plain yakfile one
    // is left alone.
    handler->CleanUpPreviousBundle();
    EXPECT_FALSE(fs::exists(dotted));
    EXPECT_TRUE(fs::exists(current));
    EXPECT_TRUE(fs::exists(plain));
}

TEST_F(BundleCache, NothingStaleLeavesTheStoredVersionAlone) {
    folder(root, "yakfile.abc=v2");
    handler->CleanUpPreviousBundle();
    // The setting stays at v0 although v2 is in use, because nothing was deleted.
    EXPECT_EQ(engine->settings().getString("ktza_yak"), "v0");
    fs::remove_all(root);
    handler->CleanUpPreviousBundle();   // no cache folder at all
    EXPECT_TRUE(handler->BundleVersionIds.empty());
}

TEST_F(BundleCache, WithoutAnEntryInUseNothingIsDeleted) {
    auto a = folder(root, "yakfile.abc=v1");
    cf->OnCloudFrontResponse("ktza/none");   // forgets the entry
    handler->CleanUpPreviousBundle();
    EXPECT_TRUE(fs::exists(a));
}

TEST_F(BundleCache, LinksAreNeitherFollowedNorDeletedThrough) {
    testsupport::TempDir outside;
    testsupport::writeFile(outside / "precious", "keep");
    fs::create_directories(root);
    // The link carries the name of a stale v1 folder, so the clean-up does consider it. The check
    // is that the file behind it survives.
    fs::create_directory_symlink(outside.path(), root / "yakfile.abc=v1");
    handler->CleanUpPreviousBundle();
    EXPECT_EQ(testsupport::readFile(outside / "precious"), "keep");
}

TEST_F(BundleCache, LruRemovesOnlyTheOldestFolderPerCheck) {
    auto *lru = gm->gameObject()->addComponent<LRUManager>();
    fs::path dir = lru->GetPath();
    EXPECT_EQ(dir, root / "plexagamesDev/");
    for (int i = 0; i < 6; ++i) folder(dir, "b" + std::to_string(i));
    // Six folders against a cap of 5: b0 goes and b1 to b5 stay.
    lru->CheckBundlesCache();   // no load message: the default cap of 5
    EXPECT_EQ(lru->MaxGameBundles, 5);
    EXPECT_FALSE(fs::exists(dir / "b0"));
    EXPECT_TRUE(fs::exists(dir / "b1"));
    for (int i = 6; i < 9; ++i) folder(dir, "b" + std::to_string(i));
    gm->gameLoadData = std::make_shared<OrderedJson>(
        OrderedJson::parse(R"({"type":"loadGame","args":{"plexaGameBundleCount_LRU":2}})"));
    // There are now eight folders, b1 to b8, and the cap is 2. One check still removes only b1,
    // which leaves the seven counted below.
    lru->CheckBundlesCache();
    EXPECT_EQ(lru->MaxGameBundles, 2);
    EXPECT_FALSE(fs::exists(dir / "b1"));
    EXPECT_TRUE(fs::exists(dir / "b2"));
    EXPECT_EQ(lru->Bundles.size(), 7u);
    // A cap of zero or less is not accepted and gives the default of 5 again, replacing the 2 set
    // above.
    for (int count : {0, -3}) {
        gm->gameLoadData = std::make_shared<OrderedJson>(
            OrderedJson{{"type", "loadGame"}, {"args", {{"plexaGameBundleCount_LRU", count}}}});
        lru->SetGameLoad();
        EXPECT_EQ(lru->MaxGameBundles, 5) << count;
    }
}

} // namespace
