// The software renderer's frame cost on a busy screen, beside SDL's own cost of plain texture
// copies of the same count, and the glyph cache's size under changing counters.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// Shared by the scene and the SDL benchmark, so both draw the same number of sprites at the same
// size.
constexpr int kWidth = 1280, kHeight = 720, kSprites = 500, kTexts = 50, kSize = 64;

// Writes the pixels out as a PNG and reads them back, so the texture is built from encoded bytes
// as a real asset would be.
std::shared_ptr<Texture> texture(const fs::path &dir) {
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    for (int i = 0; i < kSize * kSize; ++i) {
        // Red wraps at 256, so pixel 37 gives 259 and stores 3; green rises by 4 a row and ends at
        // 252 in row 63.
        rgba[i * 4] = static_cast<std::uint8_t>(i * 7);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(i / kSize * 4);
        rgba[i * 4 + 2] = 200;
        rgba[i * 4 + 3] = 255;
    }
    fs::path file = dir / "bench-sprite.png";
    render::writePng(file.string(), rgba.data(), kSize, kSize, kSize * 4);
    std::ifstream in(file, std::ios::binary);
    return Texture::fromPng("bench", std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {}));
}

// A canvas with 500 images sharing one sprite and 50 texts, ready to render once the constructor
// returns. The text pointers are borrowed from the engine's objects, so they must not be used
// after it is reset.
struct Scene {
    fs::path dir = fs::temp_directory_path() / ("casino-bench-render-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Texture> tex;
    std::vector<ui::Text *> texts;
    Scene() {
        fs::create_directories(dir);
        engine = std::make_unique<Engine>(EngineConfig{dir.string(), dir.string()});
        Screen::setSize(kWidth, kHeight);
        tex = texture(dir);
        auto sprite = std::make_shared<Sprite>("bench", tex);
        GameObject *root = GameObject::create("Canvas");
        root->addComponent<ui::Canvas>();
        for (int i = 0; i < kSprites; ++i) {
            GameObject *go = GameObject::create("S" + std::to_string(i), root);
            go->transform().setSizeDelta({kSize, kSize});
            // The remainder picks a left edge from 0 to 1215, which keeps the sprite inside the
            // 1280 width; the rest turns that edge into an offset of the sprite's middle from the
            // screen's. Sprite 0 lands at x = 0 - 640 + 32 = -608 and y = -328.
            go->transform().setAnchoredPosition({float(i * 37 % (kWidth - kSize)) - kWidth / 2.f + kSize / 2.f,
                                                 float(i * 53 % (kHeight - kSize)) - kHeight / 2.f + kSize / 2.f});
            go->addComponent<ui::Image>()->sprite = sprite;
        }
        for (int i = 0; i < kTexts; ++i) {
            GameObject *go = GameObject::create("T" + std::to_string(i), root);
            go->transform().setSizeDelta({200, 30});
            // Five columns and ten rows, with i / 5 as whole division: text 7 is in column 2, row
            // 1, at x = 0, y = -240.
            go->transform().setAnchoredPosition({float(i % 5) * 240 - 480, float(i / 5) * 60 - 300});
            auto *t = go->addComponent<ui::Text>();
            t->fontSize = 20;
            t->text = "Balance " + std::to_string(1000 + i);
            texts.push_back(t);
        }
        // One tick before any rendering, so the new components have been through a frame.
        engine->tick(0.02);
    }
    ~Scene() {
        // The engine goes before the folder it was given. The error_code form of remove_all
        // reports failure without throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_RendererBusyFrame(benchmark::State &state) {
    Scene scene;
    std::vector<std::uint8_t> px(kWidth * kHeight * 4);
    auto &frame = scene.engine->service<render::SoftwareFrame>();
    // An untimed first frame, so work done once, such as filling the glyph cache, does not count.
    frame.render(px.data(), kWidth, kHeight, kWidth * 4);
    for (auto _ : state) frame.render(px.data(), kWidth, kHeight, kWidth * 4);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RendererBusyFrame)->Unit(benchmark::kMillisecond);

// SDL's own floor: clear, then the same number of plain copies of one texture, then read out.
void BM_SdlPlainCopies(benchmark::State &state) {
    // The software renderer draws straight into this surface, which is why the loop can copy the
    // frame from its pixels.
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer *r = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    for (int i = 0; i < kSize * kSize; ++i) {   // the same pixels as the scene's sprite
        rgba[i * 4] = static_cast<std::uint8_t>(i * 7);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(i / kSize * 4);
        rgba[i * 4 + 2] = 200;
        rgba[i * 4 + 3] = 255;
    }
    SDL_Texture *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    SDL_UpdateTexture(t, nullptr, rgba.data(), kSize * 4);
    // Blending is on although the pixels are opaque, so these are not simple overwrites.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<std::uint8_t> px(kWidth * kHeight * 4);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            // The same spread as the scene's sprites, but given as top left corners, so no shift
            // to the middle is needed.
            SDL_FRect dst{float(i * 37 % (kWidth - kSize)), float(i * 53 % (kHeight - kSize)), kSize, kSize};
            SDL_RenderCopyF(r, t, nullptr, &dst);
        }
        // SDL queues draw commands; without the flush the copy below could read a frame not yet
        // drawn.
        SDL_RenderFlush(r);
        std::memcpy(px.data(), surface->pixels, px.size());
        benchmark::DoNotOptimize(px.data());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The texture belongs to the renderer and the renderer draws on the surface, so they are
    // released in that order.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlPlainCopies)->Unit(benchmark::kMillisecond);

// Counters that change every frame: the run cache must stay bounded.
void BM_GlyphCacheUnderChangingCounters(benchmark::State &state) {
    Scene scene;
    std::vector<std::uint8_t> px(kWidth * kHeight * 4);
    auto &frame = scene.engine->service<render::SoftwareFrame>();
    long n = 0;
    for (auto _ : state) {
        for (int f = 0; f < 1000; ++f) {
            // n keeps rising across texts and frames, so no string repeats: 50 texts over 1,000
            // frames make 50,000 different runs, from 7919 to 395950000.
            for (auto *t : scene.texts) t->text = std::to_string(++n * 7919);
            frame.render(px.data(), kWidth, kHeight, kWidth * 4);
        }
    }
    // Read after the last frame, so it shows what the cache still holds once those strings have
    // passed through.
    state.counters["cacheMiB"] = double(frame.renderer()->glyphs().bytes()) / (1 << 20);
    state.counters["cachedRuns"] = double(frame.renderer()->glyphs().runCount());
}
// One iteration is already 1,000 frames, and fixing it keeps the number of strings, and so the
// cache figures, comparable between runs.
BENCHMARK(BM_GlyphCacheUnderChangingCounters)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
