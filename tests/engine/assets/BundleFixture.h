/*
 * Produces the same pixels and samples on every run, so expected values can be computed again by a
 * test. The image and sound helpers return encoded bytes that can go straight into ZipBuilder,
 * which collects named entries and turns them into an archive only when write or bytes is called.
 * A failed encoding or zip write throws, which ends the test that asked for it.
 */
#pragma once
// Builders for bundle fixtures: PNG and WAV bytes and zip files, made in code.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <png.h>
#include <zip.h>

namespace testbundle {

using Bytes = std::vector<std::uint8_t>;

inline Bytes toBytes(const std::string &s) { return Bytes(s.begin(), s.end()); }

inline Bytes pattern(int w, int h) {
    Bytes px(std::size_t(w) * h * 4);
    // The byte wraps modulo 256: index 36 gives 255 and index 37 gives 6. Alpha bytes follow the
    // same run, so the pixels differ in opacity too.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 7 + 3);
    return px;
}

inline Bytes encodePng(int w, int h, const Bytes &rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = std::uint32_t(w);
    image.height = std::uint32_t(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer this call only reports the size needed; the second call fills the
    // buffer and sets size to the bytes written. rgba must hold w * h * 4 bytes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png size");
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png write");
    out.resize(size);
    return out;
}
inline Bytes png(int w, int h) { return encodePng(w, h, pattern(w, h)); }

// A mono 16-bit PCM WAV of `frames` samples at 8000 Hz.
inline Bytes wav(int frames) {
    auto le = [](Bytes &b, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    Bytes b;
    std::uint32_t data = std::uint32_t(frames) * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    le(b, 36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le(b, 16, 4); le(b, 1, 2); le(b, 1, 2); le(b, 8000, 4); le(b, 16000, 4); le(b, 2, 2); le(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le(b, data, 4);
    // A ramp of 50 samples from -10000 to 9600, repeated. The first sample is stored low byte
    // first, as F0 D8.
    for (int i = 0; i < frames; ++i) le(b, std::uint32_t(std::int16_t((i % 50) * 400 - 10000)) & 0xffff, 2);
    return b;
}

// Files of a zip, written in the order added.
class ZipBuilder {
public:
    // store: kept uncompressed, so a test can find and damage its bytes in the zip.
    ZipBuilder &add(std::string name, Bytes bytes, bool store = false) {
        files_.push_back({std::move(name), std::move(bytes), store});
        return *this;
    }
    ZipBuilder &add(std::string name, const std::string &text, bool store = false) {
        return add(std::move(name), toBytes(text), store);
    }

    void write(const std::filesystem::path &path) const {
        std::filesystem::create_directories(path.parent_path());
        int err = 0;
        zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!z) throw std::runtime_error("zip_open");
        for (auto &f : files_) {
            // libzip neither copies nor frees this buffer and reads it in zip_close, so the entry
            // must stay unchanged until then. Overwrite mode makes a later entry replace an
            // earlier one of the same name.
            zip_source_t *src = zip_source_buffer(z, f.bytes.data(), f.bytes.size(), 0);
            zip_int64_t index = src ? zip_file_add(z, f.name.c_str(), src, ZIP_FL_OVERWRITE) : -1;
            if (index < 0) throw std::runtime_error("zip add");
            if (f.store) zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        if (zip_close(z) != 0) throw std::runtime_error("zip_close");
    }
    Bytes bytes(const std::filesystem::path &scratch) const {
        // The archive stays behind at scratch. Truncation on open lets the same path serve again.
        write(scratch);
        std::ifstream in(scratch, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

private:
    struct File {
        std::string name;
        Bytes bytes;
        bool store;
    };
    std::vector<File> files_;
};

} // namespace testbundle
