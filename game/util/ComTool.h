// Stateless helpers that several features share: random draws, the daily-reset test, angle and field-of-view
// conversions, a look rotation with a facing correction, colour parsing and the grid placement of stacked objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "game/core/Singleton.h"

namespace ringmerge {

enum class CameraPosType : int { None = 0, Up = 1, Down = 2 };

class ComTool : public Singleton<ComTool> {
public:
    // Always true for probability >= 1; otherwise true with that probability.
    static bool IsSuccess(float probability);

    // A shuffled copy of `list`, drawn from the shared generator; `list` is untouched.
    template <typename T>
    static std::vector<T> ShuffleList(const std::vector<T>& list);

    // One element of `arr`, each with the chance of its weight in `weightArr`. Lengths that differ are logged and
    // give the first element, as does a total weight of zero or less; an empty `arr` gives T{}.
    template <typename T>
    static T RandomList(const std::vector<T>& arr, const std::vector<int>& weightArr);

    // Shuffles `arr` in place with a generator of its own and returns it. The generator is seeded from the wall
    // clock and a call count, so the shared sequence is left alone and a run with a set clock repeats itself.
    template <typename T>
    static std::vector<T>& RandomArr(std::vector<T>& arr);

    // True for a non-empty string of ASCII digits only; signs, points, blanks and non-ASCII characters fail.
    static bool IsNumeric(std::string_view str);

    static float AngleToRadian(float angle) { return angle * 0.017453292f; }
    static float RadianToAngle(float radian) { return radian / 3.1415927f * 180.0f; }
    // Vertical to horizontal field of view and back, in degrees, for the current screen's aspect.
    static float FOVChangeV2H(float d);
    static float FOVChangeH2V(float d);

    // The rotation that turns a model towards `targetPos`. `selfDirection` is the model's own facing axis (forward,
    // back, up, down, left or right); it is the axis that ends up pointing at the target. Identity when the two
    // positions (nearly) coincide.
    static engine::Quaternion GetLookTarget(engine::Vector3 selfPos, engine::Vector3 targetPos,
                                            engine::Vector3 selfDirection,
                                            engine::Vector3 upwards = engine::Vector3::Up());
    // The world rotation whose forward axis points from the node to `target`, up as close to world up as it goes.
    static engine::Quaternion GetLookTarget(const engine::Node& node, engine::Vector3 target);

    // True when the screen point of `pos` lies within the screen widened by `expandValue` pixels on every side
    // (depth ignored); `camera` null means the main camera, and without one nothing is in view.
    static bool CheckPosInCamera(engine::Vector3 pos, float expandValue, const engine::Camera* camera = nullptr);

    // A point in front of the main camera at the distance where the view is `width` wide (or, when that view would be
    // lower than 2 × width × (heightReduceRatio + 1), that high), moved up or down by the offset of the ratio;
    // writes the view's height, width and distance. The zero vector for `None` or without a main camera.
    static engine::Vector3 GetPosByCameraWidth(float width, CameraPosType posType, float heightReduceRatio,
                                               float intervalHeight, float& cameraHeight, float& cameraWidth,
                                               float& distance);

    // True when the local calendar date of `lastResetDateTick` is not today's (tick 0 is 0001-01-01).
    static bool IsNeedReset(int64_t lastResetDateTick);

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or an HTML colour name; opaque white when it does not parse.
    static engine::Color HexToColor(std::string_view hex);

    // Local position of object `index` in a box filled layer by layer, `allLie` across (x) and `allLine` deep (z)
    // per layer. The counts must be positive.
    static engine::Vector3 GetNodeInBox(int index, int allLie, int allLine, float width, float length, float height);

private:
    // The index RandomList returns for `count` elements.
    static size_t WeightedIndex(size_t count, const std::vector<int>& weightArr);
    static engine::RandomGenerator FreshGenerator();
};

template <typename T>
std::vector<T> ComTool::ShuffleList(const std::vector<T>& list) {
    std::vector<T> copy = list;
    for (size_t n = copy.size(); n >= 2; --n) {
        const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
        std::swap(copy[n - 1], copy[j]);
    }
    return copy;
}

template <typename T>
T ComTool::RandomList(const std::vector<T>& arr, const std::vector<int>& weightArr) {
    const size_t index = WeightedIndex(arr.size(), weightArr);
    return arr.empty() ? T{} : arr[index];
}

template <typename T>
std::vector<T>& ComTool::RandomArr(std::vector<T>& arr) {
    engine::RandomGenerator generator = FreshGenerator();
    const int length = static_cast<int>(arr.size());
    for (int i = 0; i < length; ++i) {
        std::swap(arr[static_cast<size_t>(i)], arr[static_cast<size_t>(generator.Range(0, length))]);
    }
    return arr;
}

}  // namespace ringmerge
