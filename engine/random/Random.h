// Seedable random numbers: a small fast generator (xoshiro128**) and the engine-wide instance behind `Random`.
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x5EED) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // Integer in [min, max); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value();

private:
    uint32_t s[4] = {};
};

// The engine's shared generator.
class Random {
public:
    static void InitState(uint64_t seed) { Shared().Seed(seed); }
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
    static float Value() { return Shared().Value(); }
    static RandomGenerator& Shared();
};

}  // namespace engine
