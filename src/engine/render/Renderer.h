#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Canvas;
class Image;
class LineRenderer;
class Text;
class TextMesh;
}
class ParticleSystem;
} // namespace engine

namespace engine::render {

class GlyphCache;
class TextureCache;

// Draws the loaded scenes through an SDL renderer the way the platform shows a UI: canvases by
// sorting order, then hierarchy order; within a canvas, parents under children; each graphic
// through its rect transform's full matrix, tinted by its colour and its canvas groups' alpha,
// clipped by the masks above it. World units of a screen-space canvas are screen pixels, y up.
class Renderer {
public:
    explicit Renderer(SDL_Renderer *renderer);   // not owned
    ~Renderer();
    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    // Clears to black and draws one frame onto an output of that many pixels.
    void drawFrame(int width, int height);

    TextureCache &textures() { return *textures_; }
    GlyphCache &glyphs() { return *glyphs_; }

private:
    struct Clip {
        bool on = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // screen pixels
    };
    struct Unit {
        GameObject *root;
        int order;
        std::size_t seq;
    };
    void collect(GameObject *go, bool underCanvas, std::vector<Unit> &units, std::vector<GameObject *> &world,
                 std::size_t &seq);
    void drawTree(GameObject *go, const GameObject *unitRoot, Clip clip);
    void drawWorldRenderers(GameObject *go, Clip clip);
    void drawImage(const ui::Image &image, Clip clip);
    void drawText(const ui::Text &text, Clip clip);
    void drawTextMesh(const ui::TextMesh &text, Clip clip);
    void drawLine(const ui::LineRenderer &line, Clip clip);
    void drawParticles(const ParticleSystem &ps, Clip clip);
    void applyClip(const Clip &clip);
    // Triangles in screen space; a null texture draws plain colour.
    void submit(SDL_Texture *texture, std::vector<SDL_Vertex> &vertices, const std::vector<int> &indices,
                const Clip &clip);
    bool copyQuads(SDL_Texture *texture, const std::vector<SDL_Vertex> &vertices, const std::vector<int> &indices);
    Vector2 toScreen(Vector3 world) const { return {world.x, float(height_) - world.y}; }

    SDL_Renderer *renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphCache> glyphs_;
    int width_ = 0, height_ = 0;
};

} // namespace engine::render
