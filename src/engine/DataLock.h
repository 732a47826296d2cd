#pragma once
#include <memory>
#include <string>

namespace engine {

// An exclusive lock on a data folder for as long as the object lives, so that two modules (in
// two processes, or one process) never share settings, the bundle cache or their temporary files.
// The lock is the kernel's (flock on <folder>/.lock): it ends with the process, however that ends.
class DataLock {
public:
    // Null, with *error set, when another module holds the folder or it can't be locked.
    static std::unique_ptr<DataLock> acquire(const std::string &folder, std::string *error = nullptr);
    ~DataLock();
    DataLock(const DataLock &) = delete;
    DataLock &operator=(const DataLock &) = delete;

private:
    explicit DataLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
