// The curve's segments in Hermite form, their tangents by shape, and the arc-length table that maps distances to them.
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

float SplineCurve::Wrap(float distance) const {
    const float length = Length();
    if (length <= 0.0f) return 0.0f;
    if (!closed) return Mathf::Clamp(distance, 0.0f, length);
    // Repeat gives these back unchanged (a float below the length divides by it to below one), and its division is
    // among the slowest steps of a look-up.
    if (distance > 0.0f && distance < length) return distance;
    return Mathf::Repeat(distance, length);
}

size_t SplineCurve::SpanAt(float d) const {
    // The last span that starts at or before d (the first for a d before them all), found from the span of d's step.
    // The tests are those of an upper bound on the table, so any d, NaN too, lands in the span that search gives.
    const size_t last = lengths.size() - 2;
    const float step = d * stepsPerUnit;
    size_t i = step < static_cast<float>(last) ? spanAtStep[step > 0.0f ? static_cast<size_t>(step) : 0] : last;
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
    const float length = lengths[i + 1] - lengths[i];
    const float along = d - lengths[i];
    float u = length > 0.0f ? Mathf::LerpUnclamped(span.from, span.to, Mathf::Clamp01(along / length)) : span.from;
    // One Newton step on the chord from the span's start, as the table measures it: the curve's speed varies
    // within a span, and the straight guess alone leaves steps a few per cent uneven.
    const float speed = segment.Derivative(u).Magnitude();
    if (speed > 0.0f) {
        const float reached = Vector3::Distance(span.start, segment.Position(u));
        u = Mathf::Clamp(u + (along - reached) / speed, span.from, span.to);
    }
    return {&segment, u};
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
    tangent = at.segment->Derivative(at.u).Normalized();
}

Vector3 SplineCurve::TangentAt(float distance) const {
    if (segments.empty()) return Vector3::Zero();
    const Location at = Locate(distance);
    return at.segment->Derivative(at.u).Normalized();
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
