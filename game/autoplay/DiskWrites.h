// The bytes this process has caused to be written to disk so far, as the kernel counts them (/proc/self/io's
// write_bytes: pages of files it dirtied, whichever file). What a file system keeps in memory alone (tmpfs) counts
// nothing, and a platform without the count (the browser) has none.
#pragma once

#include <cstdint>
#include <optional>

namespace ringmerge {

std::optional<uint64_t> DiskBytesWritten();

}  // namespace ringmerge
