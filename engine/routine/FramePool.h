// Recycles coroutine frames by size class, so routines started while playing take no memory from the heap once
// their sizes have been seen.
#pragma once

#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

}  // namespace engine
