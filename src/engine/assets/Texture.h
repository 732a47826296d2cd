#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A PNG image. Its size is read from the file header; the pixels are decoded only when first
// asked for, so a bundle of many sprites costs no decoding until something draws them.
class Texture {
public:
    // Null (with *error set) when the bytes are not a PNG with a sane header.
    static std::shared_ptr<Texture> fromPng(std::string name, std::vector<std::uint8_t> png,
                                            std::string *error = nullptr);

    const std::string &name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA, 8 bits a channel, rows from the top; null (with *error set) when the image does not
    // decode. Safe to call from several threads.
    const std::vector<std::uint8_t> *pixels(std::string *error = nullptr) const;
    bool isDecoded() const;
    // Drops the decoded pixels (they are decoded again on the next call).
    void releasePixels();
    std::size_t encodedSize() const { return png_.size(); }

    Texture(std::string name, std::vector<std::uint8_t> png, int width, int height);

private:
    std::string name_;
    std::vector<std::uint8_t> png_;
    int width_ = 0, height_ = 0;
    mutable std::mutex mutex_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable std::string decodeError_;
};

} // namespace engine
