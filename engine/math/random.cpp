/*
 * Turns a 32-bit seed into a repeatable stream of numbers. Seeding mixes the seed into four state
 * words, NextUInt steps them once per call, and the float and integer ranges are computed from its
 * output. The number and order of draws therefore matter: one extra draw shifts all later results.
 * The static functions forward to a single shared generator, which starts from the clock and can
 * be reseeded.
 */
#include "engine/math/random.h"

#include <chrono>

namespace engine {

namespace {

// Advances x through the reference, so repeated calls on the same variable give successive
// outputs.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1..31, because a shift by 32 is undefined for a 32-bit word.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::int32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count() ^
                     std::chrono::steady_clock::now().time_since_epoch().count();
    std::uint64_t x = static_cast<std::uint64_t>(now);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(SplitMix64(x)));
}

}  // namespace

void RandomGenerator::InitState(std::int32_t seed) {
    // Going through uint32_t stops sign extension: seed -1 enters as 0xFFFFFFFF, not as 64 one
    // bits.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
    if (state_ == State{}) state_[0] = 1;  // never all zero
}

void RandomGenerator::SetState(const State& state) {
    if (state == State{}) {
        InitState(0);
        return;
    }
    state_ = state;
}

std::uint32_t RandomGenerator::NextUInt() {
    // xoshiro128** 1.1
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes. The updates below read words already altered by the lines
    // above them, so reordering them changes the sequence.
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without a draw and leaves the state as it was.
    if (max <= min) return min;
    // The difference can exceed int: INT_MIN to INT_MAX spans 4294967295, which still fits 32
    // unsigned bits.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: uniform without a modulo bias.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the count of surplus low values to reject; for span 7 it is 4. It
        // is below span, so the outer test skips the division for most draws when span is small.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::Range(float min, float max) {
    const double t = Value();
    // Worked in double because max - min can overflow a float, as with -3e38 and 3e38.
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    // Rounding to float must not step outside the two ends.
    const float lo = min < max ? min : max;
    // The ends are sorted since min may be the larger one.
    const float hi = min < max ? max : min;
    const auto f = static_cast<float>(v);
    if (f < lo) return lo;
    if (f > hi) return hi;
    return f;
}

RandomGenerator& Random::Shared() {
    // Built on the first call, so code that draws before seeding gets a clock-based sequence.
    static RandomGenerator generator(ClockSeed());
    return generator;
}

void Random::InitState(std::int32_t seed) { Shared().InitState(seed); }

std::int32_t Random::Seed(std::optional<std::int32_t> seed) {
    // Tests whether a seed is present, not its value, so an explicit 0 is honoured.
    const std::int32_t used = seed ? *seed : ClockSeed();
    Shared().InitState(used);
    return used;
}

RandomGenerator::State Random::GetState() { return Shared().GetState(); }
void Random::SetState(const RandomGenerator::State& state) { Shared().SetState(state); }
float Random::value() { return Shared().Value(); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }

}  // namespace engine
