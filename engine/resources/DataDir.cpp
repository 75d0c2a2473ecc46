// The data folder beside the running executable.
#include "engine/resources/DataDir.h"

namespace engine {

std::filesystem::path DataDir() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (executable.parent_path() / ".." / "share" / "ringmerge").lexically_normal();
}

}  // namespace engine
