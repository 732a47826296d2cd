/*
 * Opens a zip as an asset bundle and builds its assets on demand. openFile and openMemory each
 * hand a Content holding the open zip to open, which checks the sizes and index.json and registers
 * the bundle. Loads go through Content::get, which looks in a cache of weak pointers and otherwise
 * lets build read and convert the entry. The Content is shared by the bundle and the resolvers of
 * its templates, so the zip can outlive the bundle. Its mutex covers the zip handle and both
 * caches, and a second one guards the list of open bundles.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/ParseJson.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Entries above this size are refused rather than inflated: a small download must not make us
// allocate without bound.
constexpr zip_uint64_t kMaxEntrySize = 512ull * 1024 * 1024;
// The index is held whole in memory and then parsed, so it gets a much lower bound than an asset
// file: 16 MiB.
constexpr zip_uint64_t kMaxIndexSize = 16ull * 1024 * 1024;
// The most that readEntry adds to its buffer before more data has really arrived, and the size of
// checkEntry's buffer.
constexpr zip_uint64_t kReadChunk = 1024 * 1024;

// Matches case and all. A type not listed here makes open refuse the whole bundle, so a new asset
// type needs an entry here as well as a branch in build.
bool isKnownType(const std::string &t) {
    return t == "Template" || t == "Sprite" || t == "SpriteSheet" || t == "AudioClip" || t == "TextAsset" || t == "Font";
}

// A function-local static is built on first use, so a bundle can be opened during static
// initialisation of another source file. Hold this mutex for each use of openBundles.
std::mutex &openBundlesMutex() {
    static std::mutex m;
    return m;
}
// Weak pointers, so being listed does not keep a bundle alive. Expired ones stay until the next
// successful open sweeps them out.
std::vector<std::weak_ptr<AssetBundle>> &openBundles() {
    static std::vector<std::weak_ptr<AssetBundle>> list;
    return list;
}

// Takes an array of exactly n numbers, each finite and at most 1e7 in size; whole numbers in that
// range convert to float exactly. On false, out may already hold the first few values, so callers
// must not use it.
bool readNumbers(const nlohmann::json &j, std::size_t n, float *out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j.at(i).is_number()) return false;
        double v = j.at(i).get<double>();
        if (!std::isfinite(v) || std::fabs(v) > 1e7) return false;
        out[i] = float(v);
    }
    return true;
}

// Overwrites only the fields whose keys are present, so a missing key keeps SpriteInfo's default.
// On false, info may be half filled and why holds the reason. Whether the rect fits the image is
// left to makeSprite, since the image is not read while the index is parsed.
bool readSpriteInfo(const nlohmann::json &j, AssetBundle::SpriteInfo &info, std::string &why) {
    if (auto it = j.find("rect"); it != j.end()) {
        float r[4];
        if (!readNumbers(*it, 4, r) || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0) {
            why = "rect must be [x, y, width, height] with a positive size";
            return false;
        }
        info.hasRect = true;
        info.rect = Rect{r[0], r[1], r[2], r[3]};
    }
    if (auto it = j.find("pivot"); it != j.end()) {
        float p[2];
        if (!readNumbers(*it, 2, p)) {
            why = "pivot must be [x, y]";
            return false;
        }
        info.pivot = {p[0], p[1]};
    }
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        // Written as a negated comparison so that zero, negative numbers and NaN all fail the same
        // test.
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > 1e6) {
            why = "pixelsPerUnit must be a positive number";
            return false;
        }
        info.pixelsPerUnit = it->get<float>();
    }
    if (auto it = j.find("border"); it != j.end()) {
        float b[4];
        if (!readNumbers(*it, 4, b) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0) {
            why = "border must be [left, bottom, right, top], none negative";
            return false;
        }
        info.border = {b[0], b[1], b[2], b[3]};
    }
    return true;
}

// Gives null both for a missing key and for a value that is no string, so callers need one check.
// The pointer leads into j and is valid only while j lives unchanged.
const std::string *stringMember(const nlohmann::json &j, const char *key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return nullptr;
    return it->get_ptr<const std::string *>();
}

std::string zipErrorText(int code) {
    // The message belongs to the error object, so it is copied into text before zip_error_fini
    // releases it.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

} // namespace

// The open zip with its entries and caches, always held by shared_ptr. A libzip handle must not be
// used from two threads at once, so once open has handed the bundle out, methods that touch the
// zip or the caches need mutex held. Only get takes it by itself; the mutex is not recursive, so
// code that runs under it must not call get.
struct AssetBundle::Content {
    std::mutex mutex;
    zip_t *zip = nullptr;
    // The zip reads from this buffer without owning a copy, so it must not be changed or freed
    // while zip is open.
    std::vector<std::uint8_t> memory;   // the zip itself when opened from memory
    std::string source;
    std::vector<Entry> entries;
    // Keyed by type and name. The pointers are weak: an asset dies with its last user and is built
    // again at the next load.
    std::map<std::pair<std::string, std::string>, std::weak_ptr<Asset>, std::less<>> cache;
    std::map<std::string, std::weak_ptr<Texture>> textures;   // by file, shared by a sheet's sprites

    ~Content() {
        // zip_discard closes without writing anything back. Members are destroyed after this body,
        // so memory still exists while the zip closes.
        if (zip) zip_discard(zip);
    }

    // Reads a whole entry into out, refusing it when its stated size is above limit. On false, why
    // is set and the data must not be used.
    bool readEntry(const std::string &file, std::vector<std::uint8_t> &out, zip_uint64_t limit, std::string &why) {
        zip_int64_t index = zip_name_locate(zip, file.c_str(), 0);
        if (index < 0) {
            why = "no file " + file;
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip marks which fields it could fill in; without the size bit st.size means nothing.
        if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            why = file + ": unreadable entry";
            return false;
        }
        if (st.size > limit) {
            why = file + ": entry of " + std::to_string(st.size) + " bytes is too large";
            return false;
        }
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(index), 0);
        if (!f) {
            why = file + ": " + zip_strerror(zip);
            return false;
        }
        // The stated size is the download's word: the buffer grows only with what really
        // inflates, so a tiny file claiming a huge entry cannot make us allocate it.
        out.clear();
        zip_uint64_t done = 0;
        bool ok = true;
        // An entry of 2.5 MiB takes steps of at least 1, 1 and 0.5 MiB; a short read just leads to
        // more rounds. An end or error before st.size bytes counts as damage. An empty entry skips
        // the loop and still gets the final read below.
        while (done < st.size) {
            zip_uint64_t step = std::min<zip_uint64_t>(st.size - done, kReadChunk);
            out.resize(std::size_t(done + step));
            zip_int64_t n = zip_fread(f, out.data() + done, step);
            if (n <= 0) {
                ok = false;
                break;
            }
            done += zip_uint64_t(n);
            // Cut back to what really arrived, so the next round appends directly after it.
            out.resize(std::size_t(done));
        }
        // One more read reaches the end, where libzip checks the entry's CRC.
        char extra;
        // Zero is the only good answer: a positive count means more data than stated, a negative
        // one a failed check. The error text is fetched before zip_fclose, which frees f.
        if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
        if (!ok) why = file + ": damaged data (" + std::string(zip_file_strerror(f)) + ")";
        zip_fclose(f);
        if (!ok) out.clear();
        return ok;
    }

    // Inflates one entry through a small buffer: its CRC and its size must hold.
    bool checkEntry(zip_uint64_t index, std::string &why) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            why = "entry " + std::to_string(index) + ": unreadable";
            return false;
        }
        std::string name = (st.valid & ZIP_STAT_NAME) ? st.name : "entry " + std::to_string(index);
        zip_file_t *f = zip_fopen_index(zip, index, 0);
        if (!f) {
            why = name + ": " + zip_strerror(zip);
            return false;
        }
        std::vector<char> buf(kReadChunk);
        zip_uint64_t done = 0;
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buf.data(), buf.size())) > 0) done += zip_uint64_t(n);
        // The loop ends with 0 at the end of the data or a negative value on an error, a wrong CRC
        // included. An entry that ends cleanly must also have given exactly the stated number of
        // bytes.
        bool ok = n == 0 && done == st.size;
        if (!ok) why = name + ": damaged data (" + (n < 0 ? std::string(zip_file_strerror(f)) : "wrong size") + ")";
        zip_fclose(f);
        return ok;
    }

    // Returns the first match in index order, which is what makes the first of two equal names
    // win. The pointer leads into entries, which is not changed after open.
    const Entry *find(std::string_view type, std::string_view name) const {
        for (auto &e : entries)
            if (e.type == type && e.name == name) return &e;
        return nullptr;
    }

    // One texture per file, whichever entry asks, so sprites cut from the same image share it. It
    // carries the name of the entry that caused the read. A failure leaves the slot empty, so the
    // next call tries again.
    std::shared_ptr<Texture> texture(const Entry &e, std::string &why) {
        auto &slot = textures[e.file];
        if (auto t = slot.lock()) return t;
        std::vector<std::uint8_t> bytes;
        if (!readEntry(e.file, bytes, kMaxEntrySize, why)) return nullptr;
        auto t = Texture::fromPng(e.name, std::move(bytes), &why);
        if (t) slot = t;
        return t;
    }

    // Needs a non-null tex. The rect must fit inside the image: x 64 with width 64 reaches 128 and
    // is refused on a texture 100 pixels wide, but accepted on one of 128.
    std::shared_ptr<Sprite> makeSprite(const std::string &name, const SpriteInfo &info, std::shared_ptr<Texture> tex,
                                       std::string &why) {
        Rect r = info.hasRect ? info.rect : Rect{0, 0, float(tex->width()), float(tex->height())};
        if (r.x + r.width > float(tex->width()) || r.y + r.height > float(tex->height())) {
            why = "sprite '" + name + "': rect lies outside its " + std::to_string(tex->width()) + "x" +
                  std::to_string(tex->height()) + " texture";
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>(name, std::move(tex), r, info.pivot, info.pixelsPerUnit);
        sprite->setBorder(info.border);
        return sprite;
    }

    // Returns null with why empty when nothing of that name is listed, and with why set when
    // reading or parsing failed; get relies on this to tell the two apart. Runs with mutex held.
    std::shared_ptr<Asset> build(std::string_view type, std::string_view name,
                                 const std::shared_ptr<Content> &self, std::string &why) {
        if (type == Sprite::kAssetType) {
            // Loose sprites and sheet sprites are searched together in index order, so a sheet
            // listed first wins over a later loose sprite of the same name. The first match
            // decides even if it fails to load; later ones are not tried.
            for (auto &e : entries) {
                if (e.type == "Sprite" && e.name == name) {
                    auto tex = texture(e, why);
                    return tex ? makeSprite(e.name, e.sprite, std::move(tex), why) : nullptr;
                }
                if (e.type != "SpriteSheet") continue;
                for (auto &s : e.sprites) {
                    if (s.name != name) continue;
                    auto tex = texture(e, why);
                    return tex ? makeSprite(s.name, s, std::move(tex), why) : nullptr;
                }
            }
            return nullptr;
        }
        const Entry *e = find(type, name);
        if (!e) return nullptr;
        std::vector<std::uint8_t> bytes;
        if (!readEntry(e->file, bytes, kMaxEntrySize, why)) return nullptr;
        if (type == Prefab::kAssetType) {
            // The template keeps the bundle's files reachable, so the assets it names still
            // resolve when it is instantiated after the bundle was unloaded.
            AssetResolver resolver = [self](std::string_view t, std::string_view n) -> std::shared_ptr<Asset> {
                // Takes the mutex through get, which is still held while Prefab::parse runs, so
                // this may be called only after the parse. Failures are logged by get, and the
                // caller sees just null.
                return self->get(t, n, self, nullptr);
            };
            std::string text(bytes.begin(), bytes.end());
            auto prefab = Prefab::parse(e->name, text, source + ":" + e->file, std::move(resolver), &why);
            if (prefab) prefab->markDownloaded();
            return prefab;
        }
        if (type == AudioClip::kAssetType) return AudioClip::fromMemory(e->name, std::move(bytes), true, &why);
        if (type == TextAsset::kAssetType) return std::make_shared<TextAsset>(e->name, std::string(bytes.begin(), bytes.end()));
        if (type == FontAsset::kAssetType) return std::make_shared<FontAsset>(e->name, std::move(bytes));
        return nullptr;
    }

    // The one locked way to an asset. self must be the pointer that owns this Content, because
    // build stores it in a template's resolver. The lock is held through the build, so two threads
    // asking for the same asset get one object.
    std::shared_ptr<Asset> get(std::string_view type, std::string_view name, const std::shared_ptr<Content> &self,
                               std::string *error) {
        std::lock_guard lock(mutex);
        auto key = std::make_pair(std::string(type), std::string(name));
        auto it = cache.find(key);
        if (it != cache.end())
            if (auto a = it->second.lock()) return a;
        std::string why;
        auto asset = build(type, name, self, why);
        if (asset) {
            // Replaces an expired entry as well as filling a new one.
            cache[key] = asset;
        } else if (!why.empty()) {
            // A real failure is logged even when the caller passes no error pointer; a name that
            // is simply absent is only reported through error.
            why = source + ": " + std::string(type) + " '" + std::string(name) + "': " + why;
            Log::error(why);
            if (error) *error = why;
        } else if (error) {
            *error = source + ": no " + std::string(type) + " named '" + std::string(name) + "'";
        }
        return asset;
    }
};

std::shared_ptr<AssetBundle> AssetBundle::openFile(const std::string &path, std::string *error) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other, so an inconsistent
    // zip is refused here and not at some later load.
    zip_t *zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        if (error) *error = path + ": not a readable bundle (" + zipErrorText(code) + ")";
        return nullptr;
    }
    auto content = std::make_shared<Content>();
    // From here Content closes the zip, so each failing return in open releases it too.
    content->zip = zip;
    return open(std::move(content), path, error);
}

std::shared_ptr<AssetBundle> AssetBundle::openMemory(std::vector<std::uint8_t> bytes, std::string *error) {
    auto content = std::make_shared<Content>();
    // The bytes go to their final place before the zip source is made, since the source keeps a
    // pointer to them; the 0 below tells libzip not to free them.
    content->memory = std::move(bytes);
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *src = zip_source_buffer_create(content->memory.data(), content->memory.size(), 0, &zerr);
    zip_t *zip = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr) : nullptr;
    if (!zip) {
        // zip_open_from_source takes over the source only when it succeeds, so after a failure it
        // must be freed here.
        if (src) zip_source_free(src);
        if (error) *error = std::string("bundle in memory: not a readable bundle (") + zip_error_strerror(&zerr) + ")";
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    content->zip = zip;
    return open(std::move(content), "bundle in memory", error);
}

// Shared second half of both open functions. It needs no lock because nobody else has the content
// yet. Any bad entry refuses the whole bundle, so callers get either a fully checked index or
// null.
std::shared_ptr<AssetBundle> AssetBundle::open(std::shared_ptr<Content> content, std::string source,
                                               std::string *error) {
    content->source = source;
    // Refers to the parameter source, so it must not be called after source has been moved away
    // near the end.
    auto fail = [&](const std::string &why) -> std::shared_ptr<AssetBundle> {
        if (error) *error = source + ": " + why;
        return nullptr;
    };
    // The whole bundle is bounded, not only each file: many large files compress to little.
    zip_uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(content->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(content->zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return fail("entry " + std::to_string(i) + " is unreadable");
        // The sum is unsigned and wraps on overflow; a total smaller than the number just added
        // shows that, and counts as over the limit.
        total += st.size;
        if (total > currentLimits().bundleBytes || total < st.size) {
            std::string why = "its files inflate to more than the " + std::to_string(currentLimits().bundleBytes) +
                              " bytes allowed for a bundle";
            Log::warning(source + ": " + why);
            return fail(why);
        }
    }
    std::vector<std::uint8_t> raw;
    std::string why;
    if (!content->readEntry("index.json", raw, kMaxIndexSize, why)) return fail(why);
    auto index = parseJson<nlohmann::json>(std::string_view(reinterpret_cast<const char *>(raw.data()), raw.size()));
    if (index.is_discarded() || !index.is_object()) return fail("index.json is not a JSON object");
    // A missing format is accepted like 1; a present one must be the integer 1, so 1.0 or "1" is
    // refused.
    if (auto f = index.find("format"); f != index.end() && !(f->is_number_integer() && f->get<int>() == 1))
        return fail("index.json: unknown format");
    auto assets = index.find("assets");
    if (assets == index.end() || !assets->is_array()) return fail("index.json has no \"assets\" list");

    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    if (const std::string *n = stringMember(index, "name")) bundle->name_ = *n;
    for (std::size_t i = 0; i < assets->size(); ++i) {
        const auto &a = assets->at(i);
        std::string where = "index.json: asset " + std::to_string(i);
        if (!a.is_object()) return fail(where + " is not an object");
        // The pointers lead into index, which stays untouched for the whole loop.
        const std::string *type = stringMember(a, "type"), *name = stringMember(a, "name"), *file = stringMember(a, "file");
        if (!type || !isKnownType(*type)) return fail(where + " has no known type");
        if (!name || name->empty()) return fail(where + " has no name");
        if (!file || file->empty()) return fail(where + " ('" + *name + "') names no file");
        // Only the presence of the file is checked. Its contents are first read by a load or by
        // verify.
        if (zip_name_locate(content->zip, file->c_str(), 0) < 0)
            return fail(where + " ('" + *name + "'): no file " + *file + " in the bundle");
        Entry e;
        e.type = *type;
        e.name = *name;
        e.file = *file;
        if (e.type == "Sprite") {
            // A loose sprite has its settings directly on the asset object, while a sheet has one
            // such object for each item of its list.
            e.sprite.name = e.name;
            if (!readSpriteInfo(a, e.sprite, why)) return fail(where + " ('" + *name + "'): " + why);
        } else if (e.type == "SpriteSheet") {
            auto list = a.find("sprites");
            if (list == a.end() || !list->is_array()) return fail(where + " ('" + *name + "') has no \"sprites\" list");
            for (std::size_t k = 0; k < list->size(); ++k) {
                const auto &s = list->at(k);
                SpriteInfo info;
                const std::string *sn = s.is_object() ? stringMember(s, "name") : nullptr;
                if (!sn || sn->empty()) return fail(where + " ('" + *name + "'): sprite " + std::to_string(k) + " has no name");
                info.name = *sn;
                // A sprite without a rect would cover the whole image, which is fine for a loose
                // sprite but makes no sense in a sheet, so here it is required.
                if (!s.contains("rect")) return fail(where + " ('" + *name + "'): sprite '" + *sn + "' has no rect");
                if (!readSpriteInfo(s, info, why)) return fail(where + " ('" + *name + "'): sprite '" + *sn + "': " + why);
                e.sprites.push_back(std::move(info));
            }
        }
        bundle->entries_.push_back(std::move(e));
    }
    // A copy, because a template's resolver may still search the entries after the bundle object
    // is gone.
    content->entries = bundle->entries_;
    bundle->source_ = std::move(source);
    bundle->content_ = std::move(content);
    {
        // Registered as the last step, so a bundle that failed a check does not show up in
        // loadedBundles.
        std::lock_guard lock(openBundlesMutex());
        auto &list = openBundles();
        std::erase_if(list, [](const std::weak_ptr<AssetBundle> &w) { return w.expired(); });
        list.push_back(bundle);
    }
    return bundle;
}

// Hands out strong pointers, so the bundles returned stay alive while the caller walks the list,
// even if their other owners let go.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::loadedBundles() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    std::lock_guard lock(openBundlesMutex());
    for (auto &w : openBundles())
        if (auto b = w.lock(); b && b->isLoaded()) out.push_back(std::move(b));
    return out;
}

AssetBundle::~AssetBundle() = default;

bool AssetBundle::verify(std::string *error) const {
    if (!content_) {
        if (error) *error = source_ + ": the bundle was unloaded";
        return false;
    }
    // Held for the whole walk, so loads from other threads wait until every entry has been
    // inflated.
    std::lock_guard lock(content_->mutex);
    zip_int64_t count = zip_get_num_entries(content_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string why;
        if (!content_->checkEntry(zip_uint64_t(i), why)) {
            if (error) *error = source_ + ": " + why;
            return false;
        }
    }
    return true;
}

// Looks at the index alone: true means the name is listed, not that the file will load. It still
// answers after unload, as entries_ is kept.
bool AssetBundle::contains(std::string_view type, std::string_view name) const {
    for (auto &e : entries_) {
        if (e.type == type && e.name == name) return true;
        if (type == Sprite::kAssetType && e.type == "SpriteSheet")
            for (auto &s : e.sprites)
                if (s.name == name) return true;
    }
    return false;
}

std::shared_ptr<Asset> AssetBundle::load(std::string_view type, std::string_view name, std::string *error) {
    if (!content_) {
        if (error) *error = source_ + ": the bundle was unloaded";
        return nullptr;
    }
    // content_ is passed twice: as the object to call and as the owner that a template's resolver
    // keeps.
    return content_->get(type, name, content_, error);
}

// Assets that fail to load are logged by get and left out, so the result can be shorter than the
// list of entries.
std::vector<std::shared_ptr<Asset>> AssetBundle::loadAll(std::string_view type) {
    std::vector<std::shared_ptr<Asset>> out;
    if (!content_) return out;
    auto add = [&](const std::string &name) {
        // The first asset of a name wins, so a repeated name is loaded once.
        auto a = content_->get(type, name, content_, nullptr);
        // out keeps each asset alive, so the weak cache gives the same object for a repeated name
        // and comparing pointers is enough to find it.
        if (a && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(std::move(a));
    };
    for (auto &e : entries_) {
        if (e.type == type) add(e.name);
        if (type == Sprite::kAssetType && e.type == "Sprite") add(e.name);
        if (type == Sprite::kAssetType && e.type == "SpriteSheet")
            for (auto &s : e.sprites) add(s.name);
    }
    return out;
}

std::vector<std::shared_ptr<Sprite>> AssetBundle::subSprites(std::string_view sheet) {
    std::vector<std::shared_ptr<Sprite>> out;
    if (!content_) return out;
    for (auto &e : entries_) {
        if (e.type != "SpriteSheet" || e.name != sheet) continue;
        // Held for the rest of the sheet. The code below therefore uses texture, makeSprite and
        // the cache directly; calling get here would lock the same mutex twice.
        std::lock_guard lock(content_->mutex);
        std::string why;
        auto tex = content_->texture(e, why);
        if (!tex) {
            Log::error(source_ + ": sprite sheet '" + e.name + "': " + why);
            return out;
        }
        for (auto &s : e.sprites) {
            auto key = std::make_pair(std::string(Sprite::kAssetType), s.name);
            std::shared_ptr<Sprite> sprite;
            auto it = content_->cache.find(key);
            if (it != content_->cache.end()) sprite = std::dynamic_pointer_cast<Sprite>(it->second.lock());
            // A loose sprite of the same name must not stand in for the sheet's own.
            if (!sprite || sprite->texture() != tex) {
                // A rect outside the image costs only that sprite, so positions in the result can
                // differ from those in the index.
                sprite = content_->makeSprite(s.name, s, tex, why);
                if (!sprite) {
                    Log::error(source_ + ": sprite sheet '" + e.name + "': " + why);
                    continue;
                }
                // Stores the sprite only where no living asset holds the name, so an object that
                // get has already handed out keeps its place.
                if (it == content_->cache.end() || it->second.expired()) content_->cache[key] = sprite;
            }
            out.push_back(std::move(sprite));
        }
        break;
    }
    return out;
}

// Drops only the bundle's own reference. The zip closes when the last template or keeping resolver
// lets go of the Content.
void AssetBundle::unload() { content_.reset(); }

AssetResolver AssetBundle::resolver() {
    // Weak, so this resolver does not hold the zip open. After unload it gives null, unless
    // something else, such as a template, still keeps the Content alive.
    std::weak_ptr<Content> weak = content_;
    return [weak](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
        auto c = weak.lock();
        return c ? c->get(type, name, c, nullptr) : nullptr;
    };
}

AssetResolver AssetBundle::keepingResolver() {
    // Captures the content as it is now: made after unload it holds null, and each lookup then
    // gives null.
    return [c = content_](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
        return c ? c->get(type, name, c, nullptr) : nullptr;
    };
}

} // namespace engine
