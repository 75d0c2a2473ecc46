// Unit primitives as flat-shaded triangle lists.
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;

// Appends triangle (a, b, c), turned so that it faces away from `inside` (a point within the solid).
void Triangle(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    if (normal.Magnitude() < 1e-9f) return;
    // The engine is left-handed: a triangle counter-clockwise on screen has Cross(b - a, c - a) towards the viewer,
    // that is opposite to its outward normal.
    if (Vector3::Dot(normal, a - inside) > 0.0f) {
        std::swap(b, c);
    } else {
        normal = -normal;
    }
    normal = normal.Normalized();
    out.push_back({a, normal});
    out.push_back({b, normal});
    out.push_back({c, normal});
}

void Quad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
    Triangle(out, a, b, c, inside);
    Triangle(out, a, c, d, inside);
}

Vector3 Ring(float radius, float y, int segment) {
    const float angle = static_cast<float>(segment) * 2.0f * Mathf::PI / kRoundSegments;
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

void Box(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    const Vector3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces)
        Quad(out, c[f[0]], c[f[1]], c[f[2]], c[f[3]], Vector3::Zero());
}

// A solid of revolution: rings of (radius, height) from bottom to top, closed by caps where the radius is not 0.
void Lathe(std::vector<MeshVertex>& out, const std::vector<std::pair<float, float>>& profile, Vector3 inside) {
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        const auto [r0, y0] = profile[r];
        const auto [r1, y1] = profile[r + 1];
        for (int s = 0; s < kRoundSegments; ++s) {
            const Vector3 a = Ring(r0, y0, s), b = Ring(r0, y0, s + 1), c = Ring(r1, y1, s + 1), d = Ring(r1, y1, s);
            if (r0 == 0.0f)
                Triangle(out, a, c, d, inside);
            else if (r1 == 0.0f)
                Triangle(out, a, b, c, inside);
            else
                Quad(out, a, b, c, d, inside);
        }
    }
    const auto cap = [&](float radius, float y, Vector3 in) {
        if (radius == 0.0f) return;
        for (int s = 0; s < kRoundSegments; ++s)
            Triangle(out, {0.0f, y, 0.0f}, Ring(radius, y, s), Ring(radius, y, s + 1), in);
    };
    cap(profile.front().first, profile.front().second, inside + Vector3{0.0f, 1e-3f, 0.0f});
    cap(profile.back().first, profile.back().second, inside - Vector3{0.0f, 1e-3f, 0.0f});
}

// The profile of a sphere of `radius` about height `centre`, from `fromRing` to `toRing` of kSphereRings.
void SphereProfile(std::vector<std::pair<float, float>>& profile, float radius, float centre, int fromRing, int toRing) {
    for (int ring = fromRing; ring <= toRing; ++ring) {
        const float angle = static_cast<float>(ring) * Mathf::PI / kSphereRings;
        const float r = std::sin(angle) * radius;
        profile.emplace_back(ring == 0 || ring == kSphereRings ? 0.0f : r, centre - std::cos(angle) * radius);
    }
}

}  // namespace

std::vector<MeshVertex> BuildPrimitive(PrimitiveShape shape) {
    std::vector<MeshVertex> out;
    std::vector<std::pair<float, float>> profile;
    switch (shape) {
        case PrimitiveShape::Box:
            Box(out);
            break;
        case PrimitiveShape::Sphere:
            SphereProfile(profile, 0.5f, 0.0f, 0, kSphereRings);
            Lathe(out, profile, Vector3::Zero());
            break;
        case PrimitiveShape::Cylinder:
            Lathe(out, {{0.5f, -0.5f}, {0.5f, 0.5f}}, Vector3::Zero());
            break;
        case PrimitiveShape::Cone:
            Lathe(out, {{0.5f, -0.5f}, {0.0f, 0.5f}}, Vector3{0.0f, -0.25f, 0.0f});
            break;
        case PrimitiveShape::Capsule:
            SphereProfile(profile, 0.5f, -0.5f, 0, kSphereRings / 2);
            SphereProfile(profile, 0.5f, 0.5f, kSphereRings / 2, kSphereRings);
            Lathe(out, profile, Vector3::Zero());
            break;
        case PrimitiveShape::Disc:
            for (int s = 0; s < kRoundSegments; ++s)
                Triangle(out, Vector3::Zero(), Ring(0.5f, 0.0f, s), Ring(0.5f, 0.0f, s + 1), Vector3::Down());
            break;
        case PrimitiveShape::Quad:
            Quad(out, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
                 Vector3::Down());
            break;
    }
    return out;
}

}  // namespace engine
