/*
 * Draws the loaded scenes in memory and hands the pixels to a caller. A call to render checks its
 * arguments, has ensure build or reuse a surface with an SDL renderer and a Renderer on top,
 * draws, then copies the rows out. The snapshot method sends its own buffer down the same path
 * before writing the PNG.
 */
#include "engine/render/SoftwareFrame.h"

#include <SDL.h>

#include <cstring>

#include "engine/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace engine::render {

SoftwareFrame::SoftwareFrame() = default;

SoftwareFrame::~SoftwareFrame() {
    // Order matters: the Renderer's caches still hold textures that belong to sdl_, and sdl_ draws
    // into surface_, so each goes before what it depends on.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareFrame::ensure(int width, int height, std::string *error) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // Textures belong to their renderer: a new size starts over with both.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared so that a failed surface creation below leaves no dangling pointer for the test or a
    // later destroy.
    sdl_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!surface_ || !sdl_) {
        if (error) *error = std::string("renderer: ") + SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        // With no surface left, the next call can't take the early return and tries to build
        // everything again.
        surface_ = nullptr;
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    return true;
}

int SoftwareFrame::render(std::uint8_t *pixels, int width, int height, int stride, std::string *error) {
    if (!pixels) {
        if (error) *error = "no buffer";
        return 1;
    }
    if (width != Screen::width() || height != Screen::height()) {
        if (error)
            *error = "a buffer of " + std::to_string(width) + " x " + std::to_string(height) + " for a screen of " +
                     std::to_string(Screen::width()) + " x " + std::to_string(Screen::height());
        return 2;
    }
    // A wider stride is fine: 100 pixels need 400 bytes, and with a stride of 416 the last 16 of
    // each row stay untouched.
    if (stride < width * 4) {
        if (error) *error = "a row of " + std::to_string(stride) + " bytes holds fewer than " + std::to_string(width) + " pixels";
        return 3;
    }
    if (!ensure(width, height, error)) return 4;
    renderer_->drawFrame(width, height);
    SDL_LockSurface(surface_);
    const auto *src = static_cast<const std::uint8_t *>(surface_->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch),
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(surface_);
    return 0;
}

int SoftwareFrame::snapshot(const std::string &path, std::string *error) {
    int w = Screen::width(), h = Screen::height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Codes 1 to 4 pass through from render, so 5 always means that writing the PNG failed.
    if (int rc = render(pixels.data(), w, h, w * 4, error)) return rc;
    return writePng(path, pixels.data(), w, h, w * 4, error) ? 0 : 5;
}

} // namespace engine::render
