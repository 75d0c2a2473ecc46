// Scalar helpers whose shortcuts must give the bits of the library call they stand for.
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Within a lap of zero the shortcut subtracts; elsewhere it defers to fmod. Either way the bits are fmod's, signed
// zeros, the lap's edges and the values next to them included.
TEST(Mathf, FmodGivesTheBitsOfTheLibraryFmod) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float length : {1.0f, 3.0f, 188.49556f, 0.1f, 1e-30f, 3e38f}) {
        const float lap = 2.0f * length;
        for (const float value :
             {0.0f, -0.0f, length, std::nextafter(length, 0.0f), std::nextafter(length, lap), lap,
              std::nextafter(lap, 0.0f), std::nextafter(lap, std::numeric_limits<float>::infinity()), length * 0.37f,
              length * 1.61f, -length * 0.5f, -length * 2.5f, length * 7.25f, 1e38f, -1e-40f}) {
            EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Fmod(value, length)),
                      std::bit_cast<uint32_t>(std::fmod(value, length)))
                << value << " by " << length;
        }
        EXPECT_TRUE(std::isnan(Mathf::Fmod(nan, length)));
    }
}

}  // namespace
}  // namespace engine
