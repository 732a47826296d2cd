#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

// RGBA pixels (8 bits a channel, straight alpha, rows from the top, `stride` bytes a row) to PNG.
bool writePng(const std::string &path, const std::uint8_t *rgba, int width, int height, int stride,
              std::string *error = nullptr);
// PNG to RGBA (rows packed); false with *error when it does not read.
bool readPng(const std::string &path, std::vector<std::uint8_t> &rgba, int &width, int &height,
             std::string *error = nullptr);

} // namespace engine::render
