/*
 * Maps each engine texture's address to an SDL copy, with a weak pointer beside it to tell whether
 * the address still means the same texture. A lookup uploads on a miss, while a sweep drops
 * entries whose owner has expired.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/assets/Texture.h"

namespace engine::render {

TextureCache::~TextureCache() {
    for (auto &[key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture *TextureCache::get(const std::shared_ptr<Texture> &texture) {
    if (!texture) return nullptr;
    auto it = entries_.find(texture.get());
    if (it != entries_.end()) {
        // The same address may belong to a newer texture once the old one is gone.
        if (it->second.owner.lock() == texture) return it->second.texture;
        // The stale copy goes before its entry, since the entry holds a raw pointer and frees
        // nothing itself.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    Entry e;
    e.owner = texture;
    std::string why;
    const auto *pixels = texture->pixels(&why);
    if (pixels && texture->width() > 0 && texture->height() > 0) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                      texture->height());
        if (e.texture) {
            SDL_UpdateTexture(e.texture, nullptr, pixels->data(), texture->width() * 4);
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        } else {
            why = SDL_GetError();
        }
    }
    // Keyed by name, so textures sharing a name log once between them.
    if (!e.texture && reported_.insert(texture->name()).second)
        Log::error("renderer: texture '" + texture->name() + "' can't be drawn: " + why);
    // Failures are stored too, as a null copy, so a texture that can't be drawn isn't decoded
    // again on every lookup.
    return entries_.emplace(texture.get(), std::move(e)).first->second.texture;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::render
