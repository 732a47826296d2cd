// Feeds arbitrary bytes to the asset bundle reader and loads every asset the bundle lists:
// templates parsed, textures decoded, clips decoded, texts read.
//
// Each input is tried twice: as it is (the zip reader, its checks and the index), and rebuilt
// into a zip of the same entries with fresh checksums, so that mutated contents reach the
// decoders instead of being refused by their CRC.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <zip.h>

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"

namespace {

constexpr zip_uint64_t kMaxEntries = 64;
constexpr zip_uint64_t kMaxRebuiltEntry = 1u << 20;

void loadEverything(std::vector<std::uint8_t> bytes) {
    std::string error;
    auto bundle = engine::AssetBundle::openMemory(std::move(bytes), &error);
    if (!bundle) return;
    (void)bundle->name();
    for (const auto &e : bundle->entries()) {
        if (e.type == "SpriteSheet") {
            for (auto &s : bundle->subSprites(e.name))
                if (s && s->texture()) (void)s->texture()->pixels();
            continue;
        }
        auto asset = bundle->load(e.type, e.name, &error);
        if (!asset) continue;
        if (auto *t = dynamic_cast<engine::Prefab *>(asset.get())) (void)t->tree().size();
        if (auto *s = dynamic_cast<engine::Sprite *>(asset.get()); s && s->texture()) (void)s->texture()->pixels();
        if (auto *c = dynamic_cast<engine::AudioClip *>(asset.get())) (void)c->length();
        if (auto *t = dynamic_cast<engine::TextAsset *>(asset.get())) (void)t->text().size();
    }
    for (auto &s : bundle->loadAll<engine::Sprite>())
        if (s->texture()) (void)s->texture()->pixels();
    bundle->unload();
}

// The entries of the input (read without their CRC check) stored in a new zip; empty when the
// input is no zip.
std::vector<std::uint8_t> rebuilt(const std::uint8_t *data, std::size_t size) {
    std::vector<std::uint8_t> out;
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *in = zip_source_buffer_create(data, size, 0, &zerr);
    zip_t *src = in ? zip_open_from_source(in, ZIP_RDONLY, &zerr) : nullptr;
    if (!src) {
        if (in) zip_source_free(in);
        zip_error_fini(&zerr);
        return out;
    }
    zip_source_t *mem = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t *dst = mem ? zip_open_from_source(mem, ZIP_TRUNCATE, &zerr) : nullptr;
    if (!dst) {
        if (mem) zip_source_free(mem);
        zip_discard(src);
        zip_error_fini(&zerr);
        return out;
    }
    zip_source_keep(mem);
    zip_int64_t count = zip_get_num_entries(src, 0);
    for (zip_int64_t i = 0; i < count && zip_uint64_t(i) < kMaxEntries; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(src, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        std::vector<std::uint8_t> body;
        if (zip_file_t *f = zip_fopen_index(src, zip_uint64_t(i), 0)) {
            // Reading no further than the stated size never reaches the CRC check at the end.
            zip_uint64_t want = (st.valid & ZIP_STAT_SIZE) ? std::min(st.size, kMaxRebuiltEntry) : 0;
            body.resize(std::size_t(want));
            zip_int64_t n = want ? zip_fread(f, body.data(), want) : 0;
            body.resize(n > 0 ? std::size_t(n) : 0);
            zip_fclose(f);
        }
        void *copy = body.empty() ? nullptr : std::malloc(body.size());
        if (copy) std::memcpy(copy, body.data(), body.size());
        zip_source_t *part = zip_source_buffer_create(copy, copy ? body.size() : 0, 1, &zerr);
        if (!part) {
            std::free(copy);
            continue;
        }
        zip_int64_t idx = zip_file_add(dst, st.name, part, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(part);
            continue;
        }
        zip_set_file_compression(dst, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    zip_discard(src);
    if (zip_close(dst) != 0) {
        zip_discard(dst);
    } else if (zip_source_open(mem) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(mem, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            out.resize(std::size_t(st.size));
            zip_int64_t n = zip_source_read(mem, out.data(), st.size);
            if (n < 0 || zip_uint64_t(n) != st.size) out.clear();
        }
        zip_source_close(mem);
    }
    zip_source_free(mem);
    zip_error_fini(&zerr);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    loadEverything(std::vector<std::uint8_t>(data, data + size));
    auto again = rebuilt(data, size);
    if (!again.empty()) loadEverything(std::move(again));
    return 0;
}
