// The curve table: one accessor per EaseCurve value, in enum order, so a lookup is an index and allocates nothing.
#include "game/util/BuiltInCurve.h"

#include <array>
#include <stdexcept>
#include <string>

#include "game/util/EaseCurves.h"

namespace ringmerge {
namespace {

using CurveAccessor = const ICurve& (*)();

// Gives every curve class a plain function of one type. Taking its address does not call
// Instance(), so the table can be a compile-time constant while the curves are still made on
// demand.
template <typename T>
const ICurve& Access() {
    return T::Instance();
}

// The position in this list is the lookup key, so two swapped entries would compile and quietly
// return the wrong curve. Note that the Back family starts with its InOut form, unlike the others.
constexpr std::array<CurveAccessor, 31> kCurves = {
    &Access<LinearCurve>,     &Access<InSineCurve>,     &Access<OutSineCurve>,      &Access<InOutSineCurve>,
    &Access<InQuadCurve>,     &Access<OutQuadCurve>,    &Access<InOutQuadCurve>,    &Access<InCubicCurve>,
    &Access<OutCubicCurve>,   &Access<InOutCubicCurve>, &Access<InQuartCurve>,      &Access<OutQuartCurve>,
    &Access<InOutQuartCurve>, &Access<InQuintCurve>,    &Access<OutQuintCurve>,     &Access<InOutQuintCurve>,
    &Access<InExpoCurve>,     &Access<OutExpoCurve>,    &Access<InOutExpoCurve>,    &Access<InCircCurve>,
    &Access<OutCircCurve>,    &Access<InOutCircCurve>,  &Access<InOutBackCurve>,    &Access<InBackCurve>,
    &Access<OutBackCurve>,    &Access<InBounceCurve>,   &Access<OutBounceCurve>,    &Access<InOutBounceCurve>,
    &Access<InElasticCurve>,  &Access<OutElasticCurve>, &Access<InOutElasticCurve>,
};
// Checks the count only, not the order. A value added after InOutElastic needs its accessor in the
// table and its name here.
static_assert(static_cast<int>(EaseCurve::InOutElastic) + 1 == static_cast<int>(kCurves.size()));

}  // namespace

const ICurve& BuiltInCurve::GetCurve(EaseCurve curveType) {
    const int index = static_cast<int>(curveType);
    // Checked as a signed number, before the cast to size_t, so a negative value is caught as
    // well; 30 is the last index that passes.
    if (index < 0 || index >= static_cast<int>(kCurves.size())) {
        throw std::invalid_argument("Invalid EaseCurve value " + std::to_string(index) + " (argument 'curveType')");
    }
    return kCurves[static_cast<size_t>(index)]();
}

}  // namespace ringmerge
