// The resting half of the broad phase: a uniform grid of square columns over the ground plane (x and z; the worlds
// here are flat, so height does not split them), tiled over a fixed table of buckets, where each collider that
// stands still is filed, with its bounds, in every column its bounds reach. A query walks the columns of one box
// and meets each filed collider it overlaps once. Colliders that reach too many columns are kept in a short list
// of their own instead. The filings of all buckets share one pool of entries, linked bucket by bucket, so the grid
// stops allocating once it has held the most filings it ever holds at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class BroadPhaseGrid {
public:
    // About the width of the colliders that stand in a world (a turned producer's box reaches 1.7): each is filed
    // in few columns, and a small moving box meets few columns and few filings in each.
    static constexpr float CellSize = 2.0f;

    bool Empty() const { return filedCount == 0; }

    void Insert(uint32_t slot, const Bounds& bounds);
    // Takes out a slot filed with these bounds.
    void Remove(uint32_t slot, const Bounds& bounds);

    // Calls `visit(slot)` once for every filed slot whose bounds intersect `bounds`.
    template <typename Visit>
    void ForEachOverlap(const Bounds& bounds, Visit&& visit) const;

private:
    // The columns a box reaches, first to last along x and z.
    struct CellRange {
        int32_t firstX = 0;
        int32_t lastX = 0;
        int32_t firstZ = 0;
        int32_t lastZ = 0;
    };
    struct Filed {
        Bounds bounds;
        uint32_t slot;
        uint32_t next;  // the bucket's next filing, or kEnd
    };
    static constexpr uint32_t kEnd = ~uint32_t{0};

    static constexpr uint32_t kTileSide = 64;
    static constexpr uint32_t kBucketCount = kTileSide * kTileSide;
    // A box that reaches more columns than this along x or z is listed apart rather than filed in each of them.
    static constexpr float kMaxSpan = 8.0f * CellSize;
    // Far enough out that every real world fits, near enough that no column number overflows.
    static constexpr float kFarthestCell = 1.0e9f;

    // The floor of coordinate / CellSize, for coordinates within kFarthestCell.
    static int32_t CellOf(float coordinate) {
        const float scaled = coordinate / CellSize;
        const auto truncated = static_cast<int32_t>(scaled);
        return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0);
    }
    // False when the box reaches too many columns (or is not finite).
    static bool CellsOf(const Bounds& bounds, CellRange& cells);
    // The buckets tile the ground kTileSide columns by kTileSide, so that the few columns of one look-up, next to
    // each other along z, mostly share a cache line of heads; columns a whole tile apart share buckets.
    static uint32_t BucketOf(int32_t x, int32_t z) {
        return static_cast<uint32_t>(x) % kTileSide * kTileSide + static_cast<uint32_t>(z) % kTileSide;
    }
    // The bucket of the first column that two intersecting boxes both reach.
    static uint32_t FirstSharedBucket(const Bounds& a, const Bounds& b) {
        return BucketOf(CellOf(std::max(a.min.x, b.min.x)), CellOf(std::max(a.min.z, b.min.z)));
    }
    template <typename Action>
    static void ForEachBucket(const CellRange& cells, Action&& action) {
        for (int32_t x = cells.firstX; x <= cells.lastX; ++x)
            for (int32_t z = cells.firstZ; z <= cells.lastZ; ++z)
                action(BucketOf(x, z));
    }

    bool Occupied(uint32_t bucket) const { return (occupied[bucket / 64] >> (bucket % 64)) & 1u; }

    std::vector<uint32_t> heads = std::vector<uint32_t>(kBucketCount, kEnd);  // each bucket's first filing
    // One bit a bucket, set while it holds a filing: a look-up reads these few cache lines, which stay near at hand,
    // and the bucket's head only where there is something to meet (most columns a moving box reaches are empty).
    std::vector<uint64_t> occupied = std::vector<uint64_t>(kBucketCount / 64, 0);
    std::vector<Filed> pool;  // the filings, and the free ones linked from `freeFiling`
    uint32_t freeFiling = kEnd;
    std::vector<Filed> oversized;
    size_t filedCount = 0;
};

template <typename Visit>
void BroadPhaseGrid::ForEachOverlap(const Bounds& bounds, Visit&& visit) const {
    if (Empty()) return;
    for (const Filed& filed : oversized)
        if (bounds.Intersects(filed.bounds)) visit(filed.slot);
    // A box is filed once per bucket it reaches, so it is met again in each of its other columns (and in the
    // columns that hash alike): it counts only in the bucket of the first column both boxes reach.
    auto visitBucket = [&](uint32_t bucket) {
        if (!Occupied(bucket)) return;
        for (uint32_t at = heads[bucket]; at != kEnd; at = pool[at].next) {
            const Filed& filed = pool[at];
            if (bounds.Intersects(filed.bounds) && FirstSharedBucket(bounds, filed.bounds) == bucket) visit(filed.slot);
        }
    };
    CellRange cells;
    if (CellsOf(bounds, cells)) {
        ForEachBucket(cells, visitBucket);
    } else {
        for (uint32_t bucket = 0; bucket < kBucketCount; ++bucket)
            visitBucket(bucket);
    }
}

}  // namespace engine
