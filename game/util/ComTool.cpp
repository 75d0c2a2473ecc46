// The non-template operations of ComTool.
#include "game/util/ComTool.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace ringmerge {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// The visible extent at a given distance grows with the tangent of the half angle, not with the
// angle, so the ratio is applied to the tangent. A vertical 60 degrees at 1920 x 1080 gives tan 30
// = 0.577, times 1.778 = 1.026, hence about 91.5 degrees across. The last factor turns radians
// into degrees.
float ConvertFov(float degrees, float across, float along) {
    const float halfTan = std::tan(ComTool::AngleToRadian(degrees / 2.0f));
    return 2.0f * std::atan(halfTan * across / along) * 57.29578f;
}

// The turn, applied after the look rotation, that brings a model's own facing axis onto the look direction.
struct FacingCorrection {
    Vector3 facing;
    float degrees;
    Vector3 axis;
};
// Each turn carries its facing axis onto Forward. Forward itself has no row because the look
// rotation already points it at the target.
constexpr FacingCorrection kFacingCorrections[] = {
    {Vector3::Back(), 180.0f, Vector3::Up()},    {Vector3::Up(), 90.0f, Vector3::Right()},
    {Vector3::Down(), -90.0f, Vector3::Right()}, {Vector3::Left(), 90.0f, Vector3::Up()},
    {Vector3::Right(), -90.0f, Vector3::Up()},
};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Digits of "RGB", "RGBA", "RRGGBB" or "RRGGBBAA"; a short form repeats each digit (F = FF).
std::optional<Color> ParseHexDigits(std::string_view digits) {
    const size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;
    const size_t width = size <= 4 ? 1 : 2;
    // Alpha stays at 255, fully opaque, when the digits give only three channels.
    std::array<int, 4> channels = {255, 255, 255, 255};
    for (size_t c = 0; c < size / width; ++c) {
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const std::optional<int> digit = HexDigit(digits[c * width + i]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // Times 17 is the same as repeating the digit: A is 10, and 170 is AA.
        channels[c] = width == 1 ? value * 17 : value;
    }
    return Color{static_cast<float>(channels[0]) / 255.0f, static_cast<float>(channels[1]) / 255.0f,
                 static_cast<float>(channels[2]) / 255.0f, static_cast<float>(channels[3]) / 255.0f};
}

struct NamedColor {
    std::string_view name;
    std::string_view digits;
};
// Names must be in lower case, because the comparison folds only the caller's text.
constexpr NamedColor kNamedColors[] = {
    {"red", "ff0000"},    {"cyan", "00ffff"},   {"blue", "0000ff"},    {"darkblue", "00008b"}, {"lightblue", "add8e6"},
    {"purple", "800080"}, {"yellow", "ffff00"}, {"lime", "00ff00"},    {"fuchsia", "ff00ff"},  {"white", "ffffff"},
    {"silver", "c0c0c0"}, {"grey", "808080"},   {"gray", "808080"},    {"black", "000000"},    {"orange", "ffa500"},
    {"brown", "a52a2a"},  {"maroon", "800000"}, {"green", "008000"},   {"olive", "808000"},    {"navy", "000080"},
    {"teal", "008080"},   {"aqua", "00ffff"},   {"magenta", "ff00ff"},
};

// Folds ASCII letters of `a` only; `lowerB` has to be lower case already or it cannot match.
bool EqualsIgnoringCase(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lowerB[i]) return false;
    }
    return true;
}

}  // namespace

bool ComTool::IsSuccess(float probability) {
    // Makes a probability of 1 certain, whatever the random value turns out to be; the strict
    // comparison below makes 0 fail.
    if (probability >= 1.0f) return true;
    return engine::Random::Value() < probability;
}

// Picks the first index whose running sum exceeds the draw. Weights 2, 3, 5 total 10: draws 0 to 1
// give index 0, 2 to 4 give 1, 5 to 9 give 2. An entry of weight 0 adds nothing to the sum and is
// not picked by the loop. Mismatched counts and an empty list also return 0, so the caller must
// make sure that index 0 exists.
size_t ComTool::WeightedIndex(size_t count, const std::vector<int>& weightArr) {
    if (count != weightArr.size()) {
        engine::Log::Error(engine::Format("随机列表数量:{0}和权重列表数量:{1}不一", count, weightArr.size()));
        return 0;
    }
    int total = 0;
    for (int weight : weightArr)
        total += weight;
    const int r = engine::Random::Range(0, total);
    int runningSum = 0;
    for (size_t i = 0; i < count; ++i) {
        runningSum += weightArr[i];
        if (runningSum > r) return i;
    }
    return 0;
}

engine::RandomGenerator ComTool::FreshGenerator() {
    static uint64_t calls = 0;
    // The call counter keeps seeds apart when the clock has not moved between two calls: the
    // multiplier is odd, so different counts give different 64-bit products.
    const auto seed = static_cast<uint64_t>(engine::WallClock::Now()) ^ (++calls * 0x9E3779B97F4A7C15ull);
    return engine::RandomGenerator(seed);
}

