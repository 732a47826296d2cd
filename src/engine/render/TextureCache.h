#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Texture;
}

namespace engine::render {

// The renderer's copy of each texture drawn: uploaded on first use, freed once the texture itself
// is gone (its bundle unloaded and nothing holding its sprites).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer *renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache &) = delete;
    TextureCache &operator=(const TextureCache &) = delete;

    // Null when the texture does not decode (logged once per texture).
    SDL_Texture *get(const std::shared_ptr<Texture> &texture);
    // Frees the copies of textures that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Texture *texture = nullptr;
    };
    SDL_Renderer *renderer_;
    std::unordered_map<const Texture *, Entry> entries_;
    std::unordered_set<std::string> reported_;
};

} // namespace engine::render
