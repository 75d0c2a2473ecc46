// The check that poses asked for together are the poses asked for one at a time, shared by the curve and the
// spline tests, and the distances it is run over.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

inline std::array<uint32_t, 3> Bits(Vector3 v) {
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}

// Distances that try a look-up of a curve of `length` whose table cuts it into about `steps` spans: the ends of a
// lap and their neighbouring floats, the step edges and theirs, laps before and after, NaN and the infinities, and an
// odd number of even steps from one lap back to two on, so that batches meet every phase of them.
inline std::vector<float> TrialDistances(float length, int steps) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> d = {0.0f,
                            -0.0f,
                            1e-30f,
                            -1e-30f,
                            -3.0f,
                            -length,
                            -length - 0.5f,
                            length,
                            std::nextafter(length, 0.0f),
                            std::nextafter(length, inf),
                            1.5f * length,
                            3.0f * length + 0.25f,
                            -7.5f * length,
                            std::numeric_limits<float>::quiet_NaN(),
                            inf,
                            -inf,
                            std::numeric_limits<float>::max()};
    for (int k = 0; k <= steps; ++k) {
        const float edge = length * static_cast<float>(k) / static_cast<float>(steps);
        const float below = std::nextafter(edge, -inf);
        const float above = std::nextafter(edge, inf);
        d.insert(d.end(), {edge, below, std::nextafter(below, -inf), above, std::nextafter(above, inf)});
    }
    constexpr int kEven = 997;
    for (int i = 0; i < kEven; ++i)
        d.push_back((-1.0f + 3.0f * static_cast<float>(i) / static_cast<float>(kEven)) * length);
    return d;
}

// Asks `curve` (anything with PoseAt and PosesAt) for the poses at `distances` in batches of every size from one to
// nine, so that every count of lanes left over comes up, and expects the single poses' bits, NaN included.
template <typename Curve>
void ExpectBatchesAreSinglePoses(const Curve& curve, std::span<const float> distances, const std::string& what) {
    std::vector<Vector3> positions(distances.size());
    std::vector<Vector3> tangents(distances.size());
    for (size_t size = 1; size <= 9; ++size) {
        std::fill(positions.begin(), positions.end(), Vector3{-1, -1, -1});
        std::fill(tangents.begin(), tangents.end(), Vector3{-1, -1, -1});
        for (size_t first = 0; first < distances.size(); first += size) {
            const size_t count = std::min(size, distances.size() - first);
            curve.PosesAt(distances.subspan(first, count), std::span(positions).subspan(first, count),
                          std::span(tangents).subspan(first, count));
        }
        for (size_t i = 0; i < distances.size(); ++i) {
            Vector3 position;
            Vector3 tangent;
            curve.PoseAt(distances[i], position, tangent);
            EXPECT_EQ(Bits(positions[i]), Bits(position))
                << what << ": position at " << distances[i] << " in batches of " << size;
            EXPECT_EQ(Bits(tangents[i]), Bits(tangent))
                << what << ": tangent at " << distances[i] << " in batches of " << size;
        }
    }
}

}  // namespace engine
