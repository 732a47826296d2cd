#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/assets/Texture.h"

namespace engine {

// A rectangle of a texture with a pivot. The sprites of one sheet share its texture.
class Sprite : public Asset {
public:
    static constexpr std::string_view kAssetType = "Sprite";

    // rect: in texture pixels, x and y from the image's top-left corner.
    // pivot: normalised within the rect, (0, 0) bottom-left and (1, 1) top-right.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
        setName(std::move(name));
    }
    // A sprite over a whole texture.
    explicit Sprite(std::string name, std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f})
        : Sprite(std::move(name), texture,
                 Rect{0, 0, texture ? float(texture->width()) : 0.f, texture ? float(texture->height()) : 0.f},
                 pivot) {}

    std::string_view assetType() const override { return kAssetType; }

    const std::shared_ptr<Texture> &texture() const { return texture_; }
    // The whole texture's size in pixels, known without decoding it.
    Vector2 textureSize() const {
        return texture_ ? Vector2{float(texture_->width()), float(texture_->height())} : Vector2{};
    }
    const Rect &rect() const { return rect_; }
    Vector2 size() const { return {rect_.width, rect_.height}; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Nine-slice borders in sprite pixels: left, bottom, right, top (all 0 when it has none).
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
        bool operator==(const Border &) const = default;
    };
    const Border &border() const { return border_; }
    void setBorder(Border b) { border_ = b; }

    // The texture's decoded pixels (RGBA, rows from the top), decoded on the first call.
    const std::vector<std::uint8_t> *pixels(std::string *error = nullptr) const {
        if (!texture_) {
            if (error) *error = name() + ": no texture";
            return nullptr;
        }
        return texture_->pixels(error);
    }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.f;
    Border border_;
};

} // namespace engine
