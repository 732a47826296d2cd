#pragma once
// A benchmark's scratch folder, <temp>/<prefix>-<pid>: made empty on first use and removed when the
// program ends, also when its benchmarks were filtered out or skipped with an error. The folders of
// runs that died on the way (a crash, an abort) are swept when a later run makes its own. Header-only,
// as the benchmarks don't link the tests' support library.
#include <cerrno>
#include <filesystem>
#include <signal.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace scratch {

class Dir {
public:
    // Meant to be a namespace-scope object: made before, and so removed after, every function-local
    // static that keeps files in it.
    explicit Dir(std::string prefix) : prefix_(std::move(prefix)) {}
    Dir(const Dir &) = delete;
    Dir &operator=(const Dir &) = delete;
    ~Dir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path &path() {
        if (path_.empty()) {
            namespace fs = std::filesystem;
            std::error_code ec;
            fs::path temp = fs::temp_directory_path();
            sweep(temp);
            path_ = temp / (prefix_ + "-" + std::to_string(::getpid()));
            fs::remove_all(path_, ec);
            fs::create_directories(path_);
        }
        return path_;
    }
    std::filesystem::path operator/(const std::string &name) { return path() / name; }

private:
    // Only <prefix>-<digits> whose process is gone.
    void sweep(const std::filesystem::path &temp) const {
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(temp, ec)) {
            std::string name = entry.path().filename().string();
            if (name.size() <= prefix_.size() + 1 || name.compare(0, prefix_.size() + 1, prefix_ + "-") != 0) continue;
            std::string digits = name.substr(prefix_.size() + 1);
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
            pid_t pid = pid_t(std::stol(digits));
            if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
            std::error_code rm;
            std::filesystem::remove_all(entry.path(), rm);
        }
    }

    std::string prefix_;
    std::filesystem::path path_;
};

}  // namespace scratch
