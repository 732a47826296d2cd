/*
 * Tests fill a Cdn with manifest and bundle bytes, and its handlers serve them while logging each
 * request. CdnRoad plays the host: it sends JSON messages that carry the server's base URL to the
 * module, then ticks frames until the module answers. The manifest should be set before
 * sendDetails, because that message starts the fetch. Server and engine advance independently, so
 * the waiting helpers mix ticks with real sleeps.
 */
#pragma once
// A loopback CDN and a module driven through the C API with the CDN fixture content.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "support/ModuleHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/web/TestServer.h"

namespace cdntest {

// A whole JSON object, since sendDetails pastes it in unquoted as the value of
// trackingInformation. Both values are repeated as literals in expectNoTrackingValuesLogged;
// change them together, or the log check looks for text that is no longer sent.
inline const char *kTracking = R"({"x-track-id":"secret-track-7","x-session":"secret-session-9"})";
inline const std::string kAvailableFalse =
    R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","status":false}})";
inline const std::string kAvailableTrue = R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","status":true}})";
inline const std::string kDownloaded = R"({"type":"PlexaGameBundleDownloaded","args":{"gameName":"zudyakrage"}})";
inline const std::string kAskForGame =
    R"({"type":"requestForGameAvailability","args":{"gameName":"","status":true}})";

inline std::string fixture(const std::string &rel) { return std::string(CASINO_FIXTURES) + "/cdn/" + rel; }

// The fixture folder bundles/yak, packed by the bundle packer.
inline std::string packFixtureBundle() {
    namespace fs = std::filesystem;
    fs::path packer = fs::path(CASINO_BINARY_DIR) / "apps" / "bundle-packer" / "bundle-packer";
    // The process id keeps test processes that run side by side from overwriting each other's
    // bundle.
    fs::path out = fs::temp_directory_path() / ("casino-cdn-pack-" + std::to_string(::getpid()) + ".bundle");
    // Single quotes keep a path with spaces one argument. Only standard output is dropped, so
    // error output from the packer still shows.
    std::string cmd = "'" + packer.string() + "' '" + fixture("bundles/yak") + "' '" + out.string() + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
        ADD_FAILURE() << "the bundle packer failed: " << cmd;
        return {};
    }
    std::ifstream in(out, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(out);
    return bytes;
}

// The CDN: a manifest and one bundle file, each with a way to fail.
struct Cdn {
    // DropHalfway promises the full length and then breaks off, so the transfer itself fails.
    // Truncated sends half the bytes as a complete response with a matching length, so only a
    // check of size or content can tell.
    enum class Bundle { Ok, NotFound, ServerError, DropHalfway, Truncated };
    struct Seen {
        std::string path;
        std::map<std::string, std::string> headers;
    };

    std::mutex mutex;
    std::vector<Seen> seen;
    int manifestStatus = 200;
    std::string manifest;
    std::string bundle;
    Bundle mode = Bundle::Ok;
    int chunks = 8;   // the bundle body goes out in this many pieces, 40 ms apart
    // Last, so that it stops, with its handlers, before what they touch goes.
    testweb::HttpServer http;

