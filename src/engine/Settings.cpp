/*
 * Keeps typed values in a map in memory and mirrors them to a JSON file. The constructor reads
 * that file once; after that, setters and deletions touch only the map and mark it dirty, and a
 * save writes the whole map to a temporary file that then takes the old one's place. In the file a
 * value is wrapped in an object whose single member names its type, so an int and a float of equal
 * value stay apart when read back. The map has no lock, so a call that changes it must not overlap
 * with another call.
 */
#include "engine/Settings.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ParseJson.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// dump() with its default error handler throws on a malformed byte sequence. Testing in the
// setters keeps such text out of the map, where it would make the dump in save() throw.
bool validUtf8(const std::string &s) {
    // The parse refuses what is not UTF-8, so a quoted dump that reads back is UTF-8.
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception &) {
        return false;
    }
}

bool fitsInt(const nlohmann::json &v) {
    // Unsigned values go first because is_number_integer() is true for them too:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range check
    // below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// The result is false in every case, so a setter can log and return in one statement.
bool refuse(const std::string &key, const char *why) {
    std::string shown = key.substr(0, 80);
    // A key may hold line breaks or broken UTF-8, and the cut at 80 bytes can split a character,
    // so control bytes and non-ASCII bytes become '?': "a\nb" is logged as "a?b".
    for (char &c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) c = '?';
    Log::error("settings: refused a value for '" + shown + "': " + why);
    return false;
}

} // namespace

Settings::Settings(std::string path) : path_(std::move(path)) { load(); }

Settings::~Settings() = default;

void Settings::load() {
    std::error_code ec;
    // Temporary files left by writes that never reached their rename are not the store. The
    // data folder's lock keeps other modules out, so none of them is still being written.
    fs::path self(path_);
    // Matches the names save() builds: for "settings.json" the prefix is "settings.json.tmp",
    // which "settings.json.tmp-812-3" starts with.
    std::string tmpPrefix = self.filename().string() + ".tmp";
    for (fs::directory_iterator it(self.parent_path().empty() ? fs::path(".") : self.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code e2;
        // symlink_status() doesn't follow links, so a link with a matching name is left alone. The
        // separate e2 keeps a failed removal from ending the loop, whose condition reads ec.
        if (name.rfind(tmpPrefix, 0) == 0 && fs::is_regular_file(it->symlink_status(e2))) fs::remove(it->path(), e2);
    }
    ec.clear();
    // Non-blocking, so that a FIFO put in the file's place can't hold the start up.
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    struct stat st {};
    // Asks the open descriptor, not the path, so the check and the reads below concern the same
    // file even if the path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::warning("settings: '" + path_ + "' is not a regular file; starting empty");
        return;
    }
    std::string text;
    char buf[65536];
    // read() may return less than the buffer holds, so pieces are appended until it returns 0 at
    // the end of the file. A call interrupted by a signal is repeated.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::string why;
    auto j = parseJson<nlohmann::json>(text, &why);
    // contains() has to come before j["values"], since operator[] on a non-const object would
    // insert a missing member.
    if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object()) {
        keepAside(j.is_discarded() ? why : "no \"values\" object");
        return;
    }
    std::size_t damaged = 0;
    for (auto &[key, v] : j["values"].items()) {
        // A well-formed entry looks like {"int": 5}. In other cases value is null and kind is
        // empty, which matches no branch below, so the null pointer is never followed.
        const nlohmann::json *value = v.is_object() && v.size() == 1 ? &*v.begin() : nullptr;
        const std::string kind = value ? v.begin().key() : std::string();
        // Entries go straight into values_ without changed(), so loading doesn't mark the store
        // dirty. A float entry takes a JSON integer too, but 1e39, though finite as a double,
        // exceeds the float range and counts as damaged.
        if (kind == "int" && fitsInt(*value))
            values_[key] = value->get<int>();
        else if (kind == "float" && value->is_number() && std::isfinite(value->get<double>()) &&
                 std::fabs(value->get<double>()) <= std::numeric_limits<float>::max())
            values_[key] = value->get<float>();
        else if (kind == "text" && value->is_string())
            values_[key] = value->get<std::string>();
        else
            ++damaged;
    }
    // Has to follow the loop: keepAside() moves or copies the file depending on whether values_ is
    // empty.
    if (damaged) keepAside(std::to_string(damaged) + " entries do not read; the others are kept");
}

