#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

class Renderer;

// Headless drawing: SDL's software renderer onto a surface of the screen's size, copied out to a
// caller's buffer. No display is needed. One lives per engine, made on the first frame drawn.
class SoftwareFrame : public Service {
public:
    SoftwareFrame();
    ~SoftwareFrame() override;

    // Draws the current frame of the loaded scenes into pixels (RGBA, straight alpha, rows from
    // the top, stride bytes a row). Width and height must be the screen's. 0 on success.
    int render(std::uint8_t *pixels, int width, int height, int stride, std::string *error = nullptr);
    // The same into a PNG file.
    int snapshot(const std::string &path, std::string *error = nullptr);

    Renderer *renderer() { return renderer_.get(); }

private:
    bool ensure(int width, int height, std::string *error);
    SDL_Surface *surface_ = nullptr;
    SDL_Renderer *sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine::render
