/*
 * Gathers independent helpers for paths, text, treemap layout, connectivity and device checks.
 * Reading a sprite and copying a file both go through insideDataFolder, which resolves the path
 * before comparing it, while DataPathWithDirectory checks the text of a relative path. The
 * connectivity check runs from an address through ProbePage to a short page text, which
 * ApplyConnectivityProbe turns into a verdict and records in internetAvialble and the
 * InternetValidator. The layout and colour helpers depend on their arguments alone.
 */
#include "services/Utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/web/WebRequest.h"
#include "services/InternetValidator.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;

namespace {

// Judges the text without consulting the disk. Only a whole component equal to \"..\" is refused,
// so \"a..b\" passes while \"a/../b\" does not.
bool safeRelative(const std::string &rel) {
    if (rel.find('\0') != std::string::npos) return false;
    fs::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (auto &part : p)
        if (part == "..") return false;
    return true;
}

std::string floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// UTF-8 to UTF-16 code units; bad bytes become U+FFFD.
std::u16string utf16(const std::string &s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1f; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0f; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { out.push_back(0xfffd); ++i; continue; }
        // A sequence cut off by the end of the string becomes one U+FFFD, whatever bytes of it
        // were present.
        if (i + n > s.size()) { out.push_back(0xfffd); break; }
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Skips the lead byte alone, so the byte that broke the sequence is read again as a
        // possible start.
        if (!ok) { out.push_back(0xfffd); ++i; continue; }
        i += n;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give D83D
            // and lower ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Lays the strip out again with one more area. Each rectangle keeps its area while the strip's
// thickness grows to hold the sum. In a 6 by 4 space, a vertical strip holding area 6 is 1.5 wide
// and 4 high; adding another 6 makes it 3 wide, with two rectangles 2 high. The strip must span
// the full side of the space, since the thickness is computed from it.
std::vector<Rect> addRect(const std::vector<Rect> &strip, float area, Rect space, bool vertical) {
    std::vector<Rect> out;
    if (vertical) {
        if (strip.empty()) return {{space.x, space.y, area / space.height, space.height}};
        float sum = area;
        for (auto &r : strip) sum += r.width * r.height;
        float w = sum / space.height;
        float y = space.y;
        for (auto &r : strip) {
            float h = r.width * r.height / w;
            out.push_back({r.x, y, w, h});
            y += h;
        }
        out.push_back({space.x, y, w, area / w});
    } else {
        if (strip.empty()) return {{space.x, space.y, space.width, area / space.width}};
        float sum = area;
        for (auto &r : strip) sum += r.width * r.height;
        float h = sum / space.width;
        float x = space.x;
        for (auto &r : strip) {
            float w = r.width * r.height / h;
            out.push_back({x, r.y, w, h});
            x += w;
        }
        out.push_back({x, space.y, area / h, h});
    }
    return out;
}

} // namespace

namespace {
// The data folder's real path, and whether p (made absolute and resolved) lies inside it.
std::optional<fs::path> insideDataFolder(const std::string &p) {
    engine::Engine *e = engine::Engine::current();
    if (!e || p.empty() || p.find('\0') != std::string::npos) return std::nullopt;
    std::error_code ec;
    // weakly_canonical resolves links and \"..\" but accepts a tail that does not exist yet, which
    // a new FileCopy destination needs.
    fs::path root = fs::weakly_canonical(fs::absolute(e->dataDir(), ec), ec);
    if (ec) return std::nullopt;
    // A relative path is taken from the data folder, not from the working directory.
    fs::path candidate = fs::path(p).is_absolute() ? fs::path(p) : fs::path(e->dataDir()) / p;
    fs::path resolved = fs::weakly_canonical(fs::absolute(candidate, ec), ec);
    if (ec) return std::nullopt;
    // Compares whole components, so a sibling such as /data2 does not count as inside /data, as it
    // would in a text prefix test.
    auto r = root.begin();
    auto c = resolved.begin();
    for (; r != root.end(); ++r, ++c)
        if (c == resolved.end() || *r != *c) return std::nullopt;
    return resolved;
}
} // namespace

// Returns nothing only when the name is refused. An error while creating the folder is not
// reported, so a returned path does not prove that the folder exists.
std::optional<std::string> Utilities::DataPathWithDirectory(const std::string &dir) {
    if (!safeRelative(dir)) return std::nullopt;
    engine::Engine *e = engine::Engine::current();
    std::string base = e ? e->dataDir() : std::string(".");
    std::string path = base + "/Data/" + dir;
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

std::string Utilities::SerializeVector3(float x, float y, float z) {
    return floatText(x) + "," + floatText(y) + "," + floatText(z);
}

engine::Vector3 Utilities::DeserializeVector3(const std::string &text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Too few parts, empty text included, give the zero vector; parts beyond the third are
    // ignored.
    if (parts.size() < 3) return {0, 0, 0};
    float v[3];
    for (int i = 0; i < 3; ++i) {
        std::size_t used = 0;
        v[i] = std::stof(parts[static_cast<std::size_t>(i)], &used);   // throws on a part that is no float
    }
    return {v[0], v[1], v[2]};
}

bool Utilities::PageLooksOnline(const std::string &page) {
    static const std::string kWebPageMarker = "schema.org/WebPage";
    return !page.empty() && (page.find('1') != std::string::npos || page.find(kWebPageMarker) != std::string::npos);
}

std::string Utilities::FormattedString(float seconds) {
    // No duration in a NaN or an infinity, and one beyond a long long would not convert.
    if (!std::isfinite(seconds)) return "";
    // Just under the long long maximum of about 9.22e18, so the cast below is defined even for the
    // largest float. Anything that truncates to zero, such as 0.9, ends as empty text.
    constexpr double kLimit = 9e18;
    long long s = static_cast<long long>(std::clamp(static_cast<double>(seconds), -kLimit, kLimit));   // toward zero
    long long days = s / 86400, hours = (s % 86400) / 3600, minutes = (s % 3600) / 60, secs = s % 60;
    auto two = [](long long v) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02lld", v);
        return std::string(buf);
    };
    std::string text;
    if (days != 0) text = two(days) + "D :" + two(hours) + "H";
    if (hours != 0) text = two(hours) + "H :" + two(minutes) + "M";
    if (minutes != 0 || secs != 0) text = two(minutes) + "M :" + two(secs) + "S";
    return text;
}

// Builds a treemap strip by strip, giving each value a share of the target's area and returning
// rectangles in the order of the values. With equal values 1 and 1 in a 6 by 4 target, each gets
// area 12: the first closes a strip 3 wide and 4 high, and the second fills the remaining 3 by 4.
std::vector<Rect> Utilities::GetTreemapRects(const std::vector<float> &values, Rect target) {
    std::vector<Rect> result(values.size());
    if (values.empty()) return result;
    if (values.size() == 1) return {target};
    double total = 0;
    for (float v : values) total += v;
    float whole = target.width * target.height;
    auto area = [&](std::size_t i) { return total == 0 ? 0.f : static_cast<float>(whole * values[i] / total); };
    std::vector<Rect> strip;
    Rect space = target;
    bool vertical = target.width > target.height;
    for (std::size_t i = 0; i < values.size(); ++i) {
        strip = addRect(strip, area(i), space, vertical);
        float average = 0;
        for (auto &r : strip) average += r.height / r.width;
        average /= static_cast<float>(strip.size());
        bool last = i + 1 == values.size();
        float next = last ? 0.f : area(i + 1);
        auto trial = addRect(strip, next, space, vertical);
        float nextAspect = trial.back().height / trial.back().width;
        // Close the strip when its average height-to-width ratio is nearer to 1 than the next
        // rectangle's would be. The last value always closes it, or its strip would never reach
        // the result.
        if (last || std::fabs(1 - average) < std::fabs(1 - nextAspect)) {
            std::size_t k = strip.size();
            // i - k + 1 is the index of the strip's first value: with i = 4 and k = 3 the strip
            // fills results 2, 3 and 4.
            for (std::size_t j = 0; j < k; ++j) result[i - k + 1 + j] = strip[j];
            Rect f = strip.front();
            // Rectangles in a strip share its thickness, so the first one tells how much space to
            // cut off.
            if (vertical) space = {space.x + f.width, space.y, space.width - f.width, space.height};
            else space = {space.x, space.y + f.height, space.width, space.height - f.height};
            strip.clear();
            vertical = !vertical;
        }
    }
    return result;
}

// The same name always gives the same colour. UTF-16 units are summed into red, green and blue in
// turn, and each sum is folded into 96..223 to avoid very dark or very bright channels. For \"ab\"
// the channels are 193, 194 and 96, each over 255.
Color Utilities::GetColorForName(const std::string &name) {
    unsigned long long sum[3] = {0, 0, 0};
    auto units = utf16(name);
    for (std::size_t i = 0; i < units.size(); ++i) sum[i % 3] += units[i];
    auto channel = [](unsigned long long s) { return static_cast<float>((s % 128) + 96) / 255.f; };
    return {channel(sum[0]), channel(sum[1]), channel(sum[2]), 1.f};
}

// Tests for overlap, not containment. The comparisons are strict, so rectangles that merely share
// an edge do not count.
bool Utilities::IsInside(Rect lhs, Rect rhs) {
    return rhs.y < lhs.y + lhs.height && rhs.x < lhs.x + lhs.width && lhs.x < rhs.x + rhs.width &&
           lhs.y < rhs.y + rhs.height;
}

float Utilities::GetArea(Rect r) { return r.width * r.height; }

// Overlapping parts are counted once for each rectangle.
float Utilities::GetArea(const std::vector<Rect> &rects) {
    float sum = 0;
    for (auto &r : rects) sum += GetArea(r);
    return sum;
}

// Returns empty text on failure and exactly 80 characters otherwise. A successful reply with no
// body therefore comes back as 80 zero characters, which callers can tell from a failure. It
// changes no shared state, unlike ApplyConnectivityProbe.
std::string Utilities::ProbePage(const std::string &address, double timeoutSeconds, const std::atomic<bool> *cancel) {
    constexpr std::size_t kRead = 80;
    auto reply = engine::WebRequest::getBlocking(address, {}, timeoutSeconds, kRead, cancel);
    if (reply.result != engine::WebResult::Success || reply.status < 200 || reply.status > 298) return "";
    std::string page = reply.body.substr(0, kRead);
    page.resize(kRead, '\0');   // the part of the buffer the read did not fill
    return page;
}

std::string Utilities::GetHtmlFromUri(const std::string &address) { return ProbePage(address, 9.0); }

std::string Utilities::GetUrlForInternetValidation() {
    // A setting (the environment), so tests and closed networks can point it elsewhere.
    if (const char *v = std::getenv("CASINO_PROBE_URL"); v && *v) return v;
    return "http://www.google.com/";
}

bool Utilities::CheckInternetConnectivity() { return ApplyConnectivityProbe(GetHtmlFromUri(GetUrlForInternetValidation())); }

// Has three outcomes: an empty page clears the flag, a recognised page sets it and informs the
// validator, and an unrecognised page returns false but leaves the flag as it was.
bool Utilities::ApplyConnectivityProbe(const std::string &page) {
    if (page.empty()) {
        internetAvialble = false;
        return false;
    }
    if (!PageLooksOnline(page)) return false;
    if (InternetValidator *v = InternetValidator::Instance()) v->SetIsInternetAvailable(true);
    internetAvialble = true;
    return true;
}

int Utilities::SystemMemoryMB() { return engine::SystemInfo::systemMemorySizeMB(); }
int Utilities::GraphicsMemoryMB() { return engine::SystemInfo::graphicsMemorySizeMB(); }

bool Utilities::IsSmallerDevice() { return engine::Screen::height() <= 1080; }

bool Utilities::IsHighEndDevice() {
    // Taking the shorter side makes the answer the same in portrait and landscape.
    int shorter = std::min(engine::Screen::width(), engine::Screen::height());
    return SystemMemoryMB() >= 1024 && GraphicsMemoryMB() >= 128 && shorter >= 1080;
}

bool Utilities::IsIphoneXResolutionScreen() {
    // Width over height, so only landscape can pass: 2436 by 1125 gives about 2.17, while the same
    // screen upright gives 0.46.
    float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return static_cast<double>(ratio) > 2.1;
}

// Returns null for a refused path, an unreadable file or a failed decode; the unreadable file is
// the one case that logs nothing.
std::shared_ptr<engine::Sprite> Utilities::GetSpriteFromPath(const std::string &path) {
    auto resolved = insideDataFolder(path);
    if (!resolved) {
        engine::Log::warning("GetSpriteFromPath: refused a path outside the data folder");
        return nullptr;
    }
    std::ifstream in(*resolved, std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = resolved->stem().string();
    std::string error;
    auto texture = engine::Texture::fromPng(name, std::move(bytes), &error);
    if (!texture) {
        engine::Log::warning("GetSpriteFromPath: " + error);
        return nullptr;
    }
    return std::make_shared<engine::Sprite>(name, texture,
                                            engine::Rect{0, 0, float(texture->width()), float(texture->height())},
                                            engine::Vector2{-0.5f, 5.f}, 100.f);
}

// Takes its strings by value because they must outlive the suspension below. The destination is
// checked before the request, so a refused one causes no download.
engine::Routine Utilities::FileCopy(std::string source, std::string dest) {
    auto target = insideDataFolder(dest);
    if (!target) {
        engine::Log::warning("FileCopy: refused a destination outside the data folder");
        co_return;
    }
    auto request = engine::WebRequest::get(source)->send();
    co_await engine::waitFor(request);
    const std::string &text = request->text();
    // An empty reply writes nothing, so an existing destination keeps its content instead of being
    // truncated.
    if (!text.empty()) {
        std::error_code ec;
        fs::create_directories(target->parent_path(), ec);
        std::ofstream out(*target, std::ios::binary | std::ios::trunc);
        out << text;
    }
}

// Only the front hit decides: a UI object behind something on another layer does not count, nor
// does one already being destroyed.
bool Utilities::IsUIObject(engine::Vector2 screenPoint) {
    if (!engine::Engine::current()) return false;
    auto hits = engine::ui::EventSystem::get().raycastAll(screenPoint);
    if (hits.empty()) return false;
    engine::GameObject *first = hits.front().gameObject.get();
    return first && !first->isDestroying() && first->layer() == engine::GameObject::nameToLayer("UI");
}