void Settings::keepAside(const std::string &why) {
    std::error_code ec;
    std::string aside = path_ + ".damaged";
    // Takes the first free name, ".damaged", then ".damaged.1", ".damaged.2" and so on, so earlier
    // kept files aren't overwritten. A dangling link counts as taken too.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path_ + ".damaged." + std::to_string(n);
    // The readable entries stay in the file until the next save; a file with none moves aside.
    if (values_.empty()) fs::rename(path_, aside, ec);
    else fs::copy_file(path_, aside, ec);
    Log::warning("settings: '" + path_ + "' is damaged (" + why + "); the old file is kept as '" + aside + "'");
}

int Settings::getInt(const std::string &key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the key holds another type. Nothing is converted: after setInt("a",
    // 3), getFloat("a", 1) returns 1.
    if (auto *v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Settings::getFloat(const std::string &key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto *v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Settings::getString(const std::string &key, const std::string &fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto *v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool Settings::setInt(const std::string &key, int v) {
    if (!validUtf8(key)) return refuse(key, "the key is not UTF-8");
    // Assigning replaces the type along with the value, so a key that held a text holds an int
    // from here on.
    values_[key] = v;
    changed();
    return true;
}

bool Settings::setFloat(const std::string &key, float v) {
    // JSON has no NaN or infinity; the library would write null, which load() would count as
    // damaged.
    if (!std::isfinite(v)) return refuse(key, "the value is not a finite number");
    if (!validUtf8(key)) return refuse(key, "the key is not UTF-8");
    values_[key] = v;
    changed();
    return true;
}

bool Settings::setString(const std::string &key, const std::string &v) {
    if (!validUtf8(key) || !validUtf8(v)) return refuse(key, "the key or the text is not UTF-8");
    values_[key] = v;
    changed();
    return true;
}
bool Settings::hasKey(const std::string &key) const { return values_.count(key) != 0; }
void Settings::deleteKey(const std::string &key) {
    // Deleting an unknown key changes nothing and so causes no write.
    if (values_.erase(key) != 0) changed();
}
void Settings::deleteAll() {
    values_.clear();
    changed();
}

// Only sets flags, so many changes within a frame end in a single write by saveIfChanged().
void Settings::changed() {
    dirty_ = true;
    saveFailed_ = false;   // a new change is worth another try
}

bool Settings::save() {
    nlohmann::json values = nlohmann::json::object();
    for (auto &[k, v] : values_) {
        // An int 5 under "volume" becomes "volume": {"int": 5}, the form load() expects. A float
        // widens to double exactly and so reads back unchanged.
        if (auto *i = std::get_if<int>(&v)) values[k] = {{"int", *i}};
        else if (auto *f = std::get_if<float>(&v)) values[k] = {{"float", *f}};
        else values[k] = {{"text", std::get<std::string>(v)}};
    }
    std::string text = nlohmann::json{{"version", 1}, {"values", values}}.dump(1);
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    // The process id and the atomic counter keep names apart between processes and between
    // Settings objects. The file sits beside its target because a rename is atomic only within one
    // file system.
    std::string tmp = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Log::error("settings: can't write '" + tmp + "'");
        saveFailed_ = true;
        return false;
    }
    const char *p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write() may take only part of the data: if it takes 600 of 1000 bytes, the next round
        // writes the remaining 400 from offset 600.
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            fs::remove(tmp, ec);
            Log::error("settings: writing '" + tmp + "' failed");
            // The old file is still untouched and dirty_ stays set, so the change remains pending;
            // this flag stops saveIfChanged() from trying again each frame.
            saveFailed_ = true;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on a
    // file with incomplete content.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        fs::remove(tmp, ec);
        Log::error("settings: replacing '" + path_ + "' failed");
        saveFailed_ = true;
        return false;
    }
    dirty_ = false;
    saveFailed_ = false;
    return true;
}

void Settings::saveIfChanged() {
    // A direct call to save() looks at neither flag and writes in any case.
    if (dirty_ && !saveFailed_) save();
}

} // namespace engine
