/*
 * Turns a style and a string into a white texture: it opens a font with SDL_ttf, renders the text
 * once and keeps the result under a key made of both. A request passes from run to font to source,
 * which picks an asset or a file on disk; the metric calls take the same path but store no
 * texture. A font is closed when a new one needs its place, while runs pile up during a frame and
 * are dropped in endFrame. A Run pointer stays good until then, since unordered_map doesn't move
 * its elements when others are inserted.
 */
#include "engine/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/Resources.h"

#ifndef CASINO_DEFAULT_FONT_DIR
#define CASINO_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine::render {
namespace {
constexpr std::size_t kMaxOpenFonts = 48;
constexpr int kMaxPixelSize = 512;
// Longer texts are cut: no screen shows them, and a surface that wide fails anyway.
constexpr std::size_t kMaxRunBytes = 4096;

bool isDefaultName(const std::string &n) {
    return n.empty() || n == "Default" || n == "Arial" || n == "LegacyRuntime" || n == "DejaVuSans" ||
           n == "DejaVu Sans";
}

std::string defaultFile(bool bold, bool italic) {
    const char *dir = std::getenv("CASINO_FONT_DIR");
    std::string base = (dir && *dir ? dir : CASINO_DEFAULT_FONT_DIR);
    const char *face = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                       : bold         ? "DejaVuSans-Bold.ttf"
                       : italic       ? "DejaVuSans-Oblique.ttf"
                                      : "DejaVuSans.ttf";
    return base + "/" + face;
}

std::string_view cut(std::string_view text) {
    if (text.size() <= kMaxRunBytes) return text;
    // If a three-byte character fills bytes 4095 to 4097, text[4096] is a continuation byte, so n
    // steps back to 4095 and the whole character is left out.
    std::size_t n = kMaxRunBytes;
    // Not inside a UTF-8 sequence.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}
} // namespace

GlyphCache::GlyphCache(SDL_Renderer *renderer, std::size_t maxBytes, std::size_t maxRuns)
    : renderer_(renderer), maxBytes_(maxBytes), maxRuns_(maxRuns) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_) Log::error(std::string("renderer: no text: ") + TTF_GetError());
}

