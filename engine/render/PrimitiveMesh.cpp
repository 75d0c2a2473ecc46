// Unit primitives as indexed triangle lists.
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Builds the triangles of a chosen primitive. BuildPrimitive supplies corners or a profile of
// rings, and Box and Lathe turn these into points and triangles through a Builder, which appends
// to the mesh it refers to. Points must be added before the triangles that use them, while the
// winding is settled by a point on the inner side.
constexpr int kRoundSegments = 12;
// Keep this even: the capsule cuts the sphere at half this number, which is the equator only then.
constexpr int kSphereRings = 6;

class Builder {
public:
    explicit Builder(PrimitiveMesh& mesh) : mesh(mesh) {}

    uint16_t Point(Vector3 p) {
        mesh.positions.push_back(p);
        // Indices have 16 bits, so a mesh can address 65536 points; the capsule, the largest here,
        // has 74.
        return static_cast<uint16_t>(mesh.positions.size() - 1);
    }
    // Triangle (a, b, c), turned so that it faces away from `inside`, a point within the solid. The engine is
    // left-handed: a triangle counter-clockwise on screen has Cross(b - a, c - a) towards the viewer.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, Vector3 inside) {
        const Vector3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
        const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
        // A triangle without area has no usable normal, so it is left out.
        if (normal.SqrMagnitude() < 1e-12f) return;
        // After this the cross product of the stored order points to the side of `inside`. If
        // `inside` lies in the triangle's own plane the product is 0 and the given order stays.
        if (Vector3::Dot(normal, pa - inside) > 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, Vector3 inside) {
        // The corners must run around the edge, since the split follows the diagonal from a to c.
        Triangle(a, b, c, inside);
        Triangle(a, c, d, inside);
    }

private:
    PrimitiveMesh& mesh;
};

Vector3 RingPoint(float radius, float y, int segment) {
    // Segment 0 points along +z and segment 3 along +x; the remainder makes segment 12 the same as
    // 0.
    const float angle = static_cast<float>(segment % kRoundSegments) * 2.0f * Mathf::PI / kRoundSegments;
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

void Box(Builder& build) {
    const float h = 0.5f;
    uint16_t c[8];
    // The bits of i choose the signs of x, y and z: i = 5 gives (h, -h, h).
    for (int i = 0; i < 8; ++i)
        c[i] = build.Point({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
    for (const auto& f : faces)
        build.Quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], Vector3::Zero());
}

// A solid of revolution through rings of (radius, height) from bottom to top; a ring of radius 0 is one point, and
// an end ring of some radius is closed by a flat cap.
void Lathe(Builder& build, const std::vector<std::pair<float, float>>& profile, Vector3 inside) {
    std::vector<std::vector<uint16_t>> rings;
    for (const auto& [radius, y] : profile) {
        std::vector<uint16_t>& ring = rings.emplace_back();
        if (radius == 0.0f) {
            // One point is stored and its index repeated, so that the loops below can treat a pole
            // like any other ring.
            ring.assign(kRoundSegments, build.Point({0.0f, y, 0.0f}));
        } else {
            for (int s = 0; s < kRoundSegments; ++s)
                ring.push_back(build.Point(RingPoint(radius, y, s)));
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kRoundSegments; ++s) {
            const auto here = static_cast<size_t>(s), next = static_cast<size_t>((s + 1) % kRoundSegments);
            const uint16_t a = rings[r][here], b = rings[r][next], c = rings[r + 1][next], d = rings[r + 1][here];
            // At a pole two corners of the quad are the same point, a and b below or c and d
            // above, so one triangle remains.
            if (profile[r].first == 0.0f)
                build.Triangle(a, c, d, inside);
            else if (profile[r + 1].first == 0.0f)
                build.Triangle(a, b, c, inside);
            else
                build.Quad(a, b, c, d, inside);
        }
    const auto cap = [&](size_t r, Vector3 in) {
        if (profile[r].first == 0.0f) return;
        const uint16_t centre = build.Point({0.0f, profile[r].second, 0.0f});
        for (int s = 0; s < kRoundSegments; ++s)
            build.Triangle(centre, rings[r][static_cast<size_t>(s)],
                           rings[r][static_cast<size_t>((s + 1) % kRoundSegments)], in);
    };
    // Each cap gets a point one unit inward along the axis, which turns the bottom cap down and
    // the top cap up.
    cap(0, {0.0f, profile.front().second + 1.0f, 0.0f});
    cap(profile.size() - 1, {0.0f, profile.back().second - 1.0f, 0.0f});
}

// The profile of a sphere of `radius` about height `centre`, from ring `from` to ring `to` of kSphereRings.
void SphereProfile(std::vector<std::pair<float, float>>& profile, float radius, float centre, int from, int to) {
    for (int ring = from; ring <= to; ++ring) {
        const float angle = static_cast<float>(ring) * Mathf::PI / kSphereRings;
        const bool pole = ring == 0 || ring == kSphereRings;
        // Poles get an exact 0 because Lathe compares with 0 and the float sine of pi is not quite
        // 0. For radius 0.5 about height 0, ring 3 is the equator: radius 0.5 at height 0.
        profile.emplace_back(pole ? 0.0f : std::sin(angle) * radius, centre - std::cos(angle) * radius);
    }
}

}  // namespace

PrimitiveMesh BuildPrimitive(PrimitiveShape shape) {
    PrimitiveMesh mesh;
    Builder build(mesh);
    std::vector<std::pair<float, float>> profile;
    switch (shape) {
        case PrimitiveShape::Box:
            Box(build);
            break;
        case PrimitiveShape::Sphere:
            SphereProfile(profile, 0.5f, 0.0f, 0, kSphereRings);
            Lathe(build, profile, Vector3::Zero());
            break;
        case PrimitiveShape::Cylinder:
            Lathe(build, {{0.5f, -0.5f}, {0.5f, 0.5f}}, Vector3::Zero());
            break;
        case PrimitiveShape::Cone:
            Lathe(build, {{0.5f, -0.5f}, {0.0f, 0.5f}}, Vector3{0.0f, -0.25f, 0.0f});
            break;
        case PrimitiveShape::Capsule:
            // Both halves include their equator, at heights -0.5 and 0.5, and Lathe joins the two
            // with the straight wall.
            SphereProfile(profile, 0.5f, -0.5f, 0, kSphereRings / 2);
            SphereProfile(profile, 0.5f, 0.5f, kSphereRings / 2, kSphereRings);
            Lathe(build, profile, Vector3::Zero());
            break;
        case PrimitiveShape::Disc: {
            const uint16_t centre = build.Point(Vector3::Zero());
            uint16_t ring[kRoundSegments];
            for (int s = 0; s < kRoundSegments; ++s)
                ring[s] = build.Point(RingPoint(0.5f, 0.0f, s));
            for (int s = 0; s < kRoundSegments; ++s)
                build.Triangle(centre, ring[s], ring[(s + 1) % kRoundSegments], Vector3::Down());
            break;
        }
        case PrimitiveShape::Quad:
            // The four Point calls may run in any order, but each index still names its own
            // corner.
            build.Quad(build.Point({-0.5f, 0.0f, -0.5f}), build.Point({0.5f, 0.0f, -0.5f}),
                       build.Point({0.5f, 0.0f, 0.5f}), build.Point({-0.5f, 0.0f, 0.5f}), Vector3::Down());
            break;
    }
    return mesh;
}

}  // namespace engine
