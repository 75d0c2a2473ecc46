// xoshiro128** seeded through splitmix64; ranges by widening multiplication (no modulo bias worth noting at 32 bits).
#include "engine/random/Random.h"

namespace engine {
namespace {

// Turns a 64-bit seed into a repeatable stream of numbers. Seed calls SplitMix twice, each call
// advancing x, to fill the four state words that NextUInt mixes and advances; the ranges are
// scaled from its draws. Nothing is locked, so threads must not share a generator unguarded.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix(x);
    const uint64_t b = SplitMix(x);
    s[0] = static_cast<uint32_t>(a);
    s[1] = static_cast<uint32_t>(a >> 32);
    s[2] = static_cast<uint32_t>(b);
    s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= min) return min;
    // Widened before subtracting, so the full int range cannot overflow. Range(10, 20) has span
    // 10, and a draw of 0x80000000 gives 10 + 5 = 15.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>((NextUInt() * span) >> 32));
}

float RandomGenerator::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * Value();
}

float RandomGenerator::Value() {
    // The 24 bits kept fit a float exactly, and the largest, divided by itself, gives 1.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kSteps);
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace engine
