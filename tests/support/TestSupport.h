#pragma once
// Small helpers shared by the test programs: temporary folders, files and captured log lines.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string &rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path &p, const std::string &text);
std::string readFile(const std::filesystem::path &p);

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines() const;
    bool contains(const std::string &needle) const;
    std::string joined() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace testsupport