// Strings are UTF-8: any byte of a non-ASCII character is outside '0'..'9', so it fails like any other non-digit.
bool ComTool::IsNumeric(std::string_view str) {
    // Signs, decimal points and spaces fail too. Length is not limited, so a string that passes
    // may still be too large for an int.
    if (str.empty()) return false;
    for (char c : str) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

float ComTool::FOVChangeV2H(float d) {
    return ConvertFov(d, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
}

float ComTool::FOVChangeH2V(float d) {
    return ConvertFov(d, static_cast<float>(engine::Screen::Height()), static_cast<float>(engine::Screen::Width()));
}

bool ComTool::CheckPosInCamera(Vector3 pos, float expandValue, const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return false;
    const Vector3 s = camera->WorldToScreenPoint(pos);
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // `expandValue` widens the screen on every side, and a negative one narrows it. With width
    // 1080 and 50, x must lie strictly between -50 and 1130.
    return -expandValue < s.x && s.x < width + expandValue && -expandValue < s.y && s.y < height + expandValue;
}

Vector3 ComTool::GetPosByCameraWidth(float width, CameraPosType posType, float heightReduceRatio, float intervalHeight,
                                     float& cameraHeight, float& cameraWidth, float& distance) {
    const engine::Camera* camera = engine::Camera::Main();
    // The three output values are left untouched on this path.
    if (!camera) return Vector3::Zero();
    const float aspect = camera->Aspect();
    const float h1 = width / aspect;
    const float h2 = 2.0f * width * (heightReduceRatio + 1.0f);
    // Takes the larger of two heights and keeps the aspect. Width 10, aspect 0.5 and ratio 0.25
    // give h1 = 20 and h2 = 25, so the view becomes 25 high and 12.5 wide.
    if (h1 > h2) {
        cameraWidth = width;
        cameraHeight = h1;
    } else {
        cameraHeight = h2;
        cameraWidth = h2 * aspect;
    }
    // The distance at which the camera's field of view spans `cameraHeight`: for 25 at 60 degrees,
    // about 21.65.
    distance = cameraHeight / (2.0f * std::tan(AngleToRadian(camera->fieldOfView) / 2.0f));
    const float offset = (0.5f - heightReduceRatio) * cameraHeight - intervalHeight;
    const engine::Node& node = camera->GetNode();
    const Vector3 ahead = node.Position() + node.Forward() * distance;
    switch (posType) {
        case CameraPosType::Up:
            return ahead + node.Up() * offset;
        case CameraPosType::Down:
            return ahead - node.Up() * offset;
        case CameraPosType::None:
            // None yields the zero vector, but height, width and distance have been filled in by
            // then.
            break;
    }
    return Vector3::Zero();
}

Quaternion ComTool::GetLookTarget(Vector3 selfPos, Vector3 targetPos, Vector3 selfDirection, Vector3 upwards) {
    const Vector3 v = targetPos - selfPos;
    using engine::Mathf::Approximately;
    // Coinciding points give no direction to look along, so this case is settled before
    // LookRotation.
    if (Approximately(v.x, 0.0f) && Approximately(v.y, 0.0f) && Approximately(v.z, 0.0f)) {
        return Quaternion::Identity();
    }
    const Quaternion look = Quaternion::LookRotation(v, upwards);
    for (const FacingCorrection& correction : kFacingCorrections) {
        // Only the listed axes are corrected; any other direction, such as a diagonal, gets the
        // plain look rotation.
        if (selfDirection == correction.facing)
            return look * Quaternion::AngleAxis(correction.degrees, correction.axis);
    }
    return look;
}

Quaternion ComTool::GetLookTarget(const engine::Node& node, Vector3 target) {
    return GetLookTarget(node.Position(), target, Vector3::Forward());
}

bool ComTool::IsNeedReset(int64_t lastResetDateTick) {
    // Compares calendar dates, not elapsed time: a reset at 23:59 is due again at 00:01, while one
    // at 00:01 is not due at 23:59 that day.
    return engine::DateTime::DateOf(lastResetDateTick) != engine::DateTime::DateOf(engine::WallClock::Now());
}

// Digits count only after '#', so "ff0000" without it is looked up as a name and, like any
// unreadable text, ends as white. "#F80" gives 255, 136, 0.
Color ComTool::HexToColor(std::string_view hex) {
    std::optional<Color> color;
    if (hex.starts_with('#')) {
        color = ParseHexDigits(hex.substr(1));
    } else {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(hex, named.name)) color = ParseHexDigits(named.digits);
        }
    }
    return color.value_or(Color::White());
}

// Fills a row along x, then rows along z, then layers upwards. With 3 per row and 4 rows, index 17
// leaves i = 5 in layer 1: x = 2 widths, y = 1 height, z = 1 length. Both counts must be non-zero,
// as they are divisors.
Vector3 ComTool::GetNodeInBox(int index, int allLie, int allLine, float width, float length, float height) {
    const int perLayer = allLie * allLine;
    const int i = index % perLayer;
    return {static_cast<float>(i % allLie) * width, static_cast<float>(index / perLayer) * height,
            static_cast<float>(i / allLie) * length};
}

}  // namespace ringmerge
