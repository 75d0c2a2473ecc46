// Overlap, contact and ray tests for spheres and oriented boxes.
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Vertices closer than this to a box's faces count as inside it when the box-box contact point is found.
constexpr float kInsideTolerance = 1e-3f;
// An edge-edge axis must beat the best face axis by this factor to be chosen, so that resting faces keep a
// face normal instead of flickering to a nearly equal edge axis.
constexpr float kEdgeAxisBias = 1.05f;

float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Half the length of the box's shadow on a unit axis.
float ProjectedRadius(const WorldShape& box, Vector3 axis) {
    // Each axis adds its absolute share, because the farthest corner can pick the better sign on
    // each axis. A cube with half extents 1 turned by 45 degrees reaches 0.707 + 0.707 = 1.414
    // along a world axis in the plane of the turn.
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        r += box.halfExtents[i] * std::fabs(Vector3::Dot(box.axes[i], axis));
    return r;
}

// The point of the box farthest along `direction`.
Vector3 Support(const WorldShape& box, Vector3 direction) {
    // Picks a side for each axis on its own, so the result is a corner. A zero dot product takes
    // the positive side.
    Vector3 p = box.center;
    for (int i = 0; i < 3; ++i)
        p += box.axes[i] * (Vector3::Dot(box.axes[i], direction) >= 0.0f ? box.halfExtents[i] : -box.halfExtents[i]);
    return p;
}

bool InsideBox(const WorldShape& box, Vector3 p) {
    const Vector3 local = p - box.center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Vector3::Dot(local, box.axes[i])) > box.halfExtents[i] + kInsideTolerance) return false;
    return true;
}

// Adds the vertices of `box` that lie inside `other` to `sum`; returns how many did.
int AddVerticesInside(const WorldShape& box, const WorldShape& other, Vector3& sum) {
    int count = 0;
    // Bits 0 to 2 of `corner` choose the sign on each axis: corner 5, binary 101, is plus, minus,
    // plus.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p = box.center;
        for (int i = 0; i < 3; ++i)
            p += box.axes[i] * ((corner >> i) & 1 ? box.halfExtents[i] : -box.halfExtents[i]);
        if (InsideBox(other, p)) {
            sum += p;
            ++count;
        }
    }
    return count;
}

std::optional<ShapeContact> SphereSphere(const WorldShape& a, const WorldShape& b) {
    const Vector3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    const float distanceSquared = d.SqrMagnitude();
    if (distanceSquared > reach * reach) return std::nullopt;
    const float distance = std::sqrt(distanceSquared);
    // Coinciding centers give no direction, so up stands in and the division by a near-zero
    // distance is avoided.
    const Vector3 normal = distance > 1e-6f ? d / distance : Vector3::Up();
    const float depth = reach - distance;
    return ShapeContact{a.center + normal * (a.radius - depth * 0.5f), normal, depth};
}

// Finds the box point closest to the sphere's center by clamping the center's coordinates along
// the box axes. The normal points from the sphere to the box, so Collide flips it when the box
// comes first.
std::optional<ShapeContact> SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const Vector3 local = sphere.center - box.center;
    float coords[3];
    bool inside = true;
    Vector3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        coords[i] = Vector3::Dot(local, box.axes[i]);
        const float clamped = Mathf::Clamp(coords[i], -box.halfExtents[i], box.halfExtents[i]);
        // The exact comparison works because clamping leaves a coordinate within range unchanged.
        // A center exactly on a face therefore counts as inside.
        inside = inside && clamped == coords[i];
        closest += box.axes[i] * clamped;
    }
    if (!inside) {
        const Vector3 d = closest - sphere.center;
        const float distanceSquared = d.SqrMagnitude();
        if (distanceSquared > sphere.radius * sphere.radius) return std::nullopt;
        const float distance = std::sqrt(distanceSquared);
        const Vector3 normal = distance > 1e-6f ? d / distance : (box.center - sphere.center).Normalized();
        const float depth = sphere.radius - distance;
        // The sphere's deepest point is `depth` beyond the closest box point along the normal, so
        // half of that is the midpoint.
        return ShapeContact{closest + normal * (depth * 0.5f), normal, depth};
    }
    // The center is inside the box: leave through the nearest face.
    int face = 0;
    // Looks for the smallest gap to a face: with half extents of 1 and coordinates (0.2, 0.9, 0)
    // the gaps are 0.8, 0.1 and 1, so the second axis wins. A tie keeps the earlier axis.
    for (int i = 1; i < 3; ++i)
        if (box.halfExtents[i] - std::fabs(coords[i]) < box.halfExtents[face] - std::fabs(coords[face])) face = i;
    const float side = coords[face] >= 0.0f ? 1.0f : -1.0f;
    const float toFace = box.halfExtents[face] - std::fabs(coords[face]);
    const Vector3 outward = box.axes[face] * side;
    // To get clear, the center must first reach the face and then go on by a full radius: a gap of
    // 0.1 and a radius of 0.5 give a depth of 0.6.
    return ShapeContact{sphere.center + outward * toFace, -outward, sphere.radius + toFace};
}

