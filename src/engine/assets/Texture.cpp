/*
 * Checks a PNG's header up front and leaves the costly decoding to the first call of pixels.
 * fromPng keeps the encoded bytes along with the size it read; pixels later decodes them through
 * libpng's simplified API and remembers either the result or the error. One mutex guards that
 * state, so releasePixels can reset it and make the next call decode again.
 */
#include "engine/assets/Texture.h"

#include <cstring>

#include <png.h>

namespace engine {

namespace {
// Larger images are refused before decoding: a small file must not make us allocate gigabytes.
constexpr std::uint32_t kMaxSide = 16384;

// PNG stores integers with the high byte first: 00 00 02 00 gives 512.
std::uint32_t be32(const std::uint8_t *p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
} // namespace

Texture::Texture(std::string name, std::vector<std::uint8_t> png, int width, int height)
    : name_(std::move(name)), png_(std::move(png)), width_(width), height_(height) {}

std::shared_ptr<Texture> Texture::fromPng(std::string name, std::vector<std::uint8_t> png, std::string *error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, type, width, height.
    if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        if (error) *error = name + ": not a PNG image";
        return nullptr;
    }
    // The signature takes 8 bytes and the chunk's length and type 8 more, which puts the width at
    // 16 and the height at 20.
    std::uint32_t w = be32(png.data() + 16), h = be32(png.data() + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        if (error) *error = name + ": PNG size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(name), std::move(png), int(w), int(h));
}

const std::vector<std::uint8_t> *Texture::pixels(std::string *error) const {
    std::lock_guard lock(mutex_);
    if (!decoded_) {
        // Set before the attempt, so a broken image fails once and later calls just repeat its
        // error.
        decoded_ = true;
        decodeError_.clear();
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png_.data(), png_.size())) {
            decodeError_ = name_ + ": " + image.message;
        } else if (int(image.width) != width_ || int(image.height) != height_) {
            png_image_free(&image);
            decodeError_ = name_ + ": PNG header disagrees with its image";
        } else {
            // The format must be set before the size is taken: at 4 bytes a pixel, 512x256 needs
            // 524288 bytes.
            image.format = PNG_FORMAT_RGBA;
            pixels_.assign(PNG_IMAGE_SIZE(image), 0);
            if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr)) {
                decodeError_ = name_ + ": " + image.message;
                pixels_.clear();
                pixels_.shrink_to_fit();
            }
            png_image_free(&image);
        }
    }
    if (!decodeError_.empty()) {
        if (error) *error = decodeError_;
        return nullptr;
    }
    // Points into this object and holds only until releasePixels empties the vector.
    return &pixels_;
}

bool Texture::isDecoded() const {
    std::lock_guard lock(mutex_);
    return decoded_ && decodeError_.empty();
}

void Texture::releasePixels() {
    std::lock_guard lock(mutex_);
    pixels_.clear();
    pixels_.shrink_to_fit();
    decoded_ = false;
    decodeError_.clear();
}

} // namespace engine
