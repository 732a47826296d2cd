/*
 * Turns the text of a tap map into a TapMap and finds controls in it by name. Reading a file hands
 * its whole text to the parser, which checks the screen, then the controls, then the optional
 * sections, and stops at the first fault with a message that starts with the file's name. Controls
 * must be collected before the optional sections, because the names in those are looked up among
 * them. The caller gets a complete map or none.
 */
#include "bridge/stdio/TapMap.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "casino/module.h"

namespace tools {

// The pointer leads into controls, so it holds only while the map lives and that list is
// unchanged.
const std::string *TapMap::path(std::string_view control) const {
    for (auto &[name, p] : controls)
        if (name == control) return &p;
    return nullptr;
}

// The list is a copy, in the order written. Steps that a listed control needs itself are not
// added, and an unknown control gives the same empty list as one that needs no steps.
std::vector<std::string> TapMap::tapsBefore(std::string_view control) const {
    for (auto &[name, list] : before)
        if (name == control) return list;
    return {};
}

// Names must match exactly, case included.
std::optional<int> deviceByName(std::string_view name) {
    static const std::pair<std::string_view, int> kNames[] = {
        {"unknown", CM_DEVICE_UNKNOWN},           {"portrait", CM_DEVICE_PORTRAIT},
        {"portraitUpsideDown", CM_DEVICE_PORTRAIT_UPSIDE_DOWN}, {"landscapeLeft", CM_DEVICE_LANDSCAPE_LEFT},
        {"landscapeRight", CM_DEVICE_LANDSCAPE_RIGHT}, {"faceUp", CM_DEVICE_FACE_UP},
        {"faceDown", CM_DEVICE_FACE_DOWN}};
    for (auto &[n, v] : kNames)
        if (n == name) return v;
    return std::nullopt;
}

std::optional<TapMap> TapMap::parse(std::string_view text, const std::string &file, std::string &error) {
    auto fail = [&](const std::string &why) -> std::optional<TapMap> {
        error = file + ": " + why;
        return std::nullopt;
    };
    // With exceptions turned off here, broken JSON comes back as a discarded value, which the next
    // line turns into an error.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    TapMap map;
    auto screen = j.find("screen");
    if (screen == j.end() || !screen->is_object()) return fail("no \"screen\" object");
    // Each key is paired with the field it fills, so width and height share one check.
    for (auto [key, out] : {std::pair{"width", &map.width}, std::pair{"height", &map.height}}) {
        auto v = screen->find(key);
        // The type is tested before the value is read, since get throws on a value that is not a
        // number. 1080 passes; 1080.0 is stored as a floating-point number and is refused, as are
        // 0 and 32769.
        if (v == screen->end() || !v->is_number_integer() || v->get<long long>() < 1 || v->get<long long>() > 32768)
            return fail(std::string("screen \"") + key + "\" is not a whole number of pixels from 1 to 32768");
        *out = v->get<int>();
    }
    auto device = screen->find("device");
    if (device == screen->end() || !device->is_string() ||
        (device->get<std::string>() != "portrait" && device->get<std::string>() != "landscapeLeft"))
        return fail("screen \"device\" is neither \"portrait\" nor \"landscapeLeft\"");
    // Both names let through above are in deviceByName's table, so the optional holds a value
    // here.
    map.device = *deviceByName(device->get<std::string>());
    auto controls = j.find("controls");
    if (controls == j.end() || !controls->is_object()) return fail("no \"controls\" object");
    for (auto &[name, p] : controls->items()) {
        if (name.empty()) return fail("a control without a name");
        if (!p.is_string() || p.get<std::string>().empty()) return fail("control " + name + ": no object path");
        map.controls.emplace_back(name, p.get<std::string>());
    }
    if (auto before = j.find("before"); before != j.end()) {
        if (!before->is_object()) return fail("\"before\" is not an object");
        for (auto &[name, list] : before->items()) {
            // A list may only belong to a known control; path already sees all of them, as
            // "controls" was read in full above.
            if (!map.path(name)) return fail("control " + name + " of \"before\" is not in \"controls\"");
            if (!list.is_array()) return fail("control " + name + ": \"before\" is not a list");
            std::vector<std::string> taps;
            for (auto &t : list) {
                // rfind from position 0 can match only at the start, so this asks whether the text
                // begins with the prefix.
                auto step = [&](std::string_view prefix) {
                    return t.is_string() && t.get_ref<const std::string &>().rfind(prefix, 0) == 0;
                };
                // A step such as "wait:2" is told by its prefix alone and kept as text; what
                // follows the prefix is not checked here. Any other step must name a control.
                bool other = step("reply:") || step("wait:");
                if (!t.is_string() || (!other && !map.path(t.get_ref<const std::string &>())))
                    return fail("control " + name + ": \"before\" names a control not in \"controls\"");
                taps.push_back(t.get<std::string>());
            }
            map.before.emplace_back(name, std::move(taps));
        }
    }
    if (auto dialogs = j.find("dialogs"); dialogs != j.end()) {
        if (!dialogs->is_array()) return fail("\"dialogs\" is not a list");
        for (auto &d : *dialogs) {
            if (!d.is_string() || !map.path(d.get_ref<const std::string &>()))
                return fail("\"dialogs\" names a control not in \"controls\"");
            map.dialogs.push_back(d.get<std::string>());
        }
    }
    return map;
}

std::optional<TapMap> TapMap::read(const std::string &file, std::string &error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return parse(text, file, error);
}

// With content folder "c", the id "abc-1" gives "c/taps/abc-1.json", while "a.b" gives an empty
// string. No check is made that the file exists.
std::string TapMap::fileFor(const std::string &contentDir, std::string_view gameId) {
    // The id comes from outside (a command line): it names a file, never a path.
    if (gameId.empty() || gameId.size() > 128) return {};
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : gameId)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
    return contentDir + "/taps/" + std::string(gameId) + ".json";
}

} // namespace tools
