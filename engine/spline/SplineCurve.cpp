// The curve's segments in Hermite form, their tangents by shape, and the arc-length table that maps distances to them.
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/math/FloatLanes.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Square roots of chord lengths below this count as coincident points.
constexpr float kCoincident = 1e-4f;

// The centripetal knot interval between two points: the square root of their distance.
float KnotInterval(Vector3 from, Vector3 to) {
    return std::sqrt((to - from).Magnitude());
}

// The end tangent of a round segment: the given direction, as long as the cubic closest to a circular arc needs.
Vector3 ArcTangent(Vector3 tangent, Vector3 chord) {
    const Vector3 direction = tangent.Normalized();
    const float length = chord.Magnitude();
    const float cosine = std::max(Vector3::Dot(direction, chord) / length, 0.0f);
    return direction * (2.0f * length / (1.0f + cosine));
}

// The same coordinate of several points side by side, one per lane: the point arithmetic of a look-up, lane by lane.
struct LanePoint {
    FloatLanes x, y, z;
};
LanePoint operator+(LanePoint a, LanePoint b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
LanePoint operator-(LanePoint a, LanePoint b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
LanePoint operator*(LanePoint a, FloatLanes s) {
    return {a.x * s, a.y * s, a.z * s};
}
LanePoint operator*(LanePoint a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
// The lanes of `get(k)` for lanes k, built in registers from the scalars.
template <typename Get>
FloatLanes Gather(const Get& get) {
    return FloatLanes{get(0), get(1), get(2), get(3)};
}
template <typename Get>
LanePoint GatherPoint(const Get& get) {
    return {Gather([&](size_t k) { return get(k).x; }), Gather([&](size_t k) { return get(k).y; }),
            Gather([&](size_t k) { return get(k).z; })};
}
Vector3 Lane(const LanePoint& lanes, size_t k) {
    return {lanes.x[k], lanes.y[k], lanes.z[k]};
}

// What a look-up computes, written once for one of them (a float parameter F, a Vector3 point P) and for several side
// by side (FloatLanes, LanePoint): each lane rounds as the one look-up does.

// Vector3::Magnitude.
template <typename P>
auto Norm(const P& v) {
    return Sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Vector3::Normalized.
template <typename P>
P Unit(const P& v) {
    const auto m = Norm(v);
    using F = decltype(m);
    const auto moves = m > 1e-5f;
    return {moves ? v.x / m : F{}, moves ? v.y / m : F{}, moves ? v.z / m : F{}};
}

// The parameter on `segment` `along` units into a sample span of `length` units that runs from parameter `from` at
// point `start` to parameter `to`.
template <typename F, typename P, typename S>
F SpanParameter(F along, F length, F from, F to, const P& start, const S& segment) {
    const F u = length > 0.0f
                    ? from + (to - from) * Mathf::Clamp(along / length, Broadcast<F>(0.0f), Broadcast<F>(1.0f))
                    : from;
    // One Newton step on the chord from the span's start, as the table measures it: the curve's speed varies
    // within a span, and the straight guess alone leaves steps a few per cent uneven.
    const F speed = Norm(segment.Derivative(u));
    const F reached = Norm(start - segment.Position(u));
    return speed > 0.0f ? Mathf::Clamp(u + (along - reached) / speed, from, to) : u;
}

}  // namespace

void SplineCurve::Build(std::span<const Vector3> points, bool closedCurve, CurveShape shape, int samples) {
    closed = closedCurve;
    segments.clear();
    lengths.clear();
    spans.clear();
    spanAtStep.clear();
    stepsPerUnit = 0.0f;
    const size_t n = points.size();
    single = n ? points[0] : Vector3::Zero();
    if (n < 2) return;

    const auto at = [&](std::ptrdiff_t i) {
        const auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) return points[static_cast<size_t>((i % count + count) % count)];
        if (i < 0) return points[0] * 2.0f - points[1];
        if (i >= count) return points[n - 1] * 2.0f - points[n - 2];
        return points[static_cast<size_t>(i)];
    };
    const size_t count = closed ? n : n - 1;
    for (size_t s = 0; s < count; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float d12 = KnotInterval(p1, p2);
        if (d12 < kCoincident) {
            segments.push_back({Vector3::Zero(), Vector3::Zero(), Vector3::Zero(), p1});
            continue;
        }
        // A neighbour that coincides with its end point is treated as lying one interval away.
        float d01 = KnotInterval(p0, p1);
        float d23 = KnotInterval(p2, p3);
        if (d01 < kCoincident) d01 = d12;
        if (d23 < kCoincident) d23 = d12;
        // End tangents of the centripetal curve, scaled to the segment's parameter range [0, 1].
        Vector3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        Vector3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
        if (shape == CurveShape::Round) {
            m1 = ArcTangent(m1, p2 - p1);
            m2 = ArcTangent(m2, p2 - p1);
        }
        segments.push_back({p1 * 2.0f - p2 * 2.0f + m1 + m2, p2 * 3.0f - p1 * 3.0f - m1 * 2.0f - m2, m1, p1});
    }

    const int samplesPerSegment = std::max(samples, 1);
    float total = 0.0f;
    lengths.push_back(total);
    for (size_t s = 0; s < segments.size(); ++s) {
        const Segment& segment = segments[s];
        Vector3 previous = segment.d;
        for (int k = 1; k <= samplesPerSegment; ++k) {
            const float from = static_cast<float>(k - 1) / static_cast<float>(samplesPerSegment);
            const float to = static_cast<float>(k) / static_cast<float>(samplesPerSegment);
            spans.push_back({segment.Position(from), from, to, static_cast<uint32_t>(s)});
            const Vector3 p = segment.Position(to);
            total += Vector3::Distance(previous, p);
            lengths.push_back(total);
            previous = p;
        }
    }

    const size_t spanCount = spans.size();
    stepsPerUnit = static_cast<float>(spanCount) / total;
    size_t span = 0;
    for (size_t step = 0; step < spanCount; ++step) {
        const float start = static_cast<float>(step) / stepsPerUnit;
        while (span + 1 < spanCount && !(start < lengths[span + 1]))
            ++span;
        spanAtStep.push_back(static_cast<uint32_t>(span));
    }
}

// Wrap and SpanAt begin every look-up, and only this file's look-ups call them: inline, so that a batch's lanes
// run through them without calls.
inline float SplineCurve::Wrap(float distance) const {
    const float length = Length();
    if (length <= 0.0f) return 0.0f;
    if (!closed) return Mathf::Clamp(distance, 0.0f, length);
    // Repeat gives these back unchanged (a float below the length divides by it to below one), and its division is
    // among the slowest steps of a look-up.
    if (distance > 0.0f && distance < length) return distance;
    return Mathf::Repeat(distance, length);
}

inline size_t SplineCurve::SpanAt(float d) const {
    // The last span that starts at or before d (the first for a d before them all), found from the span of d's step.
    // The tests are those of an upper bound on the table, so any d, NaN too, lands in the span that search gives.
    const size_t last = lengths.size() - 2;
    const float step = d * stepsPerUnit;
    size_t i = step < static_cast<float>(last) ? spanAtStep[step > 0.0f ? static_cast<size_t>(step) : 0] : last;
    // Mostly d lies in that span or the next, as often one as the other: the choice is made without a branch, which
    // would guess it wrong half the time.
    if (i < last && !(d < lengths[i]) && d < lengths[i + 2]) return i + (d < lengths[i + 1] ? 0 : 1);
    while (i > 0 && d < lengths[i])
        --i;
    while (i < last && !(d < lengths[i + 1]))
        ++i;
    return i;
}

SplineCurve::Location SplineCurve::Locate(float distance) const {
    const float d = Wrap(distance);
    const size_t i = SpanAt(d);
    const Span& span = spans[i];
    const Segment& segment = segments[span.segment];
    return {&segment,
            SpanParameter(d - lengths[i], lengths[i + 1] - lengths[i], span.from, span.to, span.start, segment)};
}

void SplineCurve::FourPosesAt(const float* distances, size_t count, Vector3* positions, Vector3* tangents) const {
    std::array<float, kFloatLanes> d;
    std::array<size_t, kFloatLanes> i;
    std::array<const Span*, kFloatLanes> span;
    std::array<const Segment*, kFloatLanes> segment;
    for (size_t k = 0; k < kFloatLanes; ++k) {
        // Lanes past the last distance repeat it.
        d[k] = Wrap(distances[std::min(k, count - 1)]);
        i[k] = SpanAt(d[k]);
        span[k] = &spans[i[k]];
        segment[k] = &segments[span[k]->segment];
    }
    const FloatLanes start = Gather([&](size_t k) { return lengths[i[k]]; });
    const FloatLanes end = Gather([&](size_t k) { return lengths[i[k] + 1]; });
    const Cubic<LanePoint> cubic{
        GatherPoint([&](size_t k) { return segment[k]->a; }), GatherPoint([&](size_t k) { return segment[k]->b; }),
        GatherPoint([&](size_t k) { return segment[k]->c; }), GatherPoint([&](size_t k) { return segment[k]->d; })};
    const FloatLanes u = SpanParameter(
        Gather([&](size_t k) { return d[k]; }) - start, end - start, Gather([&](size_t k) { return span[k]->from; }),
        Gather([&](size_t k) { return span[k]->to; }), GatherPoint([&](size_t k) { return span[k]->start; }), cubic);
    const LanePoint position = cubic.Position(u);
    const LanePoint tangent = Unit(cubic.Derivative(u));
    for (size_t k = 0; k < count; ++k) {
        positions[k] = Lane(position, k);
        tangents[k] = Lane(tangent, k);
    }
}

Vector3 SplineCurve::PositionAt(float distance) const {
    if (segments.empty()) return single;
    const Location at = Locate(distance);
    return at.segment->Position(at.u);
}

void SplineCurve::PoseAt(float distance, Vector3& position, Vector3& tangent) const {
    if (segments.empty()) {
        position = single;
        tangent = Vector3::Zero();
        return;
    }
    const Location at = Locate(distance);
    position = at.segment->Position(at.u);
    tangent = Unit(at.segment->Derivative(at.u));
}

void SplineCurve::PosesAt(std::span<const float> distances, std::span<Vector3> positions,
                          std::span<Vector3> tangents) const {
    const size_t n = distances.size();
    size_t i = 0;
    // A single distance left over takes the one-lane path, which is quicker alone.
    if (!segments.empty())
        for (; n - i >= 2; i += std::min(kFloatLanes, n - i))
            FourPosesAt(&distances[i], std::min(kFloatLanes, n - i), &positions[i], &tangents[i]);
    for (; i < n; ++i)
        PoseAt(distances[i], positions[i], tangents[i]);
}

Vector3 SplineCurve::TangentAt(float distance) const {
    if (segments.empty()) return Vector3::Zero();
    const Location at = Locate(distance);
    return Unit(at.segment->Derivative(at.u));
}

float SplineCurve::NearestDistance(Vector3 point) const {
    if (segments.empty()) return 0.0f;
    // The nearest sample first, then a ternary search over the sample spans on either side of it.
    size_t best = 0;
    float bestSquare = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < lengths.size(); ++i) {
        const float square = (PositionAt(lengths[i]) - point).SqrMagnitude();
        if (square < bestSquare) {
            bestSquare = square;
            best = i;
        }
    }
    const size_t last = lengths.size() - 1;
    const float length = Length();
    const float before = best > 0 ? lengths[best] - lengths[best - 1] : (closed ? length - lengths[last - 1] : 0.0f);
    const float after = best < last ? lengths[best + 1] - lengths[best] : (closed ? lengths[1] : 0.0f);
    float low = lengths[best] - before;
    float high = lengths[best] + after;
    for (int step = 0; step < 32; ++step) {
        const float a = low + (high - low) / 3.0f;
        const float b = high - (high - low) / 3.0f;
        if ((PositionAt(a) - point).SqrMagnitude() <= (PositionAt(b) - point).SqrMagnitude())
            high = b;
        else
            low = a;
    }
    return Wrap((low + high) * 0.5f);
}

}  // namespace engine
