#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

// The key/value settings store: integers, floats and texts, kept in memory and written by save()
// to one JSON file, atomically. A missing file starts empty; a damaged one (or one with damaged
// entries, whose readable entries are kept) is kept aside as <file>.damaged. Only a regular file
// is read.
class Settings {
public:
    explicit Settings(std::string path);
    ~Settings();

    int getInt(const std::string &key, int fallback = 0) const;
    float getFloat(const std::string &key, float fallback = 0) const;
    std::string getString(const std::string &key, const std::string &fallback = "") const;
    // A value the file can't hold (a float that is not finite, a text that is not UTF-8) is
    // refused with a logged reason: false, and the key keeps what it had.
    bool setInt(const std::string &key, int v);
    bool setFloat(const std::string &key, float v);
    bool setString(const std::string &key, const std::string &v);
    bool hasKey(const std::string &key) const;
    void deleteKey(const std::string &key);
    void deleteAll();
    // Writes the file; false with a logged reason when it can't.
    bool save();
    // Writes the file when something changed since the last save, and not again after a failed
    // write until the next change. The engine calls it at the end of each frame.
    void saveIfChanged();
    const std::string &path() const { return path_; }

private:
    void load();
    void keepAside(const std::string &why);
    void changed();
    using Value = std::variant<int, float, std::string>;
    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool saveFailed_ = false;
};

} // namespace engine
