// bundle-packer: builds an asset bundle (a zip with index.json) from a folder.
//
//   bundle-packer <folder> <out-file> [--name <bundle name>]
//   bundle-packer --cdn <bundles folder> <out folder> [--brand <brand id>]
//
// The folder holds templates/ (*.json), sprites/ (*.png, each with an optional side-car
// <name>.json), audio/ (*.wav, *.ogg), text/ (any file) and fonts/ (*.ttf, *.otf); each asset is
// named after its file without the extension. A sprite's side-car gives {"pivot": [x, y],
// "pixelsPerUnit": n, "rect": [x, y, w, h], "border": [left, bottom, right, top]} for one sprite,
// or {"sprites": [{"name", "rect", "pivot"}, ...]} to make the image a sprite sheet. The written
// bundle is opened and every asset loaded before the packer reports success.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Turns folders of source assets into bundles, with each step handing its result to the next.
// buildIndex walks the asset folders, checks their JSON and fills two results in step: the index
// document and the list of files to store. writeZip writes both into a temporary file, verify
// opens that file as the engine would, and packFolder renames it into place only after that.
// packCdn repeats this for every subfolder and then writes a manifest of sizes and version ids.
// Problems are thrown as Failure and turned into an exit code in main.
struct Packed {
    // The same string as the asset's "file" value in index.json, since both come from rel() in
    // buildIndex.
    std::string zipName;   // path inside the zip
    fs::path source;
    bool store;            // already compressed: kept as is
};

// Not derived from std::exception, so main needs a separate handler for it.
struct Failure {
    std::string message;
};

