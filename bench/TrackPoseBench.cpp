// The convoy's poses on the track as a frame asks for them: 27 units and 3 head nodes a slot apart on the four-point
// loop of the widest ring, one by one and in one batch, and their level looks likewise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"

namespace {

constexpr size_t kPoses = 30;

struct Track {
    engine::Scene scene;
    engine::Spline& spline = scene.CreateNode("Path").AddComponent<engine::Spline>();
    std::vector<float> distances;
    std::vector<engine::Vector3> positions = std::vector<engine::Vector3>(kPoses);
    std::vector<engine::Vector3> tangents = std::vector<engine::Vector3>(kPoses);
    std::vector<engine::Quaternion> headings = std::vector<engine::Quaternion>(kPoses);

    Track() {
        spline.SetControlPointCount(4);
        for (size_t i = 0; i < 4; ++i) {
            const float angle = 90.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
            spline.SetControlPoint(i, {std::sin(angle) * 25.0f, 0.0f, std::cos(angle) * 25.0f});
        }
        spline.Refresh();
        for (size_t i = 0; i < kPoses; ++i)
            distances.push_back(engine::Mathf::Fmod(100.0f - 1.2f * static_cast<float>(i), spline.Length()));
    }
    // The convoy's next frame: every distance a little further on.
    void Advance() {
        for (float& d : distances)
            d = engine::Mathf::Fmod(d + 0.1f, spline.Length());
    }
};

void BM_TrackPosesOneByOne(benchmark::State& state) {
    Track track;
    AllocationScope scope(state);
    for (auto _ : state) {
        track.Advance();
        for (size_t i = 0; i < kPoses; ++i) {
            track.spline.PoseAt(track.distances[i], track.positions[i], track.tangents[i]);
            track.headings[i] = engine::Quaternion::LookRotationUnit(track.tangents[i]);
        }
        benchmark::DoNotOptimize(track.headings.data());
    }
}
BENCHMARK(BM_TrackPosesOneByOne);

void BM_TrackPosesBatched(benchmark::State& state) {
    Track track;
    AllocationScope scope(state);
    for (auto _ : state) {
        track.Advance();
        track.spline.PosesAt(track.distances, track.positions, track.tangents);
        engine::Quaternion::LookRotationsUnit(track.tangents, track.headings);
        benchmark::DoNotOptimize(track.headings.data());
    }
}
BENCHMARK(BM_TrackPosesBatched);

}  // namespace