GlyphCache::~GlyphCache() {
    for (auto &[k, r] : runs_)
        if (r.run.texture) SDL_DestroyTexture(r.run.texture);
    // Fonts have to be closed while SDL_ttf is still up, so TTF_Quit comes last. It runs only
    // after a successful TTF_Init, because SDL_ttf counts the two against each other.
    for (auto &[k, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttf_) TTF_Quit();
}

// A named font is one asset for all its faces, with bold and italic left to SDL_ttf, while the
// default has a file for each face. The result points into a std::map, whose nodes stay put, and
// isn't null: a name that isn't found ends at the default entry.
const GlyphCache::Source *GlyphCache::source(const std::string &name, bool bold, bool italic) {
    if (!isDefaultName(name)) {
        std::string k = "font:" + name;
        if (auto it = sources_.find(k); it != sources_.end()) return &it->second;
        // A name not found is looked for again once another bundle is open.
        auto bundles = AssetBundle::loadedBundles();
        if (!missing_.count(name) || bundles.size() != bundlesSeen_) {
            bundlesSeen_ = bundles.size();
            std::shared_ptr<FontAsset> asset;
            if (Engine *e = Engine::current()) asset = e->service<Resources>().load<FontAsset>("Fonts/" + name);
            for (auto &b : bundles) {
                if (asset) break;
                if (b->contains(FontAsset::kAssetType, name)) asset = b->load<FontAsset>(name);
            }
            if (asset) {
                missing_.erase(name);
                Source s;
                s.asset = std::move(asset);
                s.synthetic = true;
                return &sources_.emplace(k, std::move(s)).first->second;
            }
            if (missing_.emplace(name, true).second)
                Log::warning("renderer: font '" + name + "' not found; its texts are drawn in DejaVu Sans");
        }
    }
    std::string k = std::string("default:") + (bold ? "b" : "") + (italic ? "i" : "");
    auto it = sources_.find(k);
    if (it == sources_.end()) {
        Source s;
        s.file = defaultFile(bold, italic);
        it = sources_.emplace(k, std::move(s)).first;
    }
    return &it->second;
}

TTF_Font *GlyphCache::font(const Style &style) {
    if (!ttf_) return nullptr;
    int px = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    const Source *src = source(style.font, style.bold, style.italic);
    // The key holds what makes one opened font differ from another. An asset Foo at 24 pixels in
    // bold without outline gives a:Foo|24|b|0. The default bold face leaves the flag field empty,
    // because its file is already bold. Sizes above 512 share one font.
    std::string k = (src->asset ? "a:" + style.font : "f:" + src->file) + "|" + std::to_string(px) + "|" +
                    (src->synthetic && style.bold ? "b" : "") + (src->synthetic && style.italic ? "i" : "") + "|" +
                    std::to_string(style.outline);
    if (auto it = fonts_.find(k); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    TTF_Font *f = nullptr;
    if (src->asset) {
        const auto &bytes = src->asset->bytes();
        // The stream reads the asset's bytes in place, without a copy. The 1 hands it to SDL_ttf,
        // which closes it with the font or when opening fails, so it isn't freed here.
        if (SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
            f = TTF_OpenFontRW(rw, 1, px);
    } else {
        f = TTF_OpenFont(src->file.c_str(), px);
    }
    // An asset that won't open is dropped and listed as missing, so later calls go to the default
    // until the name is searched for again. The recursion is one level deep, because "Default"
    // resolves to a file and can't enter this branch. src dangles after the erase and must not be
    // read.
    if (!f && src->asset) {
        Log::warning("renderer: font '" + style.font + "' does not load (" + TTF_GetError() +
                     "); its texts are drawn in DejaVu Sans");
        sources_.erase("font:" + style.font);
        missing_[style.font] = true;
        Style fallback = style;
        fallback.font = "Default";
        return font(fallback);
    }
    if (!f) {
        if (missing_.emplace(src->file, true).second)
            Log::error("renderer: the default font does not load: " + std::string(TTF_GetError()));
        return nullptr;
    }
    int flags = TTF_STYLE_NORMAL;
    if (src->synthetic && style.bold) flags |= TTF_STYLE_BOLD;
    if (src->synthetic && style.italic) flags |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, flags);
    if (style.outline > 0) TTF_SetFontOutline(f, std::min(style.outline, 64));
    // Eviction comes before the insertion, so the new font can't be its own victim and at most 48
    // stay open. Runs set in the closed font remain usable, as they are textures by then.
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto &a, auto &b) { return a.second.lastUsed < b.second.lastUsed; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[k] = {f, frame_};
    return f;
}

int GlyphCache::lineSkip(const Style &style) {
    TTF_Font *f = font(style);
    return f ? TTF_FontLineSkip(f) : 0;
}

int GlyphCache::ascent(const Style &style) {
    TTF_Font *f = font(style);
    return f ? TTF_FontAscent(f) : 0;
}

int GlyphCache::measure(const Style &style, std::string_view text) {
    TTF_Font *f = font(style);
    if (!f || text.empty()) return 0;
    // The copy supplies the terminator SDL_ttf needs, which a string_view doesn't promise. The cut
    // is the same as in run, so the width belongs to the text that is drawn.
    std::string s(cut(text));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string GlyphCache::key(const Style &style, std::string_view text) const {
    std::string k = style.font;
    k += '|';
    k += std::to_string(style.pixelSize);
    k += style.bold ? "b" : "";
    k += style.italic ? "i" : "";
    k += '|';
    k += std::to_string(style.outline);
    k += '|';
    // The text goes last, so a bar inside it can't be taken for a separator. "Hi" in bold Default
    // at 24 pixels gives Default|24b|0|Hi.
    k += text;
    return k;
}

const GlyphCache::Run *GlyphCache::run(const Style &style, std::string_view text) {
    text = cut(text);
    if (text.empty()) return nullptr;
    std::string k = key(style, text);
    if (auto it = runs_.find(k); it != runs_.end()) {
        // splice relinks the node without copying the key, and the iterator kept in the entry
        // stays valid.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.run.texture ? &it->second.run : nullptr;
    }
    // A text that can't be set is stored too, with a null texture, so it isn't tried again each
    // frame. It leaves by the same eviction as the others.
    CachedRun c;
    if (TTF_Font *f = font(style)) {
        std::string s(text);
        if (SDL_Surface *surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})) {
            c.run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            c.run.width = surface->w;
            c.run.height = surface->h;
            // Four bytes a pixel: a run of 200 by 24 counts as 19200.
            c.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
            SDL_FreeSurface(surface);
            if (c.run.texture) {
                SDL_SetTextureBlendMode(c.run.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(c.run.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // The key is copied into the list before the move below empties it. Each entry of runs_ has
    // one node in lru_, which endFrame relies on to find its victims.
    lru_.push_front(k);
    c.lru = lru_.begin();
    bytes_ += c.bytes;
    auto &stored = runs_.emplace(std::move(k), c).first->second;
    return stored.run.texture ? &stored.run : nullptr;
}

void GlyphCache::endFrame() {
    ++frame_;
    while (!lru_.empty() && (bytes_ > maxBytes_ || runs_.size() > maxRuns_)) {
        auto it = runs_.find(lru_.back());
        if (it != runs_.end()) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            bytes_ -= it->second.bytes;
            runs_.erase(it);
        }
        lru_.pop_back();
    }
}

} // namespace engine::render
