#include "engine/physics/BroadPhaseGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

Bounds Box(Vector3 center, Vector3 half) {
    return {center - half, center + half};
}

// Far enough along x that the columns there share buckets with the field's.
constexpr float kAliasedX = 4096.0f * BroadPhaseGrid::CellSize;
constexpr float kEdge = BroadPhaseGrid::CellSize;  // a column boundary

// Filed boxes of every kind: small ones in a field, ones that reach many columns, ones far away (whose columns
// share buckets with the field's), a box with no end, and pairs that only touch at a column boundary.
std::vector<Bounds> MixedBoxes() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> field(-30.0f, 30.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(
            Box({field(random), field(random) * 0.1f, field(random)}, {size(random), size(random), size(random)}));
    for (int i = 0; i < 20; ++i)
        boxes.push_back(Box({field(random), 0, field(random)}, {size(random) * 10, 1, size(random) * 10}));
    for (int i = 0; i < 20; ++i)
        boxes.push_back(Box({kAliasedX + field(random), 0, field(random)}, {0.5f, 0.5f, 0.5f}));
    boxes.push_back({{-Mathf::Infinity, -1, -Mathf::Infinity}, {Mathf::Infinity, 1, Mathf::Infinity}});
    boxes.push_back({{kEdge - 1.0f, 0, 0}, {kEdge, 1, 1}});
    boxes.push_back({{kEdge, 0, 0}, {kEdge + 1.0f, 1, 1}});
    return boxes;
}

// Each query must meet every filed box it intersects exactly once, and nothing else.
void ExpectQueriesMatchBruteForce(const BroadPhaseGrid& grid, const std::vector<Bounds>& boxes,
                                  const std::vector<bool>& filed, const std::vector<Bounds>& queries) {
    for (size_t q = 0; q < queries.size(); ++q) {
        std::map<uint32_t, int> met;
        grid.ForEachOverlap(queries[q], [&](uint32_t slot) { ++met[slot]; });
        std::map<uint32_t, int> expected;
        for (uint32_t slot = 0; slot < boxes.size(); ++slot)
            if (filed[slot] && queries[q].Intersects(boxes[slot])) expected[slot] = 1;
        ASSERT_EQ(met, expected) << "query " << q;
    }
}

TEST(BroadPhaseGridTest, QueriesMeetEachOverlappingBoxOnceWhateverItsSizeOrPlace) {
    const std::vector<Bounds> boxes = MixedBoxes();
    std::vector<Bounds> queries = MixedBoxes();
    queries.push_back({{kAliasedX - 3.0f, -5, -3}, {kAliasedX + 3.0f, 5, 3}});
    queries.push_back({{kEdge, 0.5f, 0.5f}, {kEdge, 0.5f, 0.5f}});  // a point on the shared face

    BroadPhaseGrid grid;
    EXPECT_TRUE(grid.Empty());
    std::vector<bool> filed(boxes.size(), true);
    for (uint32_t slot = 0; slot < boxes.size(); ++slot)
        grid.Insert(slot, boxes[slot]);
    EXPECT_FALSE(grid.Empty());
    ExpectQueriesMatchBruteForce(grid, boxes, filed, queries);

    for (uint32_t slot = 0; slot < boxes.size(); slot += 2) {
        grid.Remove(slot, boxes[slot]);
        filed[slot] = false;
    }
    ExpectQueriesMatchBruteForce(grid, boxes, filed, queries);

    // Filed again into columns that were emptied and columns that still held others.
    for (uint32_t slot = 0; slot < boxes.size(); slot += 2) {
        grid.Insert(slot, boxes[slot]);
        filed[slot] = true;
    }
    ExpectQueriesMatchBruteForce(grid, boxes, filed, queries);

    for (uint32_t slot = 0; slot < boxes.size(); ++slot)
        grid.Remove(slot, boxes[slot]);
    EXPECT_TRUE(grid.Empty());
    int met = 0;
    grid.ForEachOverlap(queries.back(), [&](uint32_t) { ++met; });
    EXPECT_EQ(met, 0);
}

}  // namespace
}  // namespace engine
