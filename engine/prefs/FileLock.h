// An exclusive advisory lock (flock) on a lock file, held from Acquire until the lock is destroyed. Every FileLock
// opens the file anew, so a second holder is refused within one process as well as across processes.
#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

class FileLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file when missing and takes the lock without waiting; `error` says why it Failed.
    Result Acquire(const std::filesystem::path& path, std::error_code& error);
    // Whether the lock is held on the file that `path` names now (not on one since deleted or replaced).
    bool Holds(const std::filesystem::path& path) const;

private:
    int fd = -1;
};

}  // namespace engine
