// Root finding for MathTool and the line-circle intersections built on it.
#include "game/util/MathTool.h"

#include <cmath>
#include <stdexcept>

namespace ringmerge {
namespace {

using engine::Vector2;
using engine::Vector3;

// Roots along a line parallel to an axis: `fixed` is the line's constant coordinate, `centreFree` and `centreFixed`
// the circle centre's coordinates along and across the line.
std::pair<double, double> SolveAxisLine(double fixed, double centreFree, double centreFixed, double radius) {
    // The circle equation expanded for the free coordinate. For the line y = 3 and a circle of
    // radius 5 at the origin, c is 9 - 25 = -16 and the roots are 4 and -4.
    return MathTool::Solve(1.0, -2.0 * centreFree,
                           centreFree * centreFree + centreFixed * centreFixed - radius * radius + fixed * fixed -
                               2.0 * centreFixed * fixed);
}

}  // namespace

std::pair<double, double> MathTool::Solve(double a, double b, double c) {
    const double discriminant = b * b - 4.0 * a * c;
    // Zero passes, so a tangent line gives the same root twice.
    if (discriminant < 0.0) throw std::invalid_argument("The equation has no real solutions.");
    const double root = std::sqrt(discriminant);
    // Requires a to be non-zero. With a positive the larger root comes first: x² - 5x + 6 gives
    // (3, 2).
    return {(root - b) / (2.0 * a), (-b - root) / (2.0 * a)};
}

// The order of the results follows the coordinates, not the direction from linePos1 to linePos2:
// larger x first, or larger y first on a vertical line.
std::pair<Vector2, Vector2> MathTool::LineToCircleSolve(Vector2 linePos1, Vector2 linePos2, Vector2 centerPos,
                                                        double radius) {
    // Two identical points also match here and are treated as a horizontal line.
    if (linePos1.y == linePos2.y) {
        const auto [x1, x2] = SolveAxisLine(linePos1.y, centerPos.x, centerPos.y, radius);
        return {{static_cast<float>(x1), linePos1.y}, {static_cast<float>(x2), linePos1.y}};
    }
    // Must come before the slope is taken, which would divide by zero for a vertical line.
    if (linePos1.x == linePos2.x) {
        const auto [y1, y2] = SolveAxisLine(linePos1.x, centerPos.y, centerPos.x, radius);
        return {{linePos1.x, static_cast<float>(y1)}, {linePos1.x, static_cast<float>(y2)}};
    }
    // y = k·x + m, with slope and intercept in single precision.
    const float k = (linePos1.y - linePos2.y) / (linePos1.x - linePos2.x);
    const float m = linePos1.y - linePos1.x * k;
    const double offset = static_cast<double>(m) - centerPos.y;
    const double kd = k;
    // Puts k·x + m for y into the circle equation. For points (0, 1) and (1, 2) and radius 5 at
    // the origin, k and m are 1, the equation is 2x² + 2x - 24 = 0, and the crossings are (3, 4)
    // and (-4, -3).
    const auto [x1, x2] = Solve(kd * kd + 1.0, 2.0 * kd * offset - 2.0 * centerPos.x,
                                static_cast<double>(centerPos.x) * centerPos.x + offset * offset - radius * radius);
    const auto onLine = [k, m](double x) {
        const float xf = static_cast<float>(x);
        return Vector2{xf, k * xf + m};
    };
    return {onLine(x1), onLine(x2)};
}

std::pair<Vector3, Vector3> MathTool::LineToCircleSolve(Vector3 linePos1, Vector3 linePos2, Vector3 centerPos,
                                                        double radius, PlaceType placeType) {
    // The centre is projected too, so its coordinate on the dropped axis has no effect on the
    // result.
    const auto [first, second] =
        LineToCircleSolve(ChangeVec3ToVec2(linePos1, placeType), ChangeVec3ToVec2(linePos2, placeType),
                          ChangeVec3ToVec2(centerPos, placeType), radius);
    return {ChangeVec2ToVec3(first, placeType), ChangeVec2ToVec3(second, placeType)};
}

Vector2 MathTool::ChangeVec3ToVec2(Vector3 changeVec, PlaceType placeType) {
    switch (placeType) {
        case PlaceType::YZ:
            return {changeVec.y, changeVec.z};
        case PlaceType::XZ:
            return {changeVec.x, changeVec.z};
        case PlaceType::XY:
        // None shares the XY result after the switch, as does a value outside the enum.
        case PlaceType::None:
            break;
    }
    return {changeVec.x, changeVec.y};
}

// Undoes the projection except for the dropped coordinate: in XZ, (1, 2, 3) becomes (1, 3) and
// returns as (1, 0, 3).
Vector3 MathTool::ChangeVec2ToVec3(Vector2 changeVec, PlaceType placeType) {
    switch (placeType) {
        case PlaceType::YZ:
            return {0.0f, changeVec.x, changeVec.y};
        case PlaceType::XZ:
            return {changeVec.x, 0.0f, changeVec.y};
        case PlaceType::XY:
        case PlaceType::None:
            break;
    }
    return {changeVec.x, changeVec.y, 0.0f};
}

}  // namespace ringmerge
