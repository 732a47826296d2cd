/*
 * Writes and reads RGBA images through libpng's simplified interface, where one png_image carries
 * size, format and error text from call to call. Writing goes to a temporary file first; reading
 * takes the size from the header and then decodes into a buffer made to fit. Both return false on
 * failure and put the reason in *error if it's given.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine::render {

bool writePng(const std::string &path, const std::uint8_t *rgba, int width, int height, int stride,
              std::string *error) {
    if (!rgba || width <= 0 || height <= 0 || stride < width * 4) {
        if (error) *error = "no image to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Written beside the target and renamed in, so a reader never sees half a file.
    std::string tmp = path + ".part";
    // The 0 asks for plain 8-bit samples. libpng counts the stride in samples, here one byte each,
    // so the byte stride passes unchanged.
    if (!png_image_write_to_file(&image, tmp.c_str(), 0, rgba, stride, nullptr)) {
        if (error) *error = path + ": " + image.message;
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = path + ": can't be written";
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool readPng(const std::string &path, std::vector<std::uint8_t> &rgba, int &width, int &height, std::string *error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = path + ": " + image.message;
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which depends on the format: 10 by 5 pixels need 200 bytes in
    // RGBA.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        if (error) *error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Width and height change only on success, whereas rgba has already been resized when decoding
    // fails.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace engine::render