// Separating axis test over the three face axes of each box and the nine cross products of their
// edges. One axis with a gap proves the boxes apart; otherwise the axis with the lowest biased
// overlap gives the normal and depth.
std::optional<ShapeContact> BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vector3 d = b.center - a.center;
    float bestScore = Mathf::Infinity;
    ShapeContact contact;
    auto separates = [&](Vector3 axis, float bias) {
        const float lengthSquared = axis.SqrMagnitude();
        if (lengthSquared < 1e-8f) return false;  // parallel edges span no axis
        // A cross product of unit axes is shorter than 1 unless they are perpendicular, so it is
        // normalized to make the overlap a true distance.
        axis = axis / std::sqrt(lengthSquared);
        const float distance = Vector3::Dot(d, axis);
        const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::fabs(distance);
        if (overlap < 0.0f) return true;
        // The bias affects the choice but not the reported depth: an edge overlap of 0.100 scores
        // 0.105 and loses to a face overlap of 0.102. The strict comparison lets the axis tested
        // first win a tie.
        if (overlap * bias < bestScore) {
            bestScore = overlap * bias;
            contact.depth = overlap;
            contact.normal = distance >= 0.0f ? axis : -axis;
        }
        return false;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.axes[i], 1.0f) || separates(b.axes[i], 1.0f)) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Vector3::Cross(a.axes[i], b.axes[j]), kEdgeAxisBias)) return std::nullopt;

    Vector3 sum;
    const int count = AddVerticesInside(a, b, sum) + AddVerticesInside(b, a, sum);
    // Crossing edges can overlap with no corner inside either box. The point is then halfway
    // between a's farthest corner towards b and b's farthest corner towards a.
    contact.point =
        count > 0 ? sum / static_cast<float>(count) : (Support(a, contact.normal) + Support(b, -contact.normal)) * 0.5f;
    return contact;
}

ShapeContact Flipped(ShapeContact contact) {
    contact.normal = -contact.normal;
    return contact;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    // A negative radius, as a mirroring scale may produce, counts by its size.
    shape.radius = std::fabs(radius);
    return shape;
}

// The axes are the rotated unit directions, so `rotation` must be of unit length for the
// projections in the tests to be distances. Half extents lose their sign, since a negative one
// would break the range checks.
WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.axes[0] = rotation * Vector3::Right();
    shape.axes[1] = rotation * Vector3::Up();
    shape.axes[2] = rotation * Vector3::Forward();
    for (int i = 0; i < 3; ++i)
        shape.halfExtents[i] = std::fabs(Component(halfExtents, i));
    return shape;
}

Bounds BoundsOf(const WorldShape& shape) {
    if (shape.kind == ShapeKind::Sphere) {
        const Vector3 r{shape.radius, shape.radius, shape.radius};
        return {shape.center - r, shape.center + r};
    }
    Vector3 extent;
    for (int i = 0; i < 3; ++i) {
        const Vector3 axis = shape.axes[i] * shape.halfExtents[i];
        // Sums how far each half axis reaches along the world axes: half extents (2, 1, 1) turned
        // 90 degrees about y give (1, 1, 2).
        extent += Vector3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)};
    }
    return {shape.center - extent, shape.center + extent};
}

std::optional<ShapeContact> Collide(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Sphere) return b.kind == ShapeKind::Sphere ? SphereSphere(a, b) : SphereBox(a, b);
    if (b.kind == ShapeKind::Sphere) {
        const std::optional<ShapeContact> contact = SphereBox(b, a);
        return contact ? std::optional(Flipped(*contact)) : std::nullopt;
    }
    return BoxBox(a, b);
}

// `direction` must be of unit length, since the sphere case solves a quadratic whose leading
// factor is taken as 1.
std::optional<RayEntry> RayEnter(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance) {
    const Vector3 toOrigin = origin - shape.center;
    if (shape.kind == ShapeKind::Sphere) {
        const float along = Vector3::Dot(toOrigin, direction);
        const float outside = toOrigin.SqrMagnitude() - shape.radius * shape.radius;
        if (outside <= 0.0f || along > 0.0f) return std::nullopt;
        const float discriminant = along * along - outside;
        if (discriminant < 0.0f) return std::nullopt;
        // The smaller root is the entry. From 5 units in front of the center of a sphere of radius
        // 1, `along` is -5, `outside` 24 and the discriminant 1, so the distance is 4.
        const float distance = -along - std::sqrt(discriminant);
        if (distance > maxDistance) return std::nullopt;
        const Vector3 point = origin + direction * distance;
        return RayEntry{distance, point, (point - shape.center) / shape.radius};
    }
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    Vector3 normal;
    for (int i = 0; i < 3; ++i) {
        const float start = Vector3::Dot(toOrigin, shape.axes[i]);
        const float speed = Vector3::Dot(direction, shape.axes[i]);
        const float half = shape.halfExtents[i];
        // A ray parallel to a pair of faces never crosses them: it misses if it starts beyond
        // them, and otherwise they set no limit.
        if (std::fabs(speed) < 1e-8f) {
            if (std::fabs(start) > half) return std::nullopt;
            continue;
        }
        const float entryAt = ((speed > 0.0f ? -half : half) - start) / speed;
        const float exitAt = ((speed > 0.0f ? half : -half) - start) / speed;
        // The ray is inside the box once it has passed the last of its entry faces, so the latest
        // entry gives the distance and the normal. With start -3, speed 1 and half extent 1, an
        // axis is entered at 2 and left at 4.
        if (entryAt > enter) {
            enter = entryAt;
            normal = speed > 0.0f ? -shape.axes[i] : shape.axes[i];
        }
        exit = std::min(exit, exitAt);
    }
    // A negative entry means the ray began inside or past the box; an entry after the first exit
    // means it was never between all the faces at once.
    if (enter < 0.0f || enter > exit || enter > maxDistance) return std::nullopt;
    return RayEntry{enter, origin + direction * enter, normal};
}

}  // namespace engine
