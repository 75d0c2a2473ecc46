// Power-of-two size classes from 64 bytes to 16 KiB, each a free list threaded through its blocks;
// larger frames go to the heap directly. Blocks are kept for the whole run.
#include "engine/routine/FramePool.h"

#include <array>
#include <bit>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kMinShift = 6;
constexpr std::size_t kMaxShift = 14;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kMaxShift - kMinShift + 1>& FreeLists() {
    static std::array<FreeBlock*, kMaxShift - kMinShift + 1> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    const std::size_t shift = std::bit_width(size > 1 ? size - 1 : 1);
    return shift < kMinShift ? 0 : shift - kMinShift;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls > kMaxShift - kMinShift) return ::operator new(size);
    FreeBlock*& head = FreeLists()[cls];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new (std::size_t{1} << (cls + kMinShift));
}

void FramePool::Release(void* block, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls > kMaxShift - kMinShift) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = FreeLists()[cls];
    head = new (block) FreeBlock{head};
}

}  // namespace engine
