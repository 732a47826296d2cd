/*
 * Runs the bundle cache against local HTTP servers and a temporary data folder, and checks what
 * ends up on disk, how many requests go out and which errors come back. A typical test builds a
 * zip, serves it, asks the cache for it and ticks the engine until the request is done; cache hits
 * and refusals are already finished when request returns. Request counts tell a hit from a second
 * download. The tests with damaged, cut or slow downloads also check that the failed version does
 * not count as cached.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/web/TestServer.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;
using testbundle::Bytes;
using testbundle::ZipBuilder;
using testweb::HttpServer;
using testweb::RawServer;
using testweb::tickUntil;

namespace {

std::string bundleBytes(const fs::path &scratch, const std::string &text) {
    ZipBuilder z;
    // The stored padding pushes the body past 600,000 bytes, so a download takes many chunks and a
    // test can see progress partway.
    z.add("index.json", R"({"name":"game","assets":[{"type":"TextAsset","name":"version","file":"v.txt"}]})")
        .add("v.txt", text)
        .add("padding.bin", Bytes(600000, 7), true);
    Bytes b = z.bytes(scratch);
    return std::string(b.begin(), b.end());
}

// A CDN stand-in: /bundles/game?versionId=<id> serves the body set for that version, or 404.
struct Cdn {
    std::mutex mutex;
    std::map<std::string, std::string> versions;
    std::vector<std::string> fileSizeHeaders;
    std::atomic<int> requests{0};
    // Last, so that it stops, with its handlers, before what they touch goes.
    HttpServer http;
    Cdn() {
        http.server().Get("/bundles/game", [this](const httplib::Request &req, httplib::Response &res) {
            ++requests;
            std::lock_guard lock(mutex);
            fileSizeHeaders.push_back(req.get_header_value("fileSize"));
            auto it = versions.find(req.get_param_value("versionId"));
            if (it == versions.end()) {
                res.status = 404;
                return;
            }
            // Copied because the content provider runs after this handler has returned and the
            // lock is gone.
            std::string body = it->second;
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [body](std::size_t off, std::size_t, httplib::DataSink &sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(4));
                                         // Each call sends at most 32768 bytes from off, and the
                                         // provider is called again until the full size is out: a
                                         // body just over 600,000 bytes takes 19 calls.
                                         sink.write(body.data() + off, std::min<std::size_t>(32768, body.size() - off));
                                         return true;
                                     });
        });
    }
    std::string url(const std::string &version) { return http.url("/bundles/game?versionId=" + version); }
};

struct CacheTest : ::testing::Test {
    // The engine is declared after the folder and so is destroyed first; cache refers to a service
    // of that engine and must follow it.
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    BundleCache &cache = engine.service<BundleCache>();

    std::shared_ptr<BundleRequest> fetch(const std::string &url, const std::string &version,
                                         std::vector<float> *progress = nullptr) {
        // The second argument is the name that folderNameFor and isCached take as their first;
        // here it is the same as the address.
        auto r = cache.request(url, url, "game", version, {{"X-Brand", "ktza"}, {"fileSize", "123"}});
        EXPECT_TRUE(tickUntil(engine, [&] { return r->isDone(); }, 20, [&] {
            if (progress) progress->push_back(r->progress());
        }));
        return r;
    }
    std::string versionText(const std::shared_ptr<BundleRequest> &r) {
        // A missing bundle or asset gives an empty text, so a comparison fails instead of a null
        // pointer being used.
        if (!r->bundle()) return "";
        auto t = r->bundle()->load<TextAsset>("version");
        return t ? t->text() : "";
    }
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (auto &e : fs::directory_iterator(cache.root())) out.push_back(e.path().filename().string());
        // Directory order is unspecified, so sorting is needed before comparing. Names with a
        // leading dot are listed as well, which exposes leftover temporary files.
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST_F(CacheTest, DownloadsChecksAndStoresThenServesWithoutARequest) {
    Cdn cdn;
    cdn.versions["v1"] = bundleBytes(dir / "scratch.zip", "one");
    std::vector<float> progress;
    auto r = fetch(cdn.url("v1"), "v1", &progress);
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_FALSE(r->fromCache());
    EXPECT_EQ(versionText(r), "one");
    EXPECT_EQ(r->progress(), 1.f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }));
    EXPECT_EQ(cdn.fileSizeHeaders, (std::vector<std::string>{"123"}));

    std::string folder = BundleCache::folderNameFor(cdn.url("v1"), "game", "v1");
    EXPECT_EQ(folder.rfind("game.", 0), 0u);
    EXPECT_EQ(folder.substr(folder.size() - 3), "=v1");
    EXPECT_EQ(r->folderName(), folder);
    EXPECT_EQ(entries(), (std::vector<std::string>{folder}));   // no temporary files left
    EXPECT_TRUE(cache.isCached(cdn.url("v1"), "game", "v1"));

    // No tick follows this call, so the bundle has to come from disk; the count below confirms
    // that no second request was sent.
    auto again = cache.request(cdn.url("v1"), cdn.url("v1"), "game", "v1");
    EXPECT_TRUE(again->isDone());   // at once, before any frame
    ASSERT_TRUE(again->succeeded()) << again->error();
    EXPECT_TRUE(again->fromCache());
    EXPECT_EQ(versionText(again), "one");
    EXPECT_EQ(cdn.requests, 1);
}

TEST_F(CacheTest, BrokenDownloadsAreNeverStoredAndTheGoodVersionStays) {
    Cdn cdn;
    std::string good = bundleBytes(dir / "scratch.zip", "one");
    cdn.versions["v1"] = good;
    ASSERT_TRUE(fetch(cdn.url("v1"), "v1")->succeeded());
    std::string goodFolder = BundleCache::folderNameFor(cdn.url("v1"), "game", "v1");

    std::string corrupt = bundleBytes(dir / "scratch.zip", "two");
    // The last 200 bytes hold the zip's end record, without which the archive cannot be opened.
    // XOR with a nonzero value changes each of them.
    for (std::size_t i = corrupt.size() - 200; i < corrupt.size(); ++i) corrupt[i] = char(corrupt[i] ^ 0x55);
    // Promises the full length but sends half, so the transfer itself fails.
    RawServer cut([&](int fd, const std::string &, RawServer &) {
        std::string body = bundleBytes(dir / "cut.zip", "two");
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                   body.substr(0, body.size() / 2));
    });
    RawServer shortLength([&](int fd, const std::string &, RawServer &) {
        // A server that sends part of a bundle as if it were the whole.
        std::string body = bundleBytes(dir / "short.zip", "two");
        // The shortened length is also the one announced, so HTTP sees a complete reply and only a
        // check of the zip can find the loss.
        body.resize(body.size() - 100);
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body);
    });
    cdn.versions["v2"] = corrupt;
    cdn.versions["v3"] = "<html>not a bundle</html>";
    struct Case {
        const char *what;
        std::string url, version;
    } cases[] = {
        {"corrupt bytes", cdn.url("v2"), "v2"},
        {"not a zip", cdn.url("v3"), "v3"},
        {"404", cdn.url("v4"), "v4"},
        {"cut halfway", cut.url("/bundles/game?versionId=v5"), "v5"},
        {"short but complete-looking", shortLength.url("/bundles/game?versionId=v6"), "v6"},
    };
    for (auto &c : cases) {
        auto r = fetch(c.url, c.version);
        EXPECT_FALSE(r->succeeded()) << c.what;
        EXPECT_FALSE(r->error().empty()) << c.what;
        EXPECT_LT(r->progress(), 1.f) << c.what;
        EXPECT_FALSE(cache.isCached(c.url, "game", c.version)) << c.what;
        // A single folder here means that neither the failed version nor a temporary file was left
        // in the root.
        EXPECT_EQ(entries(), (std::vector<std::string>{goodFolder})) << c.what;
    }
    auto r404 = fetch(cdn.url("v4"), "v4");
    EXPECT_EQ(r404->webResult(), WebResult::ProtocolError);
    EXPECT_EQ(r404->responseCode(), 404);

    int before = cdn.requests;
    auto kept = cache.request(cdn.url("v1"), cdn.url("v1"), "game", "v1");
    ASSERT_TRUE(kept->succeeded()) << kept->error();
    EXPECT_EQ(versionText(kept), "one");
    EXPECT_EQ(cdn.requests, before);
}

TEST_F(CacheTest, AnUnreadableCachedCopyIsFetchedAgain) {
    Cdn cdn;
    cdn.versions["v1"] = bundleBytes(dir / "scratch.zip", "one");
    std::string folder = BundleCache::folderNameFor(cdn.url("v1"), "game", "v1");
    // Planted under the name the cache itself would use, so the lookup finds the file and must
    // reject its content before downloading.
    testsupport::writeFile(cache.root() / folder / BundleCache::kBundleFile, "damaged");
    auto r = fetch(cdn.url("v1"), "v1");
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(versionText(r), "one");
    EXPECT_EQ(cdn.requests, 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{folder}));
}

TEST_F(CacheTest, NamesOutsideTheCheckedSetAreRefusedBeforeAnyPathOrRequest) {
    Cdn cdn;
    // The cases cover path steps, separators, a leading dot, a space, a line break, empty text and
    // excess length. An equals sign stands before the version in a folder name, and a version that
    // contains one is refused.
    struct Case {
        std::string fileName, versionId;
    } cases[] = {{"../evil", "v1"},  {"a/b", "v1"},       {"", "v1"},           {".hidden", "v1"},
                 {"game", ""},       {"game", "v=1"},     {"game", "../../x"},  {"game", "v1/.."},
                 {"ga me", "v1"},    {"game\n", "v1"},    {std::string(97, 'a'), "v1"},
                 {"game", std::string(129, 'v')}, {"game", ".."}};
    for (auto &c : cases) {
        std::string error;
        EXPECT_EQ(BundleCache::folderNameFor("n", c.fileName, c.versionId, &error), "") << c.fileName << c.versionId;
        auto r = cache.request(cdn.url("v1"), "n", c.fileName, c.versionId);
        EXPECT_TRUE(r->isDone());
        EXPECT_FALSE(r->succeeded());
        EXPECT_NE(r->error().find("refused"), std::string::npos) << r->error();
    }
    // Gives a wrongly queued request the chance to go out before the count is read. The root is
    // still absent afterwards, so refusals create nothing on disk.
    engine.tick(0.02);
    EXPECT_EQ(cdn.requests, 0);
    EXPECT_FALSE(fs::exists(cache.root()));
    EXPECT_NE(BundleCache::folderNameFor("n", "game-2_b.x", "3HL4kq+tJl.c_p-X"), "");
}

TEST_F(CacheTest, ListsFoldersByAgeAndRemovesOnlyRealDirectChildren) {
    fs::create_directories(cache.root());
    auto now = fs::file_time_type::clock::now();
    const char *names[] = {"c.x=3", "a.x=1", "b.x=2"};
    for (int i = 0; i < 3; ++i) {
        fs::create_directories(cache.root() / names[i] / "sub");
        testsupport::writeFile(cache.root() / names[i] / "sub" / "f", "x");
        // Set after the children are made, as adding them changes the folder's own time. The ages
        // are 10, 9 and 8 hours, so c, a, b is oldest first and differs from name order.
        fs::last_write_time(cache.root() / names[i], now - std::chrono::hours(10 - i));
    }
    testsupport::writeFile(cache.root() / "plain-file", "x");
    testsupport::TempDir outside;
    testsupport::writeFile(outside / "keep.txt", "keep");
    fs::create_directory_symlink(outside.path(), cache.root() / "link");

    std::vector<std::string> listed;
    for (auto &f : cache.folders()) listed.push_back(f.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"c.x=3", "a.x=1", "b.x=2"}));

    // The path through bundle-cache leads to a real folder and is still refused, since it is not a
    // plain child name. The link and the plain file are direct children but not real folders.
    for (const char *bad : {"..", ".", "", "a.x=1/sub", "../bundle-cache/a.x=1", "link", "plain-file", "none"}) {
        std::string error;
        EXPECT_FALSE(cache.removeFolder(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(cache.root() / "a.x=1" / "sub" / "f"));
    EXPECT_TRUE(fs::exists(cache.root() / "link"));

    EXPECT_TRUE(cache.removeFolder("a.x=1"));
    EXPECT_FALSE(fs::exists(cache.root() / "a.x=1"));
    listed.clear();
    for (auto &f : cache.folders()) listed.push_back(f.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"c.x=3", "b.x=2"}));
}

TEST(BundleCacheStart, ClearsTemporaryFilesOfAnEarlierRunAndKeepsVersions) {
    testsupport::TempDir dir;
    fs::path root = dir / "bundle-cache";
    testsupport::writeFile(root / ".part-123-1", "half a download");
    fs::create_directories(root / ".stage-123-2");
    testsupport::writeFile(root / ".stage-123-2" / "bundle", "staged");
    testsupport::writeFile(root / "game.x=v1" / "bundle", "kept");
    // The leftovers must exist before the engine is built, as they stand for an earlier run. The
    // kept file is not a zip, yet its folder is listed, so listing does not depend on the content.
    Engine engine{{dir.str(), dir.str()}};
    auto &cache = engine.service<BundleCache>();
    EXPECT_FALSE(fs::exists(root / ".part-123-1"));
    EXPECT_FALSE(fs::exists(root / ".stage-123-2"));
    EXPECT_TRUE(fs::exists(root / "game.x=v1" / "bundle"));
    ASSERT_EQ(cache.folders().size(), 1u);
    EXPECT_EQ(cache.folders()[0].name, "game.x=v1");
}

namespace {

// Flips one byte inside the stored (uncompressed) padding entry: the zip's structure stays sound.
std::string flipInPadding(std::string bundle) {
    // A run of 1000 equal bytes is found only in the stored padding, and offset 500 is well inside
    // it. The changed byte no longer matches the entry's CRC-32.
    auto at = bundle.find(std::string(1000, '\x07'));
    if (at != std::string::npos) bundle[at + 500] = '\x08';
    return bundle;
}

} // namespace

TEST(BundleCacheCheck, EntryDataIsVerifiedBeforeStoringAndADamagedCachedCopyIsFetchedAgain) {
    testsupport::TempDir dir;
    Cdn cdn;
    std::string good = bundleBytes(dir / "scratch.zip", "one");
    cdn.versions["v1"] = good;
    cdn.versions["bad"] = flipInPadding(good);
    // flipInPadding returns its input unchanged when it finds no run, and this stops the test in
    // that case.
    ASSERT_NE(cdn.versions["bad"], good);
    std::string folder = BundleCache::folderNameFor(cdn.url("v1"), "game", "v1");
    // Takes the engine as a parameter because the test runs two in turn on one folder. A size of 0
    // means that no size is compared.
    auto fetch = [&](Engine &e, const std::string &version, std::uint64_t size = 0) {
        auto r = e.service<BundleCache>().request(cdn.url(version), cdn.url(version), "game", version, {}, size);
        EXPECT_TRUE(tickUntil(e, [&] { return r->isDone(); }, 20));
        return r;
    };
    {
        Engine engine{{dir.str(), dir.str()}};
        auto bad = fetch(engine, "bad");
        EXPECT_FALSE(bad->succeeded());
        EXPECT_NE(bad->error().find("damaged data"), std::string::npos) << bad->error();
        EXPECT_FALSE(engine.service<BundleCache>().isCached(cdn.url("bad"), "game", "bad"));
        // The manifest's size must match when it is given.
        EXPECT_FALSE(fetch(engine, "v1", good.size() + 1)->succeeded());
        EXPECT_FALSE(engine.service<BundleCache>().isCached(cdn.url("v1"), "game", "v1"));
        ASSERT_TRUE(fetch(engine, "v1", good.size())->succeeded());
    }
    // Damaged on disk after it was stored: the next run drops it and fetches it again.
    fs::path stored = dir / "bundle-cache" / folder / BundleCache::kBundleFile;
    // The first engine is gone by now, so the damage is met by one that did not store the file
    // itself.
    testsupport::writeFile(stored, flipInPadding(testsupport::readFile(stored)));
    int before = cdn.requests;
    {
        Engine engine{{dir.str(), dir.str()}};
        auto r = fetch(engine, "v1");
        ASSERT_TRUE(r->succeeded()) << r->error();
        EXPECT_FALSE(r->fromCache());
        EXPECT_EQ(cdn.requests, before + 1);
        EXPECT_EQ(testsupport::readFile(stored), good);
        EXPECT_TRUE(fetch(engine, "v1")->fromCache());
    }
}

TEST(BundleCacheCheck, ACacheRootThatLeavesTheDataFolderIsRefused) {
    testsupport::TempDir dir, outside;
    testsupport::writeFile(outside / ".part-1-1", "someone else's");
    testsupport::writeFile(outside / "game.x=v1" / "bundle", "someone else's");
    // The link is in place before the engine starts, so clearing temporary files would reach the
    // outside folder if it followed the link.
    fs::create_directory_symlink(outside.path(), dir / "bundle-cache");
    Cdn cdn;
    cdn.versions["v1"] = bundleBytes(dir / "scratch.zip", "one");
    Engine engine{{dir.str(), dir.str()}};
    auto &cache = engine.service<BundleCache>();
    EXPECT_TRUE(fs::exists(outside / ".part-1-1"));
    EXPECT_FALSE(cache.rootIsSafe());
    EXPECT_TRUE(cache.folders().empty());
    std::string error;
    EXPECT_FALSE(cache.removeFolder("game.x=v1", &error));
    EXPECT_NE(error.find("outside the data folder"), std::string::npos) << error;
    // The server does have this version, so the failure comes from the root and not from a 404.
    auto r = cache.request(cdn.url("v1"), cdn.url("v1"), "game", "v1");
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->succeeded());
    engine.tick(0.02);
    EXPECT_EQ(cdn.requests, 0);
    // Still just the two entries made above: nothing was added to or removed from the link's
    // target.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 2);
}

TEST(BundleCacheCheck, SlowAndEndlessDownloadsEnd) {
    // A server that sends a byte now and then, for as long as the client listens (bounded).
    RawServer drip([](int fd, const std::string &, RawServer &self) {
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        // At most 400 of the promised 100000 bytes are sent, so the download cannot complete.
        // stopping() lets the loop end early when the server shuts down.
        for (int i = 0; i < 400 && !self.stopping(); ++i) {
            RawServer::sendAll(fd, "x");
            self.idle(0.05);
        }
    });
    // Each case leaves one rule in charge. The first sets the low speed to 0, so the 1 s deadline
    // has to act. The second moves the deadline to 600 s, beyond the wait of 15, and asks for 1000
    // bytes per second, more than the whole drip holds.
    struct Case {
        const char *what;
        EngineLimits limits;
    } cases[] = {{"deadline", {.downloadSeconds = 1, .lowSpeedBytesPerSecond = 0}},
                 {"low speed", {.downloadSeconds = 600, .lowSpeedBytesPerSecond = 1000, .lowSpeedSeconds = 1}}};
    for (auto &c : cases) {
        testsupport::TempDir dir;
        Engine engine{{dir.str(), dir.str()}};
        engine.setLimits(c.limits);
        auto r = engine.service<BundleCache>().request(drip.url("/b"), "n", "game", "v1");
        ASSERT_TRUE(tickUntil(engine, [&] { return r->isDone(); }, 15)) << c.what;
        EXPECT_FALSE(r->succeeded()) << c.what;
        EXPECT_EQ(r->webResult(), WebResult::ConnectionError) << c.what;
        EXPECT_FALSE(engine.service<BundleCache>().isCached("n", "game", "v1"));
    }
}

TEST(BundleLimits, ABundleOrAClipLargerThanTheLimitsIsRefused) {
    testsupport::TempDir dir;
    EngineLimits limits;
    limits.bundleBytes = 500000;
    limits.clipBytes = 100000;
    Engine engine{{dir.str(), dir.str()}};
    // Set before any bundle is opened; openMemory gets no limits passed and works with those set
    // here.
    engine.setLimits(limits);
    std::string big = bundleBytes(dir / "big.zip", "one");   // 600 KB of padding
    std::string error;
    EXPECT_EQ(AssetBundle::openMemory(Bytes(big.begin(), big.end()), &error), nullptr);
    EXPECT_NE(error.find("500000 bytes allowed"), std::string::npos) << error;
    // Both files are below 100,000 bytes before decoding, at 40,044 and 60,044, so only the
    // decoded size puts b over the limit.
    Bytes small = ZipBuilder()
                      .add("index.json", R"({"assets":[{"type":"AudioClip","name":"a","file":"a.wav"},)"
                                         R"({"type":"AudioClip","name":"b","file":"b.wav"}]})")
                      .add("a.wav", testbundle::wav(20000))    // 80 KB decoded
                      .add("b.wav", testbundle::wav(30000))    // 120 KB decoded
                      .bytes(dir / "small.zip");
    auto bundle = AssetBundle::openMemory(small, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_NE(bundle->load<AudioClip>("a"), nullptr);
    // The oversized clip does not stop the bundle from opening; it is refused when it is loaded.
    EXPECT_EQ(bundle->load<AudioClip>("b", &error), nullptr);
    EXPECT_NE(error.find("100000 allowed for a clip"), std::string::npos) << error;
}