    Cdn() {
        http.server().Get("/cdn/manifest.json", [this](const httplib::Request &req, httplib::Response &res) {
            // note locks the same mutex, which isn't recursive, so it has to run before the lock
            // below.
            note(req);
            std::lock_guard lock(mutex);
            res.status = manifestStatus;
            res.set_content(manifest, "application/json");
        });
        http.server().Get("/cdn/bundles/yak.bundle", [this](const httplib::Request &req, httplib::Response &res) {
            note(req);
            std::lock_guard lock(mutex);
            if (mode == Bundle::NotFound) res.status = 404;
            if (mode == Bundle::ServerError) res.status = 500;
            if (mode == Bundle::NotFound || mode == Bundle::ServerError) return res.set_content("no", "text/plain");
            if (mode == Bundle::Truncated)
                return res.set_content(bundle.substr(0, bundle.size() / 2), "application/zip");
            // The provider runs after this handler has returned and released the lock, so it works
            // on copies and never touches the Cdn's fields.
            auto body = bundle;
            bool drop = mode == Bundle::DropHalfway;
            // Adding one makes the piece at least one byte and keeps the count within chunks: 1000
            // bytes in 8 chunks gives 126, so seven pieces of 126 and a last one of 118. chunks
            // must not be zero.
            std::size_t piece = body.size() / chunks + 1;
            res.set_content_provider(body.size(), "application/zip",
                                     [body, drop, piece](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                                         // With 1000 bytes the offsets run 0, 126, 252, 378, 504;
                                         // 504 is the first at or past 500, so 504 bytes go out
                                         // before false ends the transfer.
                                         if (drop && offset >= body.size() / 2) return false;
                                         std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                         std::size_t n = std::min(piece, body.size() - offset);
                                         sink.write(body.data() + offset, n);
                                         return true;
                                     });
        });
    }
    void note(const httplib::Request &req) {
        Seen s{req.path, {}};
        // A header sent twice keeps its last value here, and lookups are case-sensitive, unlike in
        // httplib's own map.
        for (auto &[k, v] : req.headers) s.headers[k] = v;
        std::lock_guard lock(mutex);
        seen.push_back(std::move(s));
    }
    std::vector<Seen> requests(const std::string &path) {
        std::lock_guard lock(mutex);
        std::vector<Seen> out;
        for (auto &s : seen)
            if (s.path == path) out.push_back(s);
        return out;
    }
    std::string base() const { return http.url("/cdn"); }
    // fileSize is taken from bundle as it is now, so set bundle first. The other values go in
    // unchecked, which lets tests build entries the module must refuse.
    std::string manifestWith(const std::string &fileName, const std::string &filePath, const std::string &version) {
        OrderedJson entry{{"fileName", fileName}, {"filePath", filePath},
                          {"fileSize", std::to_string(bundle.size())}, {"versionId", version}};
        return OrderedJson{{"KTZA/Yak", entry}}.dump();
    }
};

class CdnRoad : public ::testing::Test {
protected:
    explicit CdnRoad(const std::string &content = fixture("content")) : h(content) {}
    void SetUp() override {
        ASSERT_NE(h.module, nullptr);
        h.tick();
        ASSERT_EQ(h.take(), std::vector<std::string>{R"({"type":"initialised"})"});
    }

    // Runs frames, with real pauses for the server, until a text of that type went out.
    bool runUntilSent(const std::string &type, double seconds = 15) {
        // The limit is real time, while each pass moves the engine 0.02 s and sleeps 2 ms. Retry
        // pauses of 7 engine seconds thus take 350 frames, or about 0.7 s of sleeping. Texts stay
        // in h.out for the caller, and one left from an earlier step also matches, so take()
        // before waiting again.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            h.tick(0.02);
            for (auto &t : h.out)
                if (t.find("\"type\":\"" + type + "\"") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void runFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.tick(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void sendDetails() {
        h.send(R"({"type":"cloudFrontDetails","args":{"cloudFrontJsonUrl":")" + cdn.base() +
               R"(","cloudFrontJsonFileName":"manifest.json","cloudFrontJsonVersionId":"m1","trackingInformation":)" +
               kTracking + "}}");
    }
    void sendAvailable() {
        h.send(R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","cloudFrontBaseUrl":")" + cdn.base() +
               R"(","brandID":"KTZA"}})");
    }
    void sendLoad() { h.send(R"({"type":"loadGame","args":{"gameName":"zudyakrage","brandID":"KTZA"}})"); }
    bool loggedPart(const std::string &part) const {
        for (auto &l : h.logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Tracking header values never reach the log.
    void expectNoTrackingValuesLogged() const {
        for (auto &line : h.logs) {
            EXPECT_EQ(line.find("secret-track-7"), std::string::npos) << line;
            EXPECT_EQ(line.find("secret-session-9"), std::string::npos) << line;
        }
    }
    std::filesystem::path cacheRoot() const {
        return std::filesystem::path(engine::Engine::get().dataDir()) / "bundle-cache";
    }
    // Everything below the cache folder.
    std::vector<std::string> cacheEntries() const {
        std::vector<std::string> names;
        // With the error code a missing cache folder gives an empty list instead of an exception.
        // Sorting follows because directory order is unspecified.
        std::error_code ec;
        for (auto &e : std::filesystem::recursive_directory_iterator(cacheRoot(), ec))
            names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed in reverse order, so the server stops before the module goes.
    ModuleHarness h;
    Cdn cdn;
};

} // namespace cdntest
