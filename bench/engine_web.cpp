// Web and bundle figures:
// - a 64 MiB download from a loopback server through WebRequest (frames ticked back to back, and
//   paced at 60 frames a second) and through the curl command line in the same run, with the
//   ratio of their throughputs;
// - opening a bundle of 200 assets and loading all of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <httplib.h>
#include <png.h>
#include <zip.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/web/WebRequest.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// 67,108,864 bytes. The server's payload has this size and webDownload rejects a body of another
// length, so both must use this constant.
constexpr std::size_t kDownloadSize = 64u * 1024 * 1024;

// Some 130 MB of downloads and bundles.
scratch::Dir scratchDir("engine_web_bench");

// An HTTP server on its own thread that serves one fixed payload from memory, so no disk read on
// the server side enters the download times.
class Loopback {
public:
    Loopback() : payload_(kDownloadSize, '\0') {
        // Each byte is bits 13 to 20 of the index times the constant, so the payload is the same
        // in every run: it starts 0, 187, 119.
        for (std::size_t i = 0; i < payload_.size(); ++i) payload_[i] = char((i * 2654435761u) >> 13);
        server_.Get("/big.bin", [this](const httplib::Request &, httplib::Response &res) {
            // The library calls the provider again with a growing offset until the whole length is
            // sent. The lambda reads payload_ through this, so the object must stay in place while
            // the server runs.
            res.set_content_provider(payload_.size(), "application/octet-stream",
                                     [this](std::size_t off, std::size_t, httplib::DataSink &sink) {
                                         // Sends at most 1 MiB a call. The minimum keeps the last
                                         // piece inside the payload if the size stops being a
                                         // multiple of 1 MiB.
                                         std::size_t n = std::min<std::size_t>(1 << 20, payload_.size() - off);
                                         return sink.write(payload_.data() + off, n);
                                     });
        });
        // Binding happens before the thread starts, so port_ is set without a race and url() is
        // valid once the constructor returns. The wait below then holds callers back until the
        // server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return, which lets join() finish. Without the join,
    // destroying a running std::thread would end the process.
    ~Loopback() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.bin"; }

private:
    // Declared before server_, so it is destroyed after the server whose handler reads it.
    std::string payload_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Built on the first call and shared by all later runs. BM_Download64MiB calls it before its loop,
// so filling the payload and starting the server are not timed.
Loopback &loopback() {
    static Loopback server;
    return server;
}

// Returns the seconds from creating the request to the frame that sees it done, or -1 on failure.
// An empty file name leaves the body in memory; a frameSeconds of 0 ticks without pause.
double webDownload(engine::Engine &e, const std::string &url, double frameSeconds, const std::string &file) {
    auto start = Clock::now();
    auto r = engine::WebRequest::get(url);
    if (!file.empty()) r->setDownloadFile(file);
    r->send();
    auto nextFrame = start;
    // Done when a frame sees it, as a game's routine would; not a frame's pause later.
    for (;;) {
        // The engine is told 1/60 s passed in both modes; only the real time between ticks
        // differs.
        e.tick(1.0 / 60);
        if (r->isDone()) break;
        if (frameSeconds > 0) {
            // Deadlines count from the start, not from the end of the last tick, so lateness does
            // not add up. A tick that starts at 16.7 ms and takes 20 ms ends past the 33.3 ms
            // deadline, so the next one begins at once.
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    // The length is checked as well as the status, so a short body can't pass as a fast download.
    if (!r->succeeded() || r->downloadedBytes() != kDownloadSize) return -1;
    return s;
}

// Returns seconds or -1. The time includes starting the shell and the curl process. With -f an
// HTTP error gives a non-zero exit code, so an error page does not count as a download.
double curlDownload(const std::string &url, const std::string &file) {
    std::string cmd = "curl -s -f -o '" + (file.empty() ? std::string("/dev/null") : file) + "' '" + url + "'";
    auto start = Clock::now();
    int rc = std::system(cmd.c_str());
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    return rc == 0 ? s : -1;
}

// First arg: 0 frames back to back, 1 frames paced at 60 a second. Second arg: 0 the body kept
// in memory (curl writes to /dev/null), 1 the body written to a file by both (as bundles are).
void BM_Download64MiB(benchmark::State &state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    fs::path dir = scratchDir / "download";
    fs::create_directories(dir);
    engine::Engine e({dir.string(), dir.string()});
    const std::string url = loopback().url();
    // Zero turns off the sleep in webDownload.
    double frame = state.range(0) ? 1.0 / 60 : 0.0;
    std::string webFile = state.range(1) ? (dir / "web.bin").string() : "";
    std::string curlFile = state.range(1) ? (dir / "curl.bin").string() : "";
    double webTotal = 0, curlTotal = 0;
    for (auto _ : state) {
        // The two downloads alternate within an iteration, so a slow spell on the machine tends to
        // touch both sides of the ratio.
        double web = webDownload(e, url, frame, webFile);
        double curl = curlDownload(url, curlFile);
        if (web < 0 || curl < 0) {
            state.SkipWithError("download failed");
            return;
        }
        // With manual timing only the WebRequest seconds count as the benchmark's time; curl's go
        // into the counters alone.
        state.SetIterationTime(web);
        webTotal += web;
        curlTotal += curl;
    }
    // MiB moved by each side over all iterations: 64 * 5 = 320.
    double mib = double(kDownloadSize) / (1024 * 1024) * double(state.iterations());
    state.SetBytesProcessed(std::int64_t(kDownloadSize) * state.iterations());
    state.counters["WebRequest_MiBps"] = mib / webTotal;
    state.counters["curl_MiBps"] = mib / curlTotal;
    // Both sides move the same bytes, so the throughput ratio is the inverse ratio of times: 0.2 s
    // for WebRequest and 0.1 s for curl give 0.5.
    state.counters["ratio"] = curlTotal / webTotal;   // WebRequest throughput / curl throughput
}
// The product gives four runs, each with five iterations.
BENCHMARK(BM_Download64MiB)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"paced", "toFile"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Encodes a w by h RGBA image whose bytes step by 7 and wrap at 256. The seed shifts the pattern
// so that images differ.
std::vector<std::uint8_t> pngBytes(int w, int h, int seed) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 7 + seed);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = std::uint32_t(w);
    image.height = std::uint32_t(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed. The second call writes the data and
    // sets size to the bytes used, to which the vector is then trimmed.
    png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// Builds a mono 16-bit PCM file in memory: a 44-byte header, then two bytes a frame.
std::vector<std::uint8_t> wavBytes(int frames) {
    std::vector<std::uint8_t> b;
    // Appends the low n bytes of v, lowest first, as WAV requires on any host: le(22050, 4) gives
    // 34, 86, 0, 0.
    auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    std::uint32_t data = std::uint32_t(frames) * 2;
    for (char c : std::string("RIFF")) b.push_back(std::uint8_t(c));
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the samples.
    le(36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(std::uint8_t(c));
    // In order: chunk length, PCM, one channel, sample rate, bytes a second (22050 * 2), bytes a
    // frame and bits a sample. These must change together.
    le(16, 4); le(1, 2); le(1, 2); le(22050, 4); le(44100, 4); le(2, 2); le(16, 2);
    for (char c : std::string("data")) b.push_back(std::uint8_t(c));
    le(data, 4);
    // A ramp from -15000 to 14700 that repeats every 100 frames.
    for (int i = 0; i < frames; ++i) le(std::uint32_t(std::int16_t((i % 100) * 300 - 15000)) & 0xffff, 2);
    return b;
}

// 200 assets: 50 templates, 50 sprites, 2 sheets of 25 sprites, 25 clips, 25 texts (~3 MiB).
fs::path bundleOf200() {
    // The static runs the lambda once; later calls return the same path without rebuilding the
    // archive.
    static fs::path path = [] {
        fs::path p = scratchDir / "b200.bundle";
        // libzip does not copy these buffers and reads them in zip_close, so they must live until
        // then. When the outer vector grows it moves the inner ones, which leaves their heap data,
        // and the pointers given to libzip, in place.
        std::vector<std::vector<std::uint8_t>> keep;
        nlohmann::json assets = nlohmann::json::array();
        int err = 0;
        zip_t *z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        auto add = [&](const std::string &name, std::vector<std::uint8_t> bytes) {
            keep.push_back(std::move(bytes));
            // The pointer is taken after the move into keep; the final 0 leaves ownership of the
            // data with keep.
            zip_file_add(z, name.c_str(), zip_source_buffer(z, keep.back().data(), keep.back().size(), 0), 0);
        };
        auto text = [](const std::string &s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
        for (int i = 0; i < 50; ++i) {
            std::string n = std::string("T").append(std::to_string(i));
            std::string tree = std::string(R"({"name":")").append(n).append(R"(","children":[)");
            // A comma goes before every child but the first, which keeps the JSON valid.
            for (int k = 0; k < 20; ++k) tree.append(k ? "," : "").append(R"({"name":"c)").append(std::to_string(k)).append(R"("})");
            tree += "]}";
            add(std::string("templates/").append(n).append(".json"), text(tree));
            assets.push_back({{"type", "Template"}, {"name", n}, {"file", std::string("templates/").append(n).append(".json")}});
        }
        for (int i = 0; i < 50; ++i) {
            std::string n = std::string("s").append(std::to_string(i));
            add(std::string("sprites/").append(n).append(".png"), pngBytes(64, 64, i));
            assets.push_back({{"type", "Sprite"}, {"name", n}, {"file", std::string("sprites/").append(n).append(".png")}});
        }
        for (int sheet = 0; sheet < 2; ++sheet) {
            std::string n = std::string("sheet").append(std::to_string(sheet));
            add(std::string("sprites/").append(n).append(".png"), pngBytes(320, 320, sheet));
            nlohmann::json sprites = nlohmann::json::array();
            // The 25 rects fill the 320 by 320 image as a 5 by 5 grid of 64-pixel cells: k = 7
            // gives x = 128, y = 64.
            for (int k = 0; k < 25; ++k)
                sprites.push_back({{"name", n + "_" + std::to_string(k)}, {"rect", {(k % 5) * 64, (k / 5) * 64, 64, 64}}});
            assets.push_back({{"type", "SpriteSheet"}, {"name", n}, {"file", std::string("sprites/").append(n).append(".png")}, {"sprites", sprites}});
        }
        for (int i = 0; i < 25; ++i) {
            std::string n = std::string("clip").append(std::to_string(i));
            // 22050 / 4 is 5512 frames, about a quarter of a second, so each file is 11,068 bytes.
            add(std::string("audio/").append(n).append(".wav"), wavBytes(22050 / 4));
            assets.push_back({{"type", "AudioClip"}, {"name", n}, {"file", std::string("audio/").append(n).append(".wav")}});
        }
        for (int i = 0; i < 25; ++i) {
            std::string n = std::string("text").append(std::to_string(i));
            add(std::string("text/").append(n).append(".txt"), text(std::string(4000, char('a' + i % 26))));
            assets.push_back({{"type", "TextAsset"}, {"name", n}, {"file", std::string("text/").append(n).append(".txt")}});
        }
        nlohmann::json index = {{"format", 1}, {"name", "b200"}, {"assets", assets}};
        // Added last because the loops above fill the asset list as they add the files.
        add("index.json", text(index.dump()));
        // The archive is written here, so this must come before keep goes out of scope.
        zip_close(z);
        return p;
    }();
    return path;
}

// arg 1: decode every sprite's pixels too.
void BM_OpenBundleAndLoadAll200(benchmark::State &state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    // Fetched before the loop, so building the archive is never timed.
    fs::path path = bundleOf200();
    fs::path dir = scratchDir / "load";
    fs::create_directories(dir);
    engine::Engine e({dir.string(), dir.string()});
    std::size_t loaded = 0;
    for (auto _ : state) {
        // Opening, loading and unloading are all timed, and each iteration opens the bundle
        // afresh.
        auto b = engine::AssetBundle::openFile(path.string());
        if (!b) {
            state.SkipWithError("bundle did not open");
            return;
        }
        auto templates = b->loadAll<engine::Prefab>();
        auto sprites = b->loadAll<engine::Sprite>();
        auto clips = b->loadAll<engine::AudioClip>();
        auto texts = b->loadAll<engine::TextAsset>();
        if (state.range(0))
            for (auto &s : sprites) benchmark::DoNotOptimize(s->pixels());
        loaded = templates.size() + sprites.size() + clips.size() + texts.size();
        b->unload();
    }
    // The count from the last iteration, to check that the load covered what was packed.
    state.counters["assets"] = double(loaded);
}
BENCHMARK(BM_OpenBundleAndLoadAll200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
