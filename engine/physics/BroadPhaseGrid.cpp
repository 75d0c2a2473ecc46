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
        oversized.push_back({bounds, slot});
        return;
    }
    ForEachBucket(cells, [&](uint32_t bucket) {
        std::vector<Filed>& list = buckets[bucket];
        // Two columns of one box that hash alike share the bucket's one filing (pushed just before).
        if (list.empty() || list.back().slot != slot) list.push_back({bounds, slot});
    });
}

void BroadPhaseGrid::Remove(uint32_t slot, const Bounds& bounds) {
    auto drop = [slot](std::vector<Filed>& list) {
        const auto it = std::find_if(list.begin(), list.end(), [slot](const Filed& f) { return f.slot == slot; });
        if (it == list.end()) return;  // another column of the box in the same bucket took it out already
        *it = list.back();
        list.pop_back();
    };
    --filedCount;
    CellRange cells;
    if (!CellsOf(bounds, cells)) {
        drop(oversized);
        return;
    }
    ForEachBucket(cells, [&](uint32_t bucket) { drop(buckets[bucket]); });
}

}  // namespace engine
