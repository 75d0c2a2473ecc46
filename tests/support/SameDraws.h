// Whether two draw lists hold the same frame: the same parts in the same order with bit-identical placements and
// colours, and the same bands, emitters, cameras and overlays in the same order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/DrawList.h"

namespace testsupport {

// Flattens both draw lists into vectors of copied parts, so that they can be compared by index.
// SameDraws checks the part counts first, then the parts pairwise through SameBits, then the
// bands, emitters, cameras and overlays. It stops at the first difference and returns a gtest
// result whose message names it, so later differences stay unreported until that one is gone.
inline std::vector<engine::PartDraw> PartsOf(const engine::DrawList& list) {
    std::vector<engine::PartDraw> parts;
    list.ForEachPart([&](const engine::PartDraw& part) { parts.push_back(part); });
    return parts;
}

// Floats are compared as bytes, not with ==, so 0.0f and -0.0f count as different while two NaNs
// with the same bits count as equal. Going member by member keeps padding between the members of
// PartDraw out of the result.
inline bool SameBits(const engine::PartDraw& a, const engine::PartDraw& b) {
    return std::memcmp(a.model.m.data(), b.model.m.data(), sizeof a.model.m) == 0 &&
           std::memcmp(&a.color, &b.color, sizeof a.color) == 0 &&
           std::memcmp(&a.centre, &b.centre, sizeof a.centre) == 0 &&
           std::memcmp(&a.radius, &b.radius, sizeof a.radius) == 0 && a.shape == b.shape && a.layer == b.layer &&
           a.transparent == b.transparent;
}

inline ::testing::AssertionResult SameDraws(const engine::DrawList& followed, const engine::DrawList& walked) {
    const std::vector<engine::PartDraw> a = PartsOf(followed), b = PartsOf(walked);
    // Checks the followed list against itself: its stated count must match what ForEachPart
    // visits.
    if (followed.PartCount() != a.size())
        return ::testing::AssertionFailure() << "the followed list counts " << followed.PartCount() << " parts and holds "
                                             << a.size();
    // Must come before the loop below, which indexes b by the size of a.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " parts followed, " << b.size() << " walked";
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i], b[i]))
            return ::testing::AssertionFailure()
                   << "part " << i << " of " << a.size() << " differs: followed at (" << a[i].centre.x << ", "
                   << a[i].centre.y << ", " << a[i].centre.z << ") alpha " << a[i].color.a << ", walked at ("
                   << b[i].centre.x << ", " << b[i].centre.y << ", " << b[i].centre.z << ") alpha " << b[i].color.a;
    // Order matters here: the same bands in another sequence make the lists differ. Two empty
    // lists are equal.
    const auto sameRibbons = [](const auto& x, const auto& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].ribbon != y[i].ribbon || x[i].spline != y[i].spline || x[i].layer != y[i].layer) return false;
        return true;
    };
    const auto sameParticles = [](const auto& x, const auto& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].emitter != y[i].emitter || x[i].layer != y[i].layer) return false;
        return true;
    };
    if (!sameRibbons(followed.Ribbons(), walked.Ribbons())) return ::testing::AssertionFailure() << "the bands differ";
    if (!sameParticles(followed.Particles(), walked.Particles()))
        return ::testing::AssertionFailure() << "the emitters differ";
    if (followed.Cameras() != walked.Cameras()) return ::testing::AssertionFailure() << "the cameras differ";
    if (followed.Overlays() != walked.Overlays()) return ::testing::AssertionFailure() << "the overlays differ";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
