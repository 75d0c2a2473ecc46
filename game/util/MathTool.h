// Quadratic equations and the intersections of a line with a circle, in the plane or in one of the three
// coordinate planes of space.
#pragma once

#include <utility>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ringmerge {

// The coordinate plane a 3-D problem is solved in; None is taken as XY.
enum class PlaceType : int { None = 0, XY = 1, XZ = 2, YZ = 3 };

class MathTool {
public:
    // The real roots of a·x² + b·x + c = 0 as ((√D − b) ÷ 2a, (−b − √D) ÷ 2a). Throws std::invalid_argument when
    // the discriminant D is negative.
    static std::pair<double, double> Solve(double a, double b, double c);

    // Where the line through `linePos1` and `linePos2` crosses the circle; throws like Solve when it misses.
    static std::pair<engine::Vector2, engine::Vector2> LineToCircleSolve(engine::Vector2 linePos1,
                                                                         engine::Vector2 linePos2,
                                                                         engine::Vector2 centerPos, double radius);
    // The same in the plane of `placeType`; the dropped axis of both points is 0.
    static std::pair<engine::Vector3, engine::Vector3> LineToCircleSolve(engine::Vector3 linePos1,
                                                                         engine::Vector3 linePos2,
                                                                         engine::Vector3 centerPos, double radius,
                                                                         PlaceType placeType);

    // Projection onto the plane of `placeType` and the lift back with 0 on the dropped axis.
    static engine::Vector2 ChangeVec3ToVec2(engine::Vector3 changeVec, PlaceType placeType);
    static engine::Vector3 ChangeVec2ToVec3(engine::Vector2 changeVec, PlaceType placeType);
};

}  // namespace ringmerge
