/*
 * Carries out one-line text commands by calling the module's C interface. A line is trimmed, split
 * into a command word and the rest, and its arguments are checked before the module is called. The
 * helpers report failure as false or null with a reason, which run puts behind "!error". Tap maps
 * are read when a command first needs them and kept by game id for later ones.
 */
#include "bridge/stdio/ToolCommands.h"

#include <charconv>
#include <vector>

#include "engine/Screen.h"
#include "engine/render/PngFile.h"

namespace tools {
namespace {

// The words are views into s, so they must not outlive its text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end leave i equal to b, and no empty word is added.
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// A carriage return is dropped at the end only, so lines ending in CR LF work too.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be the number: "12x" fails because parsing stops before the x, and a value
// too large for long long fails through ec. Use out only after true, as an out-of-range number may
// already have been written to it.
bool integer(std::string_view s, long long lo, long long hi, long long &out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

} // namespace

bool tapObject(cm_module *m, const std::string &path, std::string &error) {
    double x, y, w, h;
    if (cm_object_rect(m, path.c_str(), &x, &y, &w, &h) != 0) {
        error = "no active object at " + path;
        return false;
    }
    // Both events go to the same point with no frame between them. A rectangle at x 100 with width
    // 40 is tapped at x 120.
    cm_pointer(m, 0, CM_POINTER_DOWN, x + w / 2, y + h / 2);
    cm_pointer(m, 0, CM_POINTER_UP, x + w / 2, y + h / 2);
    return true;
}

// Adding to a std::map does not move its entries, so pointers returned earlier stay valid. A
// failed read is not kept and is tried again next time, but a map once read is not reloaded if its
// file changes.
const TapMap *ToolCommands::mapOf(const std::string &gameId, std::string &error) {
    if (auto it = maps_.find(gameId); it != maps_.end()) return &it->second;
    std::string file = TapMap::fileFor(content_, gameId);
    if (file.empty()) {
        error = "not a game id: " + gameId;
        return nullptr;
    }
    auto map = TapMap::read(file, error);
    if (!map) return nullptr;
    return &maps_.emplace(gameId, std::move(*map)).first->second;
}

bool snapshot(cm_module *m, const std::string &path, std::string &error) {
    int w = engine::Screen::width(), h = engine::Screen::height();
    // Four bytes a pixel with no padding between rows: 1080 by 1920 takes 8294400 bytes. The sizes
    // are widened before multiplying so that the product is not computed in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (cm_render(m, pixels.data(), w, h, w * 4) != 0) {
        error = "the frame could not be drawn (see the log)";
        return false;
    }
    return engine::render::writePng(path, pixels.data(), w, h, w * 4, &error);
}

std::string ToolCommands::run(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '!') return "!error not a tool command";
    line.remove_prefix(1);
    std::size_t space = line.find_first_of(" \t");
    // Without a blank, space is npos and substr takes the whole line as the command.
    std::string_view command = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));
    auto args = words(rest);
    std::string error;
    if (command == "tap") {
        // The path is taken from rest, not from args, so object names may contain spaces.
        if (rest.empty()) return "!error usage: !tap <object path>";
        if (!tapObject(module_, std::string(rest), error)) return "!error " + error;
        return {};
    }
    if (command == "tapname") {
        if (args.size() != 2) return "!error usage: !tapname <game id> <control>";
        const TapMap *map = mapOf(std::string(args[0]), error);
        if (!map) return "!error " + error;
        const std::string *path = map->path(args[1]);
        if (!path) return "!error " + std::string(args[0]) + " has no control " + std::string(args[1]);
        if (!tapObject(module_, *path, error)) return "!error " + std::string(args[1]) + ": " + error;
        return {};
    }
    if (command == "frames") {
        long long n;
        if (args.size() != 1 || !integer(args[0], 1, 1000000, n)) return "!error usage: !frames <1..1000000>";
        // The frames run back to back, each dt_ seconds long in game time, without waiting for
        // real time to pass.
        for (long long i = 0; i < n; ++i) cm_tick(module_, dt_);
        return {};
    }
    if (command == "screen") {
        long long w, h;
        // args[2] exists only when there are three words; any other count leaves device empty and
        // ends in the usage message.
        std::optional<int> device = args.size() == 3 ? deviceByName(args[2]) : std::nullopt;
        if (args.size() != 3 || !integer(args[0], 1, 32768, w) || !integer(args[1], 1, 32768, h) || !device)
            return "!error usage: !screen <width 1..32768> <height 1..32768> <portrait|portraitUpsideDown|"
                   "landscapeLeft|landscapeRight|faceUp|faceDown|unknown>";
        cm_screen(module_, static_cast<int>(w), static_cast<int>(h), *device);
        return {};
    }
    if (command == "snapshot") {
        if (rest.empty()) return "!error usage: !snapshot <file.png>";
        if (!snapshot(module_, std::string(rest), error)) return "!error " + error;
        return {};
    }
    return "!error unknown command !" + std::string(command);
}

} // namespace tools
