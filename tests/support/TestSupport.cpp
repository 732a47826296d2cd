/*
 * Backs the tests with throwaway folders, whole-file text access and a searchable record of log
 * output. Folders and log capture are tied to object lifetime: constructors set them up,
 * destructors undo them.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The pid separates processes and the counter separates objects within one: the third in
    // process 812 gets casino-test-812-2.
    path_ = std::filesystem::temp_directory_path() /
            ("casino-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Pids get reused, so a killed run may have left files under this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path &p, const std::string &text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string readFile(const std::filesystem::path &p) {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

LogCapture::LogCapture() {
    // The callback keeps this pointer until the destructor replaces it.
    engine::Log::toCallback([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::string(engine::logLevelName(level)) + ": " + std::string(text));
    });
}

// Logging goes to stderr afterwards, even if another capture was active before.
LogCapture::~LogCapture() { engine::Log::toStderr(); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string &needle) const {
    std::lock_guard lock(mutex_);
    // Lines are searched one by one, level prefix included, so a needle can't span two.
    for (auto &l : lines_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

std::string LogCapture::joined() const {
    std::lock_guard lock(mutex_);
    std::string s;
    for (auto &l : lines_) s += l + "\n";
    return s;
}

} // namespace testsupport
