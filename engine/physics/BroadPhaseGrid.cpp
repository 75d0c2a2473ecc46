// Filing colliders into the grid's buckets and taking them out again.
#include "engine/physics/BroadPhaseGrid.h"

#include <cmath>

namespace engine {

bool BroadPhaseGrid::CellsOf(const Bounds& bounds, CellRange& cells) {
    // Also false for NaN.
    if (!(bounds.max.x - bounds.min.x <= kMaxSpan && bounds.max.z - bounds.min.z <= kMaxSpan &&
          std::fabs(bounds.min.x) < kFarthestCell && std::fabs(bounds.min.z) < kFarthestCell))
        return false;
    cells = {CellOf(bounds.min.x), CellOf(bounds.max.x), CellOf(bounds.min.z), CellOf(bounds.max.z)};
    return true;
}

void BroadPhaseGrid::Insert(uint32_t slot, const Bounds& bounds) {
    ++filedCount;
    CellRange cells;
    if (!CellsOf(bounds, cells)) {
        oversized.push_back({bounds, slot, kEnd});
        return;
    }
    ForEachBucket(cells, [&](uint32_t bucket) {
        // Two columns of one box that hash alike share the bucket's one filing (made just before, at its head).
        if (heads[bucket] != kEnd && pool[heads[bucket]].slot == slot) return;
        uint32_t at = freeFiling;
        if (at == kEnd) {
            at = static_cast<uint32_t>(pool.size());
            pool.emplace_back();
        } else {
            freeFiling = pool[at].next;
        }
        pool[at] = {bounds, slot, heads[bucket]};
        heads[bucket] = at;
        occupied[bucket / 64] |= uint64_t{1} << (bucket % 64);
    });
}

void BroadPhaseGrid::Remove(uint32_t slot, const Bounds& bounds) {
    --filedCount;
    CellRange cells;
    if (!CellsOf(bounds, cells)) {
        const auto it =
            std::find_if(oversized.begin(), oversized.end(), [slot](const Filed& f) { return f.slot == slot; });
        *it = oversized.back();
        oversized.pop_back();
        return;
    }
    ForEachBucket(cells, [&](uint32_t bucket) {
        for (uint32_t* link = &heads[bucket]; *link != kEnd; link = &pool[*link].next) {
            if (pool[*link].slot != slot) continue;
            const uint32_t at = *link;
            *link = pool[at].next;
            pool[at].next = freeFiling;
            freeFiling = at;
            if (heads[bucket] == kEnd) occupied[bucket / 64] &= ~(uint64_t{1} << (bucket % 64));
            return;
        }
        // Not found: another column of the box in the same bucket took it out already.
    });
}

}  // namespace engine
