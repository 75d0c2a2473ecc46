// The unit choice and the rounding of the short form. The rounding works on the double itself (scaled, taken to the
// nearest integer with ties to even, scaled back), so 12.345, which lies just below the tie, gives 12.34.
#include "game/economy/BigNumber.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"

namespace ringmerge {

std::string BigNumber::ToValue(int index, double value) const {
    double v = index == 0 ? num : value;
    int i = index;
    while (v >= 1000 && i <= 309) {
        v /= 1000;
        ++i;
    }
    const std::string unit = GetUnit(i);
    const double scale = !unit.empty() && v > 100 ? 10.0 : 100.0;
    // nearbyint under the default rounding mode rounds ties to even.
    const engine::Double15Text rounded(std::nearbyint(v * scale) / scale);
    std::string text;
    text.reserve(rounded.View().size() + unit.size());
    text.append(rounded.View()).append(unit);
    return text;
}

std::string BigNumber::GetUnit(int index) {
    if (index < 5) {
        if (index >= 0) return std::string(unitList[static_cast<size_t>(index)]);
        engine::Log::Error("发送错误");
        return "";
    }
    const int n = index - 5;
    const int a = n / 26;
    if (a >= 26) {
        engine::Log::Error("数值超出范围");
        return "aaa";
    }
    std::string unit(unitList2[static_cast<size_t>(a)]);
    unit.append(unitList2[static_cast<size_t>(n % 26)]);
    return unit;
}

}  // namespace ringmerge
