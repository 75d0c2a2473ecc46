// A smooth curve through a list of points, open or closed, made of cubic segments and measured by an arc-length
// table so that positions are asked for by distance along it. Shared by the closed track spline and path tweens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// How the curve bends between its points. Both pass through every point with the centripetal Catmull-Rom tangent
// directions, which keep uneven spacing free of loops and cusps.
enum class CurveShape {
    // Centripetal Catmull-Rom: the tangent lengths of that curve too.
    CatmullRom,
    // Tangent lengths fitted to circular arcs: a segment whose end tangents meet its chord at angle a gets end
    // tangents of length 2 c / (1 + cos a) for chord c, which is the cubic closest to the arc. Evenly spaced points on
    // a circle give that circle to within 0.03 % even with four points, where Catmull-Rom cuts 5 % off its length.
    Round,
};

class SplineCurve {
public:
    // Rebuilds the curve through `points`. A closed curve runs from the last point back to the first; an open one
    // ends at its last point, its end segments shaped by mirrored neighbours. Each segment is measured at
    // `samplesPerSegment` (at least 1) evenly spaced parameters. Storage is reused: rebuilding with no more points
    // than before allocates nothing.
    void Build(std::span<const Vector3> points, bool closed, CurveShape shape, int samplesPerSegment);

    bool Closed() const { return closed; }
    size_t SegmentCount() const { return segments.size(); }
    // Length of the curve: the sum of its sampled chords.
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }

    // Position at `distance` along the curve: wrapped into [0, Length) on a closed curve, clamped on an open one.
    // A curve through a single point is that point; an empty one is the origin.
    Vector3 PositionAt(float distance) const;
    // Unit direction of travel at `distance`; zero where the curve does not move.
    Vector3 TangentAt(float distance) const;
    // Both at once, for the price of one look-up.
    void PoseAt(float distance, Vector3& position, Vector3& tangent) const;
    // PoseAt at each of `distances`, into the entries of the same index of `positions` and `tangents` (at least as
    // many): the same answers to the bit, for less than the look-ups one by one, as several go side by side.
    void PosesAt(std::span<const float> distances, std::span<Vector3> positions, std::span<Vector3> tangents) const;
    // The distance along the curve of the curve point nearest to `point`.
    float NearestDistance(Vector3 point) const;

private:
    // One segment as a cubic in u in [0, 1]: ((a u + b) u + c) u + d. Its points P are a Vector3, or the same
    // coordinate of several look-ups' segments side by side, with a parameter F for each.
    template <typename P>
    struct Cubic {
        P a, b, c, d;
        template <typename F>
        P Position(F u) const {
            return ((a * u + b) * u + c) * u + d;
        }
        template <typename F>
        P Derivative(F u) const {
            return (a * (3.0f * u) + b * 2.0f) * u + c;
        }
    };
    using Segment = Cubic<Vector3>;
    // One sample span of the length table: the segment it lies in, its parameter range there and the curve point
    // at its start, so that a look-up finds them without dividing.
    struct Span {
        Vector3 start;
        float from, to;
        uint32_t segment;
    };
    struct Location {
        const Segment* segment;
        float u;
    };

    float Wrap(float distance) const;
    // Index of the sample span that holds the wrapped distance `d`.
    size_t SpanAt(float d) const;
    Location Locate(float distance) const;
    // PosesAt of `count` distances, one to four, side by side.
    void FourPosesAt(const float* distances, size_t count, Vector3* positions, Vector3* tangents) const;

    std::vector<Segment> segments;
    std::vector<float> lengths;  // curve length at every sample: SegmentCount() * samplesPerSegment + 1 entries
    std::vector<Span> spans;     // one per sample span
    // For distances cut into as many equal steps as there are spans, the span each step starts in: where the search
    // for a distance's span begins, a step or two from its end. Rebuilt with the table.
    std::vector<uint32_t> spanAtStep;
    float stepsPerUnit = 0.0f;
    Vector3 single{};  // the point of a one-point curve
    bool closed = false;
};

}  // namespace engine
