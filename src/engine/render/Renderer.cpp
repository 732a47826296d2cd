/*
 * Draws one frame of the loaded scenes with SDL: collect sorts active objects into world graphics
 * and canvases, the world graphics are drawn first, then the tree of each canvas in sorting order.
 * Each graphic builds vertices in screen pixels and hands them to submit, which sets the clip and
 * picks plain copies or triangles. Clips go down the tree by value, so a mask reaches its
 * descendants but not its siblings. The frame size has to be stored before drawing starts, and the
 * caches are trimmed only after the flush.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Sprite.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace engine::render {
namespace {

// A tiled image that would need more quads than this is stretched over its rect instead.
constexpr int kMaxTiles = 4096;
constexpr float kEps = 1e-6f;

// The clamp comes before the conversion, so the result fits a byte: 0.5 gives 128, and 1.7 gives
// 255 instead of wrapping round.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color toSdl(Color c, float alpha) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)}; }

// Local geometry of one graphic: positions in its rect's space and texture coordinates.
struct Mesh {
    // pos and uv run in parallel, one entry a vertex; idx holds three indices into them for each
    // triangle.
    std::vector<Vector2> pos, uv;
    std::vector<int> idx;
    void add(Vector2 p, Vector2 t) {
        pos.push_back(p);
        uv.push_back(t);
    }
    // The index order b, b+1, b+2, b, b+2, b+3 is the pattern copyQuads looks for. With another
    // order the quads would still show, but through the slower triangle path.
    void quad(Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1) {
        int b = static_cast<int>(pos.size());
        add(p0, t0);
        add({p1.x, p0.y}, {t1.x, t0.y});
        add(p1, t1);
        add({p0.x, p1.y}, {t0.x, t1.y});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
};

// Maps a fraction of the sprite's rect (x from the left, y from the bottom) to texture coordinates.
struct SpriteMap {
    // The defaults map 0..1 onto the whole texture. They stay in force without a sprite or when
    // its texture size isn't known, which also avoids a division by zero.
    float x = 0, y = 0, w = 1, h = 1, tw = 1, th = 1;
    explicit SpriteMap(const Sprite *s) {
        if (!s) return;
        Vector2 ts = s->textureSize();
        if (ts.x <= 0 || ts.y <= 0) return;
        x = s->rect().x, y = s->rect().y, w = s->rect().width, h = s->rect().height, tw = ts.x, th = ts.y;
    }
    SpriteMap() = default;
    // Fractions count y from the bottom, texture rows from the top, hence 1 - f.y. For a rect at y
    // 32 with height 64 in a texture 256 high, the bottom edge maps to 96 / 256 = 0.375 and the
    // top edge to 0.125.
    Vector2 operator()(Vector2 f) const { return {(x + f.x * w) / tw, (y + (1 - f.y) * h) / th}; }
};

// Finds where a ray from c leaves the unit square: for each axis it moves along, it works out the
// distance to the wall ahead and keeps the smallest. From the centre at 0 degrees that is 0.5,
// giving (1, 0.5); at 45 degrees both walls are 0.707 away, giving the corner (1, 1). kEps keeps
// an almost parallel wall out of the division.
Vector2 rayToUnitBox(Vector2 c, float degrees) {
    float r = degrees * mathf::PI / 180.f;
    float dx = std::cos(r), dy = std::sin(r);
    float t = 1e9f;
    if (dx > kEps) t = std::min(t, (1 - c.x) / dx);
    if (dx < -kEps) t = std::min(t, -c.x / dx);
    if (dy > kEps) t = std::min(t, (1 - c.y) / dy);
    if (dy < -kEps) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

// The part of the unit square swept from `start` degrees through `sweep` degrees round c (which
// lies in the square or on its edge), as a fan from c.
std::vector<Vector2> radialFan(Vector2 c, float start, float sweep) {
    // The outline bends only at corners inside the sweep, so those are sorted by angular distance
    // and put between the two ray ends. From the centre, start 90 and sweep -180 give (1, 1) at
    // distance 45 and (1, 0) at 135, while the left corners at 225 and 315 drop out. The fan is
    // then centre, (0.5, 1), (1, 1), (1, 0), (0.5, 0): the right half.
    std::vector<std::pair<float, Vector2>> corners;
    float sign = sweep < 0 ? -1.f : 1.f, extent = std::fabs(sweep);
    for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        // A corner that coincides with c has no direction, and c already opens the fan.
        if ((k - c).magnitude() < 1e-5f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x) * 180.f / mathf::PI;
        // fmod keeps the sign of its argument, so negative distances are lifted into 0..360.
        // Multiplying by sign lets both directions use the same comparison.
        float d = std::fmod(sign * (a - start), 360.f);
        if (d < 0) d += 360.f;
        // The margins leave out corners lying on the start or end ray, which rayToUnitBox adds
        // itself.
        if (d > 1e-3f && d < extent - 1e-3f) corners.push_back({d, k});
    }
    std::sort(corners.begin(), corners.end(), [](auto &a, auto &b) { return a.first < b.first; });
    std::vector<Vector2> fan{c, rayToUnitBox(c, start)};
    for (auto &k : corners) fan.push_back(k.second);
    fan.push_back(rayToUnitBox(c, start + sweep));
    return fan;
}

// Centre, start angle and full sweep (clockwise negative) of a radial fill.
void radialSetup(ui::Image::FillMethod m, int origin, bool clockwise, Vector2 &c, float &start, float &full) {
    float cw = clockwise ? -1.f : 1.f;
    switch (m) {
    case ui::Image::FillMethod::Radial90: {
        // The mask keeps the index inside the four-entry tables for any int, negative ones
        // included.
        origin &= 3;
        static const Vector2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The start angles make the quarter turn stay inside the square. Origin 1 is the top left
        // corner: clockwise starts at 0, along the top edge, and ends at -90, down the left edge;
        // counterclockwise runs the same quarter backwards from -90.
        static const float cwStart[4] = {90, 0, -90, 180}, ccwStart[4] = {0, -90, 180, 90};
        c = centre[origin];
        start = clockwise ? cwStart[origin] : ccwStart[origin];
        full = 90 * cw;
        return;
    }
    case ui::Image::FillMethod::Radial180: {
        origin &= 3;
        static const Vector2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The centre is the middle of an edge and the half turn faces inwards. From the bottom
        // edge, clockwise runs from 180 through 90 to 0.
        static const float cwStart[4] = {180, 90, 0, -90}, ccwStart[4] = {0, -90, 180, 90};
        c = centre[origin];
        start = clockwise ? cwStart[origin] : ccwStart[origin];
        full = 180 * cw;
        return;
    }
    default: {
        origin &= 3;
        // The full circle starts at the bottom, right, top or left for origins 0 to 3.
        static const float starts[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f};
        start = starts[origin];
        full = 360 * cw;
        return;
    }
    }
}

// The result is an upright box around the four transformed corners, with y counted from the top of
// the screen. A mask turned on the screen therefore clips to its bounding box: a square of 100
// turned by 45 degrees gives a box about 141 wide.
Rect screenBounds(const Transform &t, Rect local, int height) {
    Affine m = t.localToWorld();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 p : {Vector2{local.x, local.y}, Vector2{local.xMax(), local.y}, Vector2{local.xMax(), local.yMax()},
                      Vector2{local.x, local.yMax()}}) {
        Vector3 w = m.apply({p.x, p.y, 0});
        float sx = w.x, sy = float(height) - w.y;
        x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A nested canvas without overrideSorting isn't a unit and is drawn within the tree above it.
// collect and drawTree have to share this test: if they disagreed, a canvas would be drawn twice
// or not at all.
bool isUnitCanvas(const GameObject *go) {
    auto *c = go->getComponent<ui::Canvas>();
    return c && c->enabled() && !c->isDestroying() &&
           (c->isRootCanvas() || c->overrideSorting);
}

} // namespace

Renderer::Renderer(SDL_Renderer *renderer)
    : renderer_(renderer), textures_(std::make_unique<TextureCache>(renderer)),
      glyphs_(std::make_unique<GlyphCache>(renderer)) {
    // This mode governs shapes drawn without a texture, such as lines and plain fills; without it
    // their alpha would be ignored. Textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

void Renderer::drawFrame(int width, int height) {
    width_ = width;
    height_ = height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    std::vector<Unit> units;
    std::vector<GameObject *> world;
    std::size_t seq = 0;
    if (Engine *e = Engine::current())
        for (Scene *s : e->loadedScenes())
            for (std::size_t i = 0; i < s->roots().size(); ++i) collect(s->roots()[i].get(), false, units, world, seq);
    for (GameObject *go : world) drawWorldRenderers(go, Clip{});
    // seq is the order in which collect met the canvases and settles ties. Canvases with sorting
    // orders 1, 0, 1 are drawn second, first, third.
    std::stable_sort(units.begin(), units.end(),
                     [](const Unit &a, const Unit &b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    for (const Unit &u : units) drawTree(u.root, u.root, Clip{});
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may queue draw calls, so they are sent off before the caches get to destroy textures
    // those calls use.
    SDL_RenderFlush(renderer_);
    glyphs_->endFrame();
    textures_->sweep();
}

// Walks depth first, numbering canvases parent before child. An inactive object ends its branch,
// so testing activeSelf at each level covers the ancestors too. World graphics below a canvas
// aren't listed, as drawTree draws them with that canvas.
void Renderer::collect(GameObject *go, bool underCanvas, std::vector<Unit> &units, std::vector<GameObject *> &world,
                       std::size_t &seq) {
    if (!go || !go->activeSelf() || go->isDestroying()) return;
    if (isUnitCanvas(go)) {
        units.push_back({go, go->getComponent<ui::Canvas>()->sortingOrder, seq++});
        underCanvas = true;
    } else if (auto *c = go->getComponent<ui::Canvas>(); c && !c->enabled()) {
        return;   // a switched-off canvas shows nothing under it
    }
    // An object is listed once even if it has several such components, because drawWorldRenderers
    // goes through them all.
    if (!underCanvas && (go->getComponent<ui::LineRenderer>() || go->getComponent<ParticleSystem>() ||
                         go->getComponent<ui::TextMesh>()))
        world.push_back(go);
    for (std::size_t i = 0; i < go->childCount(); ++i) collect(go->child(i), underCanvas, units, world, seq);
}

void Renderer::drawWorldRenderers(GameObject *go, Clip clip) {
    for (auto &c : go->components()) {
        if (!c->enabled() || c->isDestroying()) continue;
        if (auto *l = dynamic_cast<ui::LineRenderer *>(c.get())) drawLine(*l, clip);
        else if (auto *p = dynamic_cast<ParticleSystem *>(c.get())) drawParticles(*p, clip);
        else if (auto *t = dynamic_cast<ui::TextMesh *>(c.get())) drawTextMesh(*t, clip);
    }
}

// Draws an object before its children, so later siblings and deeper levels lie on top. The
// components of one object are drawn in the order they're stored.
void Renderer::drawTree(GameObject *go, const GameObject *unitRoot, Clip clip) {
    if (!go || !go->activeSelf() || go->isDestroying()) return;
    // The root of the unit is itself a unit canvas, so without this exception it would return here
    // and draw nothing.
    if (go != unitRoot) {
        if (isUnitCanvas(go)) return;   // drawn in its own sorting slot
        if (auto *c = go->getComponent<ui::Canvas>(); c && !c->enabled()) return;
    }
    // The object's own graphics use clip and its children use inner, so a mask doesn't cut the
    // graphic on its own object.
    Clip inner = clip;
    bool drawSelf = true;
    // Narrowing intersects with what is already in force: a mask from 50 to 150 inside one from 0
    // to 100 leaves 50 to 100. An object with both kinds of mask is narrowed twice.
    auto narrow = [&](Rect b) {
        Clip n{true, b.x, b.y, b.xMax(), b.yMax()};
        if (inner.on) {
            n.x0 = std::max(n.x0, inner.x0), n.y0 = std::max(n.y0, inner.y0);
            n.x1 = std::min(n.x1, inner.x1), n.y1 = std::min(n.y1, inner.y1);
        }
        inner = n;
    };
    if (auto *m = go->getComponent<ui::RectMask2D>(); m && m->enabled())
        narrow(screenBounds(go->transform(), m->clipRect(), height_));
    if (auto *m = go->getComponent<ui::Mask>(); m && m->enabled()) {
        narrow(screenBounds(go->transform(), go->transform().rect(), height_));
        // Hiding the mask's graphic skips the other graphics on this object too, but the children
        // are still drawn.
        drawSelf = m->showMaskGraphic;
    }
    if (drawSelf) {
        for (auto &c : go->components()) {
            if (!c->enabled() || c->isDestroying()) continue;
            Component *p = c.get();
            if (auto *img = dynamic_cast<ui::Image *>(p)) drawImage(*img, clip);
            else if (auto *txt = dynamic_cast<ui::Text *>(p)) drawText(*txt, clip);
            else if (auto *l = dynamic_cast<ui::LineRenderer *>(p)) drawLine(*l, clip);
            else if (auto *ps = dynamic_cast<ParticleSystem *>(p)) drawParticles(*ps, clip);
            else if (auto *tm = dynamic_cast<ui::TextMesh *>(p)) drawTextMesh(*tm, clip);
        }
    }
    // This comes after the object's own graphics, which the outer clip may still show.
    if (inner.on && (inner.x1 <= inner.x0 || inner.y1 <= inner.y0)) return;   // clipped away
    for (std::size_t i = 0; i < go->childCount(); ++i) drawTree(go->child(i), unitRoot, inner);
}

void Renderer::applyClip(const Clip &clip) {
    if (!clip.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r;
    // Rounding goes outwards, so pixels partly inside are kept: 10.4 to 20.2 becomes x 10 and
    // width 11. The limits keep a mask of enormous extent within what an int can hold.
    r.x = static_cast<int>(std::floor(std::max(clip.x0, -1e6f)));
    r.y = static_cast<int>(std::floor(std::max(clip.y0, -1e6f)));
    r.w = static_cast<int>(std::ceil(std::min(clip.x1, 1e6f))) - r.x;
    r.h = static_cast<int>(std::ceil(std::min(clip.y1, 1e6f))) - r.y;
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::submit(SDL_Texture *texture, std::vector<SDL_Vertex> &v, const std::vector<int> &idx, const Clip &clip) {
    if (v.empty() || idx.empty()) return;
    // Tested before applyClip, whose outward rounding would turn such a sliver into a whole row or
    // column of pixels.
    if (clip.on && (clip.x1 - clip.x0 < 0.5f || clip.y1 - clip.y0 < 0.5f)) return;
    // One bad vertex drops the whole batch, since NaN or huge coordinates can't be turned into
    // pixels sensibly.
    for (auto &x : v)
        if (!std::isfinite(x.position.x) || !std::isfinite(x.position.y) || std::fabs(x.position.x) > 1e6f ||
            std::fabs(x.position.y) > 1e6f)
            return;   // a degenerate transform: nothing sensible to draw
    applyClip(clip);
    if (copyQuads(texture, v, idx)) return;
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Quads that lie square to the screen go through plain (scaled) copies, which the software
// renderer does many times faster than triangles.
bool Renderer::copyQuads(SDL_Texture *texture, const std::vector<SDL_Vertex> &v, const std::vector<int> &idx) {
    // The first loop only checks and the second draws. A false return therefore means nothing has
    // been drawn yet, and submit can draw the whole batch as triangles; drawing while checking
    // could show some quads twice. Two quads have 8 vertices and 12 indices.
    if (v.size() % 4 != 0 || idx.size() != v.size() / 4 * 6) return false;
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    for (std::size_t q = 0; q < v.size() / 4; ++q) {
        const int b = static_cast<int>(q * 4);
        const int *k = &idx[q * 6];
        if (k[0] != b || k[1] != b + 1 || k[2] != b + 2 || k[3] != b || k[4] != b + 2 || k[5] != b + 3) return false;
        const SDL_Vertex *p = &v[q * 4];
        // The first edge must be level and the second upright, so a quad turned by 90 degrees goes
        // to the triangles as well.
        if (!near(p[0].position.y, p[1].position.y) || !near(p[1].position.x, p[2].position.x) ||
            !near(p[2].position.y, p[3].position.y) || !near(p[3].position.x, p[0].position.x))
            return false;
        if (!near(p[0].tex_coord.y, p[1].tex_coord.y) || !near(p[1].tex_coord.x, p[2].tex_coord.x))
            return false;
        // A copy takes a single colour, so a quad with a gradient needs triangles. Separate quads
        // may differ in colour.
        for (int i = 1; i < 4; ++i)
            if (std::memcmp(&p[i].color, &p[0].color, sizeof(SDL_Color)) != 0) return false;
    }
    int tw = 0, th = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    for (std::size_t q = 0; q < v.size() / 4; ++q) {
        const SDL_Vertex *p = &v[q * 4];
        float x0 = std::min(p[0].position.x, p[1].position.x), x1 = std::max(p[0].position.x, p[1].position.x);
        float y0 = std::min(p[0].position.y, p[3].position.y), y1 = std::max(p[0].position.y, p[3].position.y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        const SDL_Color c = p[0].color;
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            continue;
        }
        float u0 = std::min(p[0].tex_coord.x, p[1].tex_coord.x), u1 = std::max(p[0].tex_coord.x, p[1].tex_coord.x);
        float v0 = std::min(p[0].tex_coord.y, p[3].tex_coord.y), v1 = std::max(p[0].tex_coord.y, p[3].tex_coord.y);
        // Texture coordinates become whole pixels: 0.25 to 0.5 of a texture 256 wide gives x 64
        // and width 64. Both edges are rounded before subtracting, so neighbouring slices meet
        // without a gap. At least one pixel is taken, as a thin slice could round to nothing.
        SDL_Rect src{static_cast<int>(std::lround(u0 * float(tw))), static_cast<int>(std::lround(v0 * float(th))), 0, 0};
        src.w = std::max(1, static_cast<int>(std::lround(u1 * float(tw))) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1 * float(th))) - src.y);
        int flip = SDL_FLIP_NONE;
        // min and max above lose the direction, so it's recovered here: if position and texture
        // coordinate run opposite ways, the product is negative and the copy is mirrored.
        if ((p[1].position.x - p[0].position.x) * (p[1].tex_coord.x - p[0].tex_coord.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
        if ((p[3].position.y - p[0].position.y) * (p[3].tex_coord.y - p[0].tex_coord.y) < 0) flip |= SDL_FLIP_VERTICAL;
        // Both settings stay on the texture, which other graphics share, so they're set again for
        // each copy.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return true;
}

// Builds a mesh in the rect's local space according to the image type, then transforms and tints
// all its vertices at the end. Without a texture the same mesh is filled with plain colour.
void Renderer::drawImage(const ui::Image &image, Clip clip) {
    float alpha = image.visibleAlpha();
    if (alpha <= 0) return;
    const Transform &t = image.gameObject()->transform();
    Rect r = t.rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite *sprite = image.sprite.get();
    SDL_Texture *tex = nullptr;
    Color colour = image.color;
    if (sprite) {
        tex = textures_->get(sprite->texture());
        if (!tex) colour = Color{1, 0, 1, colour.a};   // shows where a texture failed
    }
    SpriteMap map = tex ? SpriteMap(sprite) : SpriteMap();
    Mesh mesh;
    // f0 and f1 are fractions of the sprite for the area's lower left and upper right corners; map
    // turns them into texture coordinates.
    auto place = [&](Rect area, Vector2 f0, Vector2 f1) {
        mesh.quad({area.x, area.y}, {area.xMax(), area.yMax()}, map(f0), map(f1));
    };

    // Simple and filled images may keep the sprite's aspect inside the rect.
    Rect area = r;
    if (sprite && image.preserveAspect && (image.type == ui::Image::Type::Simple || image.type == ui::Image::Type::Filled) &&
        sprite->size().x > 0 && sprite->size().y > 0) {
        float aspect = sprite->size().x / sprite->size().y;
        Vector2 pivot = t.pivot();
        // The side with room to spare shrinks, and the pivot decides where the spare room goes. A
        // square sprite in a rect of 200 by 100 gets width 100; a pivot of 0.5 moves it 50 to the
        // right, a pivot of 0 leaves it at the left edge.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            area.x += (r.width - w) * pivot.x;
            area.width = w;
        } else {
            float h = r.width / aspect;
            area.y += (r.height - h) * pivot.y;
            area.height = h;
        }
    }
    // Converts sprite pixels to rect units: at 100 pixels per unit they match, at 200 a border of
    // 20 pixels takes 10 units.
    float unitsPerPixel = sprite && sprite->pixelsPerUnit() > 0 ? 100.f / sprite->pixelsPerUnit() : 1.f;

    switch (image.type) {
    case ui::Image::Type::Sliced: {
        Sprite::Border b = sprite ? sprite->border() : Sprite::Border{};
        Vector2 ss = sprite ? sprite->size() : Vector2{};
        if (!sprite || b.empty() || ss.x <= 0 || ss.y <= 0) {
            place(r, {0, 0}, {1, 1});
            break;
        }
        float l = b.left * unitsPerPixel, rr = b.right * unitsPerPixel, bo = b.bottom * unitsPerPixel,
              to = b.top * unitsPerPixel;
        // Borders wider than the rect shrink in proportion instead of overlapping. Left 30 and
        // right 30 in a width of 40 become 20 each; the middle column is then empty and skipped
        // below.
        if (l + rr > r.width && l + rr > 0) {
            float k = r.width / (l + rr);
            l *= k, rr *= k;
        }
        if (bo + to > r.height && bo + to > 0) {
            float k = r.height / (bo + to);
            bo *= k, to *= k;
        }
        float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        float ys[4] = {r.y, r.y + bo, r.yMax() - to, r.yMax()};
        // The fractions come from the unscaled border, so a squeezed corner still shows all its
        // pixels. A border of 10 on a sprite 40 wide cuts at 0.25.
        float fx[4] = {0, b.left / ss.x, 1 - b.right / ss.x, 1};
        float fy[4] = {0, b.bottom / ss.y, 1 - b.top / ss.y, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (xs[i + 1] - xs[i] > kEps && ys[j + 1] - ys[j] > kEps)
                    place({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]});
        break;
    }
    case ui::Image::Type::Tiled: {
        Vector2 ss = sprite ? sprite->size() : Vector2{};
        float tw = ss.x * unitsPerPixel, th = ss.y * unitsPerPixel;
        // The tiles are counted before any is made. Tiles of 10 by 10 in a rect of 1000 by 1000
        // would be 10000, above the limit, so the sprite is stretched once.
        if (!sprite || tw <= kEps || th <= kEps ||
            std::ceil(r.width / tw) * std::ceil(r.height / th) > static_cast<float>(kMaxTiles)) {
            place(r, {0, 0}, {1, 1});
            break;
        }
        for (float y = r.y; y < r.yMax() - kEps; y += th)
            for (float x = r.x; x < r.xMax() - kEps; x += tw) {
                // Tiling starts at the lower left, and the last tile is cropped, not squeezed:
                // with width 250 and tiles of 100, the third is 50 wide and shows the left half of
                // the sprite.
                float w = std::min(tw, r.xMax() - x), h = std::min(th, r.yMax() - y);
                place({x, y, w, h}, {0, 0}, {w / tw, h / th});
            }
        break;
    }
    case ui::Image::Type::Filled: {
        float amount = mathf::clamp01(image.fillAmount);
        if (amount <= 0) return;
        using FM = ui::Image::FillMethod;
        // The rect and the sprite are cut by the same share, so the picture is uncovered without
        // being squeezed. An amount of 0.25 from the right on a width of 200 draws the last 50
        // units with sprite fractions 0.75 to 1.
        if (image.fillMethod == FM::Horizontal) {
            bool fromRight = (image.fillOrigin & 1) == 1;
            float w = area.width * amount;
            Rect part{fromRight ? area.xMax() - w : area.x, area.y, w, area.height};
            place(part, {fromRight ? 1 - amount : 0, 0}, {fromRight ? 1 : amount, 1});
        } else if (image.fillMethod == FM::Vertical) {
            bool fromTop = (image.fillOrigin & 1) == 1;
            float h = area.height * amount;
            Rect part{area.x, fromTop ? area.yMax() - h : area.y, area.width, h};
            place(part, {0, fromTop ? 1 - amount : 0}, {1, fromTop ? 1 : amount});
        } else {
            Vector2 c;
            float start = 0, full = 0;
            radialSetup(image.fillMethod, image.fillOrigin, image.fillClockwise, c, start, full);
            auto fan = radialFan(c, start, full * amount);
            int base = 0;
            for (Vector2 f : fan) mesh.add({area.x + f.x * area.width, area.y + f.y * area.height}, map(f));
            // Each triangle joins the centre to two neighbouring outline points: five points give
            // 0 1 2, 0 2 3 and 0 3 4.
            for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) mesh.idx.insert(mesh.idx.end(), {base, i, i + 1});
        }
        break;
    }
    case ui::Image::Type::Simple:
        place(area, {0, 0}, {1, 1});
        break;
    }

    Affine m = t.localToWorld();
    // The opacity comes from visibleAlpha alone; the colour goes in with alpha 1, so its own alpha
    // isn't applied here.
    SDL_Color col = toSdl(Color{colour.r, colour.g, colour.b, 1}, alpha);
    std::vector<SDL_Vertex> v(mesh.pos.size());
    for (std::size_t i = 0; i < mesh.pos.size(); ++i) {
        Vector2 s = toScreen(m.apply({mesh.pos[i].x, mesh.pos[i].y, 0}));
        v[i].position = {s.x, s.y};
        v[i].color = col;
        v[i].tex_coord = {mesh.uv[i].x, mesh.uv[i].y};
    }
    submit(tex, v, mesh.idx, clip);
}

namespace {
// A stretch of blanks, a stretch of other characters or a line break. style is an index into both
// the styles and the colours that drawText collects.
struct Token {
    std::string text;
    std::size_t style;
    bool space, newline;
};
struct Segment {
    std::string text;
    std::size_t style;
    int x, width;
};
// width is the sum of the segments' widths, skip the distance to the next line and ascent the
// highest among the segments, which sets the shared baseline.
struct Line {
    std::vector<Segment> segments;
    int width = 0, skip = 0, ascent = 0;
};
} // namespace

// Lays text out in screen pixels: it splits the runs into tokens, wraps them into lines, measures
// the lines, drops those that don't fit and draws the rest segment by segment. Font sizes already
// include the transform's scale, so glyphs are set at the size they appear and aren't blurred by
// enlarging.
void Renderer::drawText(const ui::Text &text, Clip clip) {
    const GameObject *go = text.gameObject();
    float group = text.crossFadeAlpha() * ui::CanvasGroup::alphaAt(go);
    if (group <= 0 || text.text.empty()) return;
    const Transform &t = go->transform();
    Affine m = t.localToWorld();
    // The determinant is the change in area, so its root is a mean scale: 2 by 2 gives 2, and so
    // does 4 by 1. The test below is written as a negation so that NaN fails it as well.
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (!(scale > kEps) || !std::isfinite(scale)) return;
    Rect r = t.rect();

    auto runs = text.runs();
    std::vector<GlyphCache::Style> styles;
    std::vector<Color> colours;
    std::vector<Token> tokens;
    for (auto &run : runs) {
        GlyphCache::Style st;
        st.font = text.font;
        // Size 14 at scale 1.5 asks for a font of 21 pixels. The cap comes before the rounding,
        // which keeps the value within an int.
        st.pixelSize = std::max(1, static_cast<int>(std::lround(std::min(run.size * scale, 4096.f))));
        st.bold = run.bold;
        st.italic = run.italic;
        styles.push_back(st);
        colours.push_back(run.color);
        std::size_t si = styles.size() - 1;
        std::string_view s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({"", si, false, true});
                ++i;
                continue;
            }
            bool space = s[i] == ' ' || s[i] == '\t';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ' || s[j] == '\t') == space) ++j;
            tokens.push_back({std::string(s.substr(i, j - i)), si, space, false});
            i = j;
        }
    }
    if (styles.empty()) return;

    const int boxWidth = static_cast<int>(std::floor(r.width * scale));
    std::vector<Line> lines(1);
    auto width = [&](const Token &k) { return glyphs_->measure(styles[k.style], k.text); };
    for (auto &k : tokens) {
        Line &line = lines.back();
        if (k.newline) {
            // A line break opens a new line even if the current one is empty, so two in a row
            // leave a blank line.
            lines.emplace_back();
            continue;
        }
        int w = width(k);
        if (k.space && line.segments.empty()) continue;   // no leading blanks after a wrap
        // In a box of 100, a word of 60, a blank of 5 and a word of 50 make 115, so the blank is
        // removed and the second word starts a new line. A word wider than the box gets a line to
        // itself and sticks out, because an empty line doesn't wrap.
        if (!k.space && !line.segments.empty() && line.width + w > boxWidth) {
            // Trailing blanks don't count against the line they end.
            while (!line.segments.empty() && line.segments.back().text.find_first_not_of(" \t") == std::string::npos) {
                line.width -= line.segments.back().width;
                line.segments.pop_back();
            }
            lines.emplace_back();
        }
        // lines may have moved to new storage when it grew, so the reference is taken afresh.
        Line &cur = lines.back();
        cur.segments.push_back({k.text, k.style, cur.width, w});
        cur.width += w;
    }
    // Neighbouring pieces of one style are set as one run.
    for (auto &line : lines) {
        std::vector<Segment> merged;
        for (auto &s : line.segments) {
            if (!merged.empty() && merged.back().style == s.style) {
                merged.back().text += s.text;
                // The width stays the sum of the measured pieces, the figure the wrapping was
                // based on.
                merged.back().width += s.width;
            } else {
                merged.push_back(s);
            }
        }
        line.segments = std::move(merged);
        line.skip = 0;
        line.ascent = 0;
        std::size_t base = line.segments.empty() ? 0 : line.segments.front().style;
        // A blank line has no segments to measure, so it takes its height from the first style.
        if (line.segments.empty()) {
            line.skip = glyphs_->lineSkip(styles[base]);
            line.ascent = glyphs_->ascent(styles[base]);
        }
        for (auto &s : line.segments) {
            line.skip = std::max(line.skip, glyphs_->lineSkip(styles[s.style]));
            line.ascent = std::max(line.ascent, glyphs_->ascent(styles[s.style]));
        }
        line.skip = static_cast<int>(std::lround(line.skip * text.lineSpacing));
    }
    // Lines that don't fit below the rect are cut, but the first always shows.
    const int boxHeight = static_cast<int>(std::floor(r.height * scale));
    int total = 0;
    std::size_t shown = 0;
    for (auto &line : lines) {
        if (shown > 0 && total + line.skip > boxHeight) break;
        total += line.skip;
        ++shown;
    }
    Vector2 anchor = ui::anchorFractions(text.alignment);
    // The room left over is shared out by the anchor. A box of 50 with lines of 20 shows two of
    // them and leaves 10, so 0.5 starts at 5. If a lone first line is taller than the box, the
    // value is negative and the line sticks out at the top too.
    float top = (static_cast<float>(boxHeight) - static_cast<float>(total)) * anchor.y;
    float outline = 0;
    Color outlineColour;
    if (auto *rich = dynamic_cast<const ui::RichText *>(&text); rich && rich->hasOutline()) {
        // Width 0.5 at 32 pixels gives 0.5 * 32 / 8 = 2 pixels. The first style's size decides for
        // the whole text, and the outline is at least one pixel.
        outline = std::max(1.f, std::round(std::min(rich->outlineWidth, 1.f) * static_cast<float>(styles[0].pixelSize) / 8.f));
        outlineColour = rich->outlineColor;
    }

    auto emit = [&](const GlyphCache::Run &run, float px, float py, Color c) {
        // Pixel box (from the rect's top-left, y down) to local, then to the screen.
        auto corner = [&](float x, float y) {
            // Dividing by scale undoes the factor that m applies again: at scale 2 a run of 80
            // pixels is 40 local units and covers 80 pixels on the screen. Passing through m also
            // makes the text follow the object's rotation.
            Vector3 w = m.apply({r.x + x / scale, r.yMax() - y / scale, 0});
            return toScreen(w);
        };
        Vector2 p[4] = {corner(px, py), corner(px + run.width, py), corner(px + run.width, py + run.height),
                        corner(px, py + run.height)};
        Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<SDL_Vertex> v(4);
        SDL_Color col = toSdl(c, group);
        for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, col, {uv[i].x, uv[i].y}};
        static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
        submit(run.texture, v, idx, clip);
    };
    float y = top;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line &line = lines[li];
        float x = (static_cast<float>(boxWidth) - static_cast<float>(line.width)) * anchor.x;
        for (auto &s : line.segments) {
            const auto &st = styles[s.style];
            // Sets mixed sizes on one baseline: where the line's ascent is 20 and this style's is
            // 14, the segment moves down by 6.
            float sy = y + static_cast<float>(line.ascent - glyphs_->ascent(st));
            if (outline > 0) {
                GlyphCache::Style os = st;
                os.outline = static_cast<int>(outline);
                // The outlined run goes first, so the fill covers its inside. Its texture is
                // larger by the outline on each side, so it's moved up and left by that much to
                // stay centred. Its alpha is multiplied by the text's, so both fade together.
                if (const auto *o = glyphs_->run(os, s.text))
                    emit(*o, x - outline, sy - outline, Color{outlineColour.r, outlineColour.g, outlineColour.b,
                                                             outlineColour.a * colours[s.style].a});
            }
            if (const auto *run = glyphs_->run(st, s.text)) emit(*run, x, sy, colours[s.style]);
            x += static_cast<float>(s.width);
        }
        y += static_cast<float>(line.skip);
    }
}

// Sets text around the object's origin, with no rect: lines end only at line breaks, and nothing
// is wrapped or dropped for lack of room.
void Renderer::drawTextMesh(const ui::TextMesh &tm, Clip clip) {
    const GameObject *go = tm.gameObject();
    float group = ui::CanvasGroup::alphaAt(go);
    if (group <= 0 || tm.color.a <= 0 || tm.text.empty()) return;
    Affine m = go->transform().localToWorld();
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (!(scale > kEps) || !std::isfinite(scale)) return;
    GlyphCache::Style st;
    st.font = tm.font;
    // A font size of 0 or less counts as 13, so with character size 1 and scale 2 the font has 26
    // pixels.
    float size = static_cast<float>(tm.fontSize > 0 ? tm.fontSize : 13) * tm.characterSize * scale;
    st.pixelSize = std::max(1, static_cast<int>(std::lround(std::clamp(size, 1.f, 4096.f))));
    std::vector<std::string> lines(1);
    for (char c : tm.text) {
        if (c == '\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    int skip = glyphs_->lineSkip(st);
    float total = static_cast<float>(skip) * static_cast<float>(lines.size());
    Vector2 anchor = ui::anchorFractions(tm.anchor);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto *run = glyphs_->run(st, lines[i]);
        // An empty line has no run, but its place is kept because py is worked out from the index.
        if (!run) continue;
        float px = -static_cast<float>(run->width) * anchor.x;
        float py = -total * anchor.y + static_cast<float>(skip) * static_cast<float>(i);
        // Pixel y runs down and local y runs up, hence the minus. The division by scale cancels
        // the scale in m, as in drawText.
        auto corner = [&](float x, float y) { return toScreen(m.apply({x / scale, -y / scale, 0})); };
        Vector2 p[4] = {corner(px, py), corner(px + run->width, py), corner(px + run->width, py + run->height),
                        corner(px, py + run->height)};
        Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<SDL_Vertex> v(4);
        SDL_Color col = toSdl(tm.color, group);
        for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{{p[k].x, p[k].y}, col, {uv[k].x, uv[k].y}};
        static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
        submit(run->texture, v, idx, clip);
    }
}

// Draws a strip of separate quads, one a segment, with width and colour interpolated by the
// distance covered along the line.
void Renderer::drawLine(const ui::LineRenderer &line, Clip clip) {
    const GameObject *go = line.gameObject();
    float group = ui::CanvasGroup::alphaAt(go);
    std::size_t n = line.positions.size();
    if (group <= 0 || n < 2 || n > 100000) return;
    Affine m = go->transform().localToWorld();
    std::vector<Vector2> pts;
    pts.reserve(n + 1);
    // Points are taken to the screen first, so lengths and normals below are in pixels and the
    // width isn't skewed by the transform.
    for (auto &p : line.positions) pts.push_back(toScreen(line.useWorldSpace ? p : m.apply(p)));
    if (line.loop) pts.push_back(pts.front());
    // The full length is needed before the first quad, since widths and colours depend on the
    // share of it. With points at 0, 30 and 100, the first segment covers 0 to 0.3 and the second
    // 0.3 to 1.
    float length = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) length += (pts[i] - pts[i - 1]).magnitude();
    // For world-space points the object's transform isn't applied, so its scale doesn't affect the
    // width either.
    float scale = line.useWorldSpace ? 1.f : std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    float at = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        Vector2 a = pts[i - 1], b = pts[i], d = b - a;
        float len = d.magnitude();
        // Repeated points have no direction, and dividing by their length would give NaN, for
        // which submit drops the whole line.
        if (len < kEps) continue;
        float t0 = length > 0 ? at / length : 0, t1 = length > 0 ? (at + len) / length : 1;
        at += len;
        // The unit normal, a quarter turn from the direction. Half the width goes to each side, so
        // the line stays centred on its points.
        Vector2 nrm{-d.y / len, d.x / len};
        float w0 = line.widthAt(t0) * scale / 2, w1 = line.widthAt(t1) * scale / 2;
        SDL_Color c0 = toSdl(mathf::lerp(line.startColor, line.endColor, t0), group);
        SDL_Color c1 = toSdl(mathf::lerp(line.startColor, line.endColor, t1), group);
        int base = static_cast<int>(v.size());
        Vector2 q[4] = {a + nrm * w0, a - nrm * w0, b - nrm * w1, b + nrm * w1};
        v.push_back({{q[0].x, q[0].y}, c0, {0, 0}});
        v.push_back({{q[1].x, q[1].y}, c0, {0, 0}});
        v.push_back({{q[2].x, q[2].y}, c1, {0, 0}});
        v.push_back({{q[3].x, q[3].y}, c1, {0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    submit(nullptr, v, idx, clip);
}

// Gathers all particles into one batch with a shared texture. The transform moves the centres and
// scales the size, but the squares stay upright when the object turns, which lets copyQuads take
// them.
void Renderer::drawParticles(const ParticleSystem &ps, Clip clip) {
    const GameObject *go = ps.gameObject();
    float group = ui::CanvasGroup::alphaAt(go);
    if (group <= 0 || ps.particleCount() == 0) return;
    Affine m = go->transform().localToWorld();
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    SDL_Texture *tex = ps.sprite ? textures_->get(ps.sprite->texture()) : nullptr;
    SpriteMap map = tex ? SpriteMap(ps.sprite.get()) : SpriteMap();
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    ps.forEachParticle([&](const ParticleSystem::Particle &p) {
        if (p.color.a <= 0) return;
        Vector2 c = toScreen(m.apply({p.position.x, p.position.y, 0}));
        float h = p.size * scale / 2;
        SDL_Color col = toSdl(p.color, group);
        int base = static_cast<int>(v.size());
        Vector2 t0 = map({0, 0}), t1 = map({1, 1});
        // Screen y grows downwards, so c.y + h is the lower edge and takes the bottom of the
        // sprite, t0. Swapping the two would turn the sprites upside down.
        v.push_back({{c.x - h, c.y + h}, col, {t0.x, t0.y}});
        v.push_back({{c.x + h, c.y + h}, col, {t1.x, t0.y}});
        v.push_back({{c.x + h, c.y - h}, col, {t1.x, t1.y}});
        v.push_back({{c.x - h, c.y - h}, col, {t0.x, t1.y}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
    submit(tex, v, idx, clip);
}

} // namespace engine::render
