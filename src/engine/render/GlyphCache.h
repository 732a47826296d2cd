#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class FontAsset;
}

namespace engine::render {

// Fonts by name and the texts set in them. A run of text is set once (white, tinted when drawn)
// and kept while it is drawn; the least recently drawn go first once the cache is over its bounds.
class GlyphCache {
public:
    struct Style {
        std::string font;   // a name texts give; "Default" and unknown names take DejaVu Sans
        int pixelSize = 14;
        bool bold = false;
        bool italic = false;
        int outline = 0;    // pixels around each glyph
    };
    struct Run {
        SDL_Texture *texture = nullptr;
        int width = 0, height = 0;
    };

    explicit GlyphCache(SDL_Renderer *renderer, std::size_t maxBytes = 16u << 20, std::size_t maxRuns = 2048);
    ~GlyphCache();
    GlyphCache(const GlyphCache &) = delete;
    GlyphCache &operator=(const GlyphCache &) = delete;

    // Line metrics in pixels; 0 when no font loads at all.
    int lineSkip(const Style &style);
    int ascent(const Style &style);
    int measure(const Style &style, std::string_view text);
    // Null for empty text or when it can't be set.
    const Run *run(const Style &style, std::string_view text);
    // Called once a frame: evicts down to the bounds.
    void endFrame();

    std::size_t bytes() const { return bytes_; }
    std::size_t runCount() const { return runs_.size(); }
    std::size_t fontCount() const { return fonts_.size(); }

private:
    struct Source {
        std::shared_ptr<FontAsset> asset;   // keeps the bytes alive for the open fonts
        std::string file;                   // or a file of the system's fonts
        bool synthetic = false;             // bold/italic through the font's style flags
    };
    struct OpenFont {
        TTF_Font *font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct CachedRun {
        Run run;
        std::size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };
    const Source *source(const std::string &name, bool bold, bool italic);
    TTF_Font *font(const Style &style);
    std::string key(const Style &style, std::string_view text) const;

    SDL_Renderer *renderer_;
    std::size_t maxBytes_, maxRuns_;
    std::map<std::string, Source> sources_;
    std::map<std::string, bool> missing_;   // names already reported
    std::size_t bundlesSeen_ = 0;
    std::map<std::string, OpenFont> fonts_;
    std::unordered_map<std::string, CachedRun> runs_;
    std::list<std::string> lru_;   // front: most recently used
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    bool ttf_ = false;
};

} // namespace engine::render
