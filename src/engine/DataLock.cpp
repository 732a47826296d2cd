/*
 * Guards a data folder with a kernel lock on a file inside it, held through an open descriptor
 * from acquire until the object is destroyed.
 */
#include "engine/DataLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<DataLock> DataLock::acquire(const std::string &folder, std::string *error) {
    std::string path = (std::filesystem::path(folder) / ".lock").string();
    // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs started later;
    // O_NOFOLLOW makes the open fail if .lock is a symbolic link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = "can't open '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    // LOCK_NB fails at once instead of waiting for the holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so it is saved first.
        int e = errno;
        ::close(fd);
        if (error)
            *error = e == EWOULDBLOCK ? "the data folder '" + folder + "' is in use by another module"
                                      : "can't lock '" + path + "': " + std::strerror(e);
        return nullptr;
    }
    return std::unique_ptr<DataLock>(new DataLock(fd));
}

// Closing releases the lock; the .lock file stays for the next holder.
DataLock::~DataLock() { ::close(fd_); }

} // namespace engine
