/*
 * Checks the roots of a quadratic, the points where a line meets a circle, in the plane and in
 * space, and the conversion between 2D and 3D vectors. Solutions come as pairs whose order is part
 * of the contract, and having no solution is an std::invalid_argument. The spatial test builds its
 * input with ChangeVec2ToVec3, which the last test checks by itself, so look at that one first
 * when both fail.
 */
#include "game/util/MathTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tests/engine/math/ExpectVector.h"

namespace ringmerge {
namespace {

using engine::Vector2;
using engine::Vector3;

// The first root is (-b + sqrt(d)) / (2a), which is not always the larger one: for -1, 3, -2 the
// discriminant is 1, giving (-3 + 1) / -2 = 1 and then (-3 - 1) / -2 = 2. A double root is
// returned twice.
TEST(MathTool, SolveGivesThePlusRootFirst) {
    EXPECT_EQ(MathTool::Solve(1.0, -3.0, 2.0), (std::pair{2.0, 1.0}));
    EXPECT_EQ(MathTool::Solve(-1.0, 3.0, -2.0), (std::pair{1.0, 2.0}));
    EXPECT_EQ(MathTool::Solve(1.0, 2.0, 1.0), (std::pair{-1.0, -1.0}));
    EXPECT_EQ(MathTool::Solve(2.0, 0.0, -8.0), (std::pair{2.0, -2.0}));
}

TEST(MathTool, SolveWithoutRealRootsThrows) {
    try {
        MathTool::Solve(1.0, 0.0, 1.0);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The equation has no real solutions.");
    }
}

// p1 and p2 fix an endless line, not a segment: the second case passes points at x = 0 and 1 yet
// meets the circle at 8 and -2. The first solution has the larger x, or the larger y on a vertical
// line, where a slope would divide by zero.
TEST(MathTool, LineToCircleSolveCoversAxisParallelAndSlopedLines) {
    struct Case {
        const char* name;
        Vector2 p1, p2, centre;
        double radius;
        Vector2 first, second;
    };
    const float h = std::sqrt(0.5f);
    // In the case off the axis, y = 0 turns the circle into (x - 3)^2 + 16 = 25, so x is 6 or 0.
    // The last line is y = 2x + 1, where 5 * (x - 1)^2 = 5 gives x = 2 or 0.
    const Case cases[] = {
        {"horizontal", {-2.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}, 1.0, {1.0f, 0.0f}, {-1.0f, 0.0f}},
        {"horizontal off centre", {0.0f, 4.0f}, {1.0f, 4.0f}, {3.0f, 4.0f}, 5.0, {8.0f, 4.0f}, {-2.0f, 4.0f}},
        {"horizontal off axis", {-9.0f, 0.0f}, {9.0f, 0.0f}, {3.0f, 4.0f}, 5.0, {6.0f, 0.0f}, {0.0f, 0.0f}},
        {"vertical", {0.6f, -3.0f}, {0.6f, 3.0f}, {0.0f, 0.0f}, 1.0, {0.6f, 0.8f}, {0.6f, -0.8f}},
        {"vertical off axis", {0.0f, 0.0f}, {0.0f, 1.0f}, {4.0f, 3.0f}, 5.0, {0.0f, 6.0f}, {0.0f, 0.0f}},
        {"diagonal", {-1.0f, -1.0f}, {2.0f, 2.0f}, {0.0f, 0.0f}, 1.0, {h, h}, {-h, -h}},
        {"sloped off centre", {0.0f, 1.0f}, {1.0f, 3.0f}, {1.0f, 3.0f}, std::sqrt(5.0), {2.0f, 5.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const auto [first, second] = MathTool::LineToCircleSolve(c.p1, c.p2, c.centre, c.radius);
        ExpectNear(first, c.first, 1e-5f, c.name);
        ExpectNear(second, c.second, 1e-5f, c.name);
    }
    // Both lines miss: this one runs 2 away from the centre of a unit circle, the next about 2.12
    // away.
    EXPECT_THROW(MathTool::LineToCircleSolve(Vector2{-2.0f, 2.0f}, Vector2{2.0f, 2.0f}, Vector2{}, 1.0),
                 std::invalid_argument);
    EXPECT_THROW(MathTool::LineToCircleSolve(Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{3.0f, 0.0f}, 1.0),
                 std::invalid_argument);
}

TEST(MathTool, SpatialLineToCircleSolvesInThePlaneOfThePlaceType) {
    struct Case {
        PlaceType placeType;
        Vector3 first, second;
    };
    // The same points in every plane: the line runs along the plane's first axis, 0.6 off centre along the second,
    // and the third coordinate (7) is dropped.
    const Case cases[] = {
        {PlaceType::None, {0.8f, 0.6f, 0.0f}, {-0.8f, 0.6f, 0.0f}},
        {PlaceType::XY, {0.8f, 0.6f, 0.0f}, {-0.8f, 0.6f, 0.0f}},
        {PlaceType::XZ, {0.8f, 0.0f, 0.6f}, {-0.8f, 0.0f, 0.6f}},
        {PlaceType::YZ, {0.0f, 0.8f, 0.6f}, {0.0f, -0.8f, 0.6f}},
    };
    for (const Case& c : cases) {
        // Lifts a planar point and puts 7 on the axis the plane leaves out. The expected points
        // have 0 there, so a 7 that leaks through fails the test. With 0.6 across, half the chord
        // is sqrt(1 - 0.36) = 0.8.
        const auto place = [&](float along, float across) {
            return MathTool::ChangeVec2ToVec3({along, across}, c.placeType) +
                   (c.placeType == PlaceType::YZ   ? Vector3{7.0f, 0.0f, 0.0f}
                    : c.placeType == PlaceType::XZ ? Vector3{0.0f, 7.0f, 0.0f}
                                                   : Vector3{0.0f, 0.0f, 7.0f});
        };
        const auto [first, second] =
            MathTool::LineToCircleSolve(place(-5.0f, 0.6f), place(5.0f, 0.6f), place(0.0f, 0.0f), 1.0, c.placeType);
        const std::string name = "place type " + std::to_string(static_cast<int>(c.placeType));
        ExpectNear(first, c.first, 1e-5f, name);
        ExpectNear(second, c.second, 1e-5f, name);
    }
}

// The three components differ, so a swapped or wrongly dropped axis cannot go unnoticed. None acts
// like XY. Lifting fills the dropped axis with 0, so the original third coordinate does not come
// back.
TEST(MathTool, ProjectionAndLiftDropAndRestoreTheSameAxis) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(MathTool::ChangeVec3ToVec2(v, PlaceType::None), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(MathTool::ChangeVec3ToVec2(v, PlaceType::XY), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(MathTool::ChangeVec3ToVec2(v, PlaceType::XZ), (Vector2{1.0f, 3.0f}));
    EXPECT_EQ(MathTool::ChangeVec3ToVec2(v, PlaceType::YZ), (Vector2{2.0f, 3.0f}));
    EXPECT_EQ(MathTool::ChangeVec2ToVec3({1.0f, 2.0f}, PlaceType::None), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(MathTool::ChangeVec2ToVec3({1.0f, 2.0f}, PlaceType::XY), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(MathTool::ChangeVec2ToVec3({1.0f, 2.0f}, PlaceType::XZ), (Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(MathTool::ChangeVec2ToVec3({1.0f, 2.0f}, PlaceType::YZ), (Vector3{0.0f, 1.0f, 2.0f}));
}

}  // namespace
}  // namespace ringmerge
