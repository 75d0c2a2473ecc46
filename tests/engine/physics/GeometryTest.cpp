/*
 * Checks the collision, bounds and ray queries on single world-space shapes, without a scene or a
 * physics world. The table-driven tests build spheres and boxes from literal numbers, run the
 * query on each row and compare the result with values that can be worked out by hand. The row's
 * name goes into the failure message, so a new case needs only a new row. Contacts, near misses,
 * bounds and ray entries are covered in turn.
 */
#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/engine/math/ExpectVector.h"

namespace engine {
namespace {

// A turn about the y axis: a cube with half side 1 then points its edges along x and z, sqrt(2) =
// 1.4142 from its center, while its height stays the same.
const Quaternion kTurned45 = Quaternion::Euler(0.0f, 45.0f, 0.0f);

// Takes the full side, whereas the box shape is built from half extents: a side of 2 spans -1 to 1
// around the center.
WorldShape Cube(Vector3 center, float side, Quaternion rotation = Quaternion::Identity()) {
    return WorldShape::Box(center, rotation, Vector3::One() * (side * 0.5f));
}

TEST(GeometryTest, ContactsCarryPointNormalAndDepth) {
    struct Case {
        std::string name;
        WorldShape a;
        WorldShape b;
        Vector3 point;
        Vector3 normal;  // from a towards b
        float depth;
    };
    // In the plain overlaps the point lies midway through the overlap: the two spheres share x =
    // 0.5 to x = 1, which gives 0.75 and a depth of 0.5. With the sphere's center inside the box,
    // the way out is the nearest face at x = 1: 0.2 to that face plus the radius 0.5 makes 0.7,
    // and the point sits on the face.
    const Case cases[] = {
        {"spheres",
         WorldShape::Sphere({}, 1.0f),
         WorldShape::Sphere({1.5f, 0, 0}, 1.0f),
         {0.75f, 0, 0},
         {1, 0, 0},
         0.5f},
        {"sphere on a box face",
         WorldShape::Sphere({0, 1.4f, 0}, 0.5f),
         Cube({}, 2.0f),
         {0, 0.95f, 0},
         {0, -1, 0},
         0.1f},
        {"box under a sphere", Cube({}, 2.0f), WorldShape::Sphere({0, 1.4f, 0}, 0.5f), {0, 0.95f, 0}, {0, 1, 0}, 0.1f},
        {"sphere center inside a box",
         WorldShape::Sphere({0.8f, 0, 0}, 0.5f),
         Cube({}, 2.0f),
         {1, 0, 0},
         {-1, 0, 0},
         0.7f},
        // The overlap of two aligned cubes: their face-to-face contact sits in the middle of the shared face.
        {"stacked cubes", Cube({}, 2.0f), Cube({0, 1.9f, 0}, 2.0f), {0, 0.95f, 0}, {0, 1, 0}, 0.1f},
        // A cube turned 45 degrees reaches sqrt(2) along x: only its leading edge is inside the other.
        {"turned cube", Cube({}, 2.0f, kTurned45), Cube({2.3f, 0, 0}, 2.0f), {1.4142f, 0, 0}, {1, 0, 0}, 0.1142f},
    };
    for (const Case& c : cases) {
        const std::optional<ShapeContact> contact = Collide(c.a, c.b);
        // Ends the whole test on a miss, since the lines below dereference the contact.
        ASSERT_TRUE(contact) << c.name;
        // Loose enough for the table's rounded roots, such as 1.4142 for sqrt(2).
        ExpectNear(contact->point, c.point, 1e-3f, c.name);
        ExpectNear(contact->normal, c.normal, 1e-4f, c.name);
        EXPECT_NEAR(contact->depth, c.depth, 1e-3f) << c.name;
    }
}

TEST(GeometryTest, ShapesApartDoNotTouchEvenWhenTheirBoundsDo) {
    struct Case {
        std::string name;
        WorldShape a;
        WorldShape b;
    };
    // The first two rows miss narrowly: sphere centers sqrt(3) = 1.732 apart against radii that
    // add up to 1.7, and a box corner 0.6 * sqrt(2) = 0.849 away from the center of a sphere with
    // radius 0.8.
    const Case cases[] = {
        {"spheres", WorldShape::Sphere({}, 1.0f), WorldShape::Sphere({1.0f, 1.0f, 1.0f}, 0.7f)},
        {"sphere by a box corner", WorldShape::Sphere({1.6f, 1.6f, 0}, 0.8f), Cube({}, 2.0f)},
        // The turned cube's bounds overlap the other cube's; the cubes themselves do not.
        {"turned cube by a corner", Cube({}, 2.0f, kTurned45), Cube({2.0f, 0, 2.0f}, 2.0f)},
    };
    for (const Case& c : cases) {
        // With the bounds overlapping, a test of bounds alone would report a touch; the miss below
        // has to come from the shapes themselves.
        EXPECT_TRUE(BoundsOf(c.a).Intersects(BoundsOf(c.b))) << c.name;
        EXPECT_FALSE(Collide(c.a, c.b)) << c.name;
        // Swapped as well, because the order of the arguments must not decide whether two shapes
        // touch.
        EXPECT_FALSE(Collide(c.b, c.a)) << c.name;
    }
}

TEST(GeometryTest, BoundsOfATurnedBoxHoldItsCorners) {
    const Bounds bounds = BoundsOf(WorldShape::Box({1, 2, 3}, kTurned45, {1.0f, 0.5f, 1.0f}));
    // The corners lie at (1, 1) in the xz plane, sqrt(2) from the center, and the turn brings them
    // onto the x and z axes; y keeps its half extent of 0.5.
    const float reach = std::sqrt(2.0f);
    ExpectNear(bounds.min, {1 - reach, 1.5f, 3 - reach}, 1e-5f, "min");
    ExpectNear(bounds.max, {1 + reach, 2.5f, 3 + reach}, 1e-5f, "max");
}

TEST(GeometryTest, RaysEnterFromOutsideWithinTheirReach) {
    struct Case {
        std::string name;
        WorldShape shape;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        // Empty when the ray must report no entry; the row's normal is then not read.
        std::optional<float> distance;
        Vector3 normal;
    };
    // The sphere's near side is at 5 - 1 = 4, so a reach of 3.9 falls short. The ray at z = 1.5
    // passes the turned box, whose edge ends at z = 1.414. A start inside a shape counts as no
    // entry.
    const Case cases[] = {
        {"sphere ahead", WorldShape::Sphere({0, 0, 5}, 1.0f), {}, {0, 0, 1}, 10.0f, 4.0f, {0, 0, -1}},
        {"sphere beyond reach", WorldShape::Sphere({0, 0, 5}, 1.0f), {}, {0, 0, 1}, 3.9f, std::nullopt, {}},
        {"sphere behind", WorldShape::Sphere({0, 0, -5}, 1.0f), {}, {0, 0, 1}, 10.0f, std::nullopt, {}},
        {"from inside a sphere", WorldShape::Sphere({}, 1.0f), {}, {0, 0, 1}, 10.0f, std::nullopt, {}},
        {"box from above", Cube({0, 0, 0}, 2.0f), {0.5f, 10, 0.5f}, {0, -1, 0}, 20.0f, 9.0f, {0, 1, 0}},
        {"turned box edge on",
         Cube({5, 0, 0}, 2.0f, kTurned45),
         {},
         {1, 0, 0},
         10.0f,
         5.0f - std::sqrt(2.0f),
         Vector3{-1, 0, -1}.Normalized()},
        {"past a turned box", Cube({5, 0, 0}, 2.0f, kTurned45), {0, 0, 1.5f}, {1, 0, 0}, 10.0f, std::nullopt, {}},
        {"from inside a box", Cube({}, 2.0f), {}, {1, 0, 0}, 10.0f, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const std::optional<RayEntry> entry = RayEnter(c.shape, c.origin, c.direction, c.maxDistance);
        // Agreement on presence comes first: past the check below both optionals hold a value and
        // can be dereferenced.
        ASSERT_EQ(entry.has_value(), c.distance.has_value()) << c.name;
        if (!entry) continue;
        EXPECT_NEAR(entry->distance, *c.distance, 1e-4f) << c.name;
        // Direction times distance gives the point because the directions in the table have length
        // 1.
        ExpectNear(entry->point, c.origin + c.direction * *c.distance, 1e-4f, c.name);
        // An edge-on hit may report either face; both face normals lean back along the ray.
        if (c.name != "turned box edge on") ExpectNear(entry->normal, c.normal, 1e-4f, c.name);
        EXPECT_LT(Vector3::Dot(entry->normal, c.direction), 0.0f) << c.name;
    }
}

}  // namespace
}  // namespace engine
