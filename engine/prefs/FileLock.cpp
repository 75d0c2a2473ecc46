// The lock file's descriptor and its flock; closing the descriptor (or the process dying) releases the lock.
#include "engine/prefs/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

// Every attempt locks a fresh descriptor, which replaces `fd` only after flock succeeds, so a
// failed Acquire leaves an earlier lock as it was.
FileLock::~FileLock() {
    if (fd >= 0) close(fd);
}

FileLock::Result FileLock::Acquire(const std::filesystem::path& path, std::error_code& error) {
    const int opened = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) {
        error = std::error_code(errno, std::generic_category());
        return Result::Failed;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so the cause is kept first. HeldElsewhere leaves `error`
        // untouched.
        const int cause = errno;
        close(opened);
        if (cause == EWOULDBLOCK) return Result::HeldElsewhere;
        error = std::error_code(cause, std::generic_category());
        return Result::Failed;
    }
    if (fd >= 0) close(fd);
    fd = opened;
    return Result::Acquired;
}

bool FileLock::Holds(const std::filesystem::path& path) const {
    struct stat held {}, named {};
    // Device and inode together identify a file; when the path names nothing, stat fails and the
    // answer is false.
    return fd >= 0 && fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace engine
