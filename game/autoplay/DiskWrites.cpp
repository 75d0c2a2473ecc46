// Reading the process's write count.
#include "game/autoplay/DiskWrites.h"

#include <fstream>
#include <string>

namespace ringmerge {

// Reads label and number pairs, the colon being part of the label; a missing file or label gives
// nullopt.
std::optional<uint64_t> DiskBytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value)
        if (name == "write_bytes:") return value;
    return std::nullopt;
}

}  // namespace ringmerge