// Reads in binary mode because it also carries images, audio and finished bundles, whose bytes
// must not be translated.
std::string readText(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw Failure{"cannot read " + p.string()};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lower(std::string s) {
    // The cast matters: passing std::tolower a negative char, as a non-ASCII byte can be, is
    // undefined behaviour.
    for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A missing folder gives an empty list, so each asset folder is optional. Subfolders are searched
// too.
std::vector<fs::path> filesUnder(const fs::path &dir) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (auto &e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    // Directory iteration has no guaranteed order. Sorting keeps the index and the zip entries in
    // the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Checks only shape: absent fields pass unless needRect is set, and number ranges are not looked
// at. "rect": [0, 0, 64] fails because it has 3 numbers and not 4.
void checkSpriteFields(const Json &j, const std::string &where, bool needRect) {
    auto numbers = [&](const char *key, std::size_t n) {
        if (!j.contains(key)) return;
        const auto &v = j.at(key);
        if (!v.is_array() || v.size() != n || !std::all_of(v.begin(), v.end(), [](const Json &x) { return x.is_number(); }))
            throw Failure{where + ": \"" + key + "\" must be a list of " + std::to_string(n) + " numbers"};
    };
    numbers("rect", 4);
    numbers("pivot", 2);
    numbers("border", 4);
    if (needRect && !j.contains("rect")) throw Failure{where + ": a sheet's sprite needs a \"rect\""};
    if (j.contains("pixelsPerUnit") && !j.at("pixelsPerUnit").is_number())
        throw Failure{where + ": \"pixelsPerUnit\" must be a number"};
}

// Appends to files as it goes, one entry for each asset it adds to the index. Throws at the first
// bad or duplicate asset, before anything has been written.
Json buildIndex(const fs::path &folder, const std::string &bundleName, std::vector<Packed> &files) {
    Json index;
    index["format"] = 1;
    index["name"] = bundleName;
    Json assets = Json::array();
    std::map<std::string, std::set<std::string>> names;   // type -> names, for duplicates
    auto claim = [&](const std::string &type, const std::string &name, const fs::path &src) {
        // insert().second is false when the name is already there. Names clash only within one
        // type: text/a.txt and text/a.md both claim TextAsset 'a' and fail, while a Sprite 'a'
        // beside a TextAsset 'a' is accepted.
        if (!names[type].insert(name).second)
            throw Failure{src.string() + ": a second " + type + " named '" + name + "'"};
    };
    // generic_string gives forward slashes on every platform, as zip entry names need.
    auto rel = [&](const fs::path &p) { return fs::relative(p, folder).generic_string(); };

    for (auto &p : filesUnder(folder / "templates")) {
        if (lower(p.extension().string()) != ".json") continue;
        std::string name = p.stem().string();
        // With exceptions turned off, a syntax error gives a discarded value, so the failure can
        // name the file. The parsed tree serves only as a check; the original bytes are what gets
        // packed.
        auto tree = Json::parse(readText(p), nullptr, false);
        if (tree.is_discarded() || !tree.is_object()) throw Failure{p.string() + ": not a JSON object"};
        claim("Template", name, p);
        assets.push_back({{"type", "Template"}, {"name", name}, {"file", rel(p)}});
        files.push_back({rel(p), p, false});
    }
    for (auto &p : filesUnder(folder / "sprites")) {
        if (lower(p.extension().string()) != ".png") continue;
        std::string name = p.stem().string();
        Json entry = {{"type", "Sprite"}, {"name", name}, {"file", rel(p)}};
        fs::path sideCar = p;
        sideCar.replace_extension(".json");
        // The side-car itself is not packed. The fields used from it are copied into the index
        // entry.
        if (fs::exists(sideCar)) {
            auto meta = Json::parse(readText(sideCar), nullptr, false);
            if (meta.is_discarded() || !meta.is_object()) throw Failure{sideCar.string() + ": not a JSON object"};
            // The presence of "sprites" decides the kind of asset: with it the image becomes a
            // SpriteSheet, without it the fields describe the whole image as one sprite.
            if (meta.contains("sprites")) {
                const auto &list = meta.at("sprites");
                if (!list.is_array()) throw Failure{sideCar.string() + ": \"sprites\" must be a list"};
                entry["type"] = "SpriteSheet";
                Json sprites = Json::array();
                for (const auto &s : list) {
                    if (!s.is_object() || !s.contains("name") || !s.at("name").is_string() ||
                        s.at("name").get<std::string>().empty())
                        throw Failure{sideCar.string() + ": every sprite needs a name"};
                    std::string sn = s.at("name").get<std::string>();
                    // Must come before s.at("rect") is read below: needRect is true here, so a
                    // sprite without a rect stops with a clear message.
                    checkSpriteFields(s, sideCar.string() + " (" + sn + ")", true);
                    // Sprites cut from a sheet share the "Sprite" names with standalone images, so
                    // a sheet's 'coin' and a sprites/coin.png of its own cannot both exist.
                    claim("Sprite", sn, sideCar);
                    Json one = {{"name", sn}, {"rect", s.at("rect")}};
                    if (s.contains("pivot")) one["pivot"] = s.at("pivot");
                    for (const char *key : {"pixelsPerUnit", "border"})
                        if (s.contains(key)) one[key] = s.at(key);
                    sprites.push_back(one);
                }
                entry["sprites"] = sprites;
            } else {
                checkSpriteFields(meta, sideCar.string(), false);
                for (const char *key : {"rect", "pivot", "pixelsPerUnit", "border"})
                    if (meta.contains(key)) entry[key] = meta.at(key);
            }
        }
        // Claimed only now because the side-car may have changed the type. Sheets have names of
        // their own, so a sheet 'cards' may hold a sprite that is also called 'cards'.
        if (entry["type"] == "Sprite") claim("Sprite", name, p);
        else claim("SpriteSheet", name, p);
        assets.push_back(entry);
        // PNG data is already deflated, so it is stored without a second compression.
        files.push_back({rel(p), p, true});
    }
    for (auto &p : filesUnder(folder / "audio")) {
        std::string ext = lower(p.extension().string());
        if (ext != ".wav" && ext != ".ogg") continue;
        claim("AudioClip", p.stem().string(), p);
        assets.push_back({{"type", "AudioClip"}, {"name", p.stem().string()}, {"file", rel(p)}});
        // Ogg audio is already compressed and is stored; wav is raw enough to gain from deflate.
        files.push_back({rel(p), p, ext == ".ogg"});
    }
    for (auto &p : filesUnder(folder / "text")) {
        claim("TextAsset", p.stem().string(), p);
        assets.push_back({{"type", "TextAsset"}, {"name", p.stem().string()}, {"file", rel(p)}});
        files.push_back({rel(p), p, false});
    }
    for (auto &p : filesUnder(folder / "fonts")) {
        std::string ext = lower(p.extension().string());
        if (ext != ".ttf" && ext != ".otf") continue;
        claim("Font", p.stem().string(), p);
        assets.push_back({{"type", "Font"}, {"name", p.stem().string()}, {"file", rel(p)}});
        files.push_back({rel(p), p, false});
    }
    // Looks only at the top level and only warns, so a stray file or an unknown folder does not
    // stop the build.
    for (auto &e : fs::directory_iterator(folder)) {
        std::string n = e.path().filename().string();
        if (n != "templates" && n != "sprites" && n != "audio" && n != "text" && n != "fonts")
            std::cerr << "bundle-packer: skipping " << e.path().string() << "\n";
    }
    index["assets"] = assets;
    return index;
}

void writeZip(const fs::path &out, const std::string &indexText, const std::vector<Packed> &files) {
    // A fixed time stamp keeps the output the same for the same input.
    constexpr time_t kStamp = 1577836800;   // 2020-01-01
    int err = 0;
    // ZIP_TRUNCATE drops whatever an earlier run left at this path, so no old entries carry over.
    zip_t *z = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw Failure{"cannot create " + out.string()};
    std::vector<std::string> buffers;
    // The zip sources point into these strings, so the vector must not reallocate: moving a short
    // string would move its bytes too. Three files need four places, the extra one being
    // index.json.
    buffers.reserve(files.size() + 1);
    auto add = [&](const std::string &name, std::string bytes, bool store) {
        buffers.push_back(std::move(bytes));
        // The last argument 0 leaves ownership of the bytes with buffers, which therefore has to
        // live until zip_close has read them.
        zip_source_t *src = zip_source_buffer(z, buffers.back().data(), buffers.back().size(), 0);
        zip_int64_t i = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            // A source belongs to the archive only once zip_file_add succeeds; before that it has
            // to be freed here.
            if (src) zip_source_free(src);
            // Copied before zip_discard, because the message belongs to the archive handle.
            std::string why = zip_strerror(z);
            zip_discard(z);
            throw Failure{"cannot add " + name + ": " + why};
        }
        zip_set_file_compression(z, zip_uint64_t(i), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(z, zip_uint64_t(i), kStamp, 0);
    };
    add("index.json", indexText, false);
    for (auto &f : files) add(f.zipName, readText(f.source), f.store);
    // libzip reads the buffers, compresses and writes the file here, so errors such as a full disk
    // show up at this point. A failed close leaves the handle open, hence the discard.
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        zip_discard(z);
        throw Failure{"cannot write " + out.string() + ": " + why};
    }
}

// Opens what was written and loads every asset, so a bundle that would not load is never shipped.
void verify(const fs::path &out) {
    std::string error;
    auto bundle = engine::AssetBundle::openFile(out.string(), &error);
    if (!bundle) throw Failure{error};
    for (auto &e : bundle->entries()) {
        if (e.type == "SpriteSheet") {
            // A sheet is checked by count: if the index lists 12 sprites and 11 come back, the
            // bundle is rejected.
            if (bundle->subSprites(e.name).size() != e.sprites.size())
                throw Failure{"sprite sheet '" + e.name + "' does not load whole"};
            continue;
        }
        if (!bundle->load(e.type, e.name, &error)) throw Failure{error};
    }
}

// Packs one folder; the number of assets.
std::size_t packFolder(const fs::path &folder, const std::string &name, const fs::path &out) {
    // The temporary file sits beside the target ("a.bundle" becomes "a.bundle.tmp"), so the rename
    // stays on one file system and a reader never meets a half-written bundle.
    fs::path tmp = out;
    tmp += ".tmp";
    try {
        std::vector<Packed> files;
        Json index = buildIndex(folder, name, files);
        // A bare file name has an empty parent path, which create_directories must not be given.
        if (!out.parent_path().empty()) fs::create_directories(out.parent_path());
        writeZip(tmp, index.dump(2), files);
        verify(tmp);
        fs::rename(tmp, out);
        // A sprite sheet counts as one asset, however many sprites it holds.
        return index["assets"].size();
    } catch (...) {
        // The error code overload does not throw, so a failed clean-up cannot replace the
        // exception being passed on.
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
}

// Depends only on the bytes, so an unchanged bundle keeps its version id. This relies on
// writeZip's fixed time stamp and the sorted file order.
std::string versionOf(const std::string &bytes) {
    std::uint64_t h = 1469598103934665603ULL;   // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    // 16 hex digits and the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Each direct subfolder becomes one bundle named after it. The manifest is written last, once
// every bundle is in place.
void packCdn(const fs::path &bundles, const fs::path &out, const std::string &brand) {
    fs::create_directories(out);
    Json manifest = Json::object();
    std::vector<fs::path> folders;
    if (fs::is_directory(bundles))
        for (auto &e : fs::directory_iterator(bundles))
            if (e.is_directory()) folders.push_back(e.path());
    std::sort(folders.begin(), folders.end());
    for (auto &folder : folders) {
        std::string name = folder.filename().string();
        // The name becomes a cache folder name on the device.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '.' || c == '_' || c == '-';
            }))
            throw Failure{folder.string() + ": a bundle name is letters, digits, '.', '_' or '-'"};
        fs::path file = out / (name + ".bundle");
        std::size_t assets = packFolder(folder, name, file);
        // Read back from the finished file, so that size and version describe exactly the bytes to
        // be served.
        std::string bytes = readText(file);
        // Only the key is lowercased: with brand "ktza", a folder "Slots" gets the key
        // "ktza/slots" while fileName and filePath keep the capital. The size is written as a
        // string.
        manifest[lower(brand + "/" + name)] = {{"fileName", name},
                                               {"filePath", name + ".bundle"},
                                               {"fileSize", std::to_string(bytes.size())},
                                               {"versionId", versionOf(bytes)}};
        std::cout << "bundle-packer: " << file.string() << ": " << assets << " assets\n";
    }
    std::ofstream(out / "manifest.json") << manifest.dump(1) << "\n";
}

int usage() {
    std::cerr << "usage: bundle-packer <folder> <out-file> [--name <bundle name>]\n"
                 "       bundle-packer --cdn <bundles folder> <out folder> [--brand <brand id>]\n";
    // Exit code 2 marks a wrong command line; 1 marks a failed build.
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string name, brand = "ktza";
    bool cdn = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option without its value falls through to the positional arguments. "in out --name"
        // thus gives three of them and ends in the usage text.
        if (args[i] == "--name" && i + 1 < args.size()) name = args[++i];
        else if (args[i] == "--brand" && i + 1 < args.size()) brand = args[++i];
        else if (args[i] == "--cdn") cdn = true;
        else positional.push_back(args[i]);
    }
    if (positional.size() != 2) return usage();
    try {
        if (cdn) {
            packCdn(positional[0], positional[1], brand);
            return 0;
        }
        fs::path folder = positional[0], out = positional[1];
        if (!fs::is_directory(folder)) throw Failure{folder.string() + " is not a folder"};
        if (name.empty()) name = fs::absolute(folder).lexically_normal().filename().string();
        std::size_t assets = packFolder(folder, name, out);
        std::cout << "bundle-packer: " << out.string() << ": " << assets << " assets\n";
    } catch (const Failure &f) {
        std::cerr << "bundle-packer: " << f.message << "\n";
        return 1;
    } catch (const std::exception &e) {
        // Reached by errors from the libraries, such as a folder that cannot be created or a
        // rename that fails.
        std::cerr << "bundle-packer: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
