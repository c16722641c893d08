#pragma once
// Seeded pseudo-random numbers with one fixed algorithm, so a seed gives the
// same sequence on every machine and build.
//
// Algorithm: xoshiro128** (32-bit output, 128-bit state). A seed is spread
// into the state by SplitMix64 (two outputs, each split into two 32-bit
// words). Ranges:
// - Range(int min, int max): uniform over [min, max), without modulo bias;
//   min when max <= min.
// - Value(): uniform over [0, 1], both ends reachable (24-bit steps).
// - Range(float min, float max): min + (max - min) * Value(), both ends
//   included.
//
// RandomGenerator objects are independent; Random is the engine's shared
// generator, seeded from --seed at start-up, else from the clock.

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class RandomGenerator {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit RandomGenerator(std::int32_t seed = 0) { InitState(seed); }

    void InitState(std::int32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would repeat zero for ever; it is replaced by the
    // state of seed 0.
    void SetState(const State& state);

    std::uint32_t NextUInt();
    float Value();
    int Range(int min, int max);
    float Range(float min, float max);

private:
    State state_{};
};

class Random {
public:
    static void InitState(std::int32_t seed);
    // The start-up seeding: the given seed, else one taken from the clock.
    // Returns the seed used, so the runner can log it for replays.
    static std::int32_t Seed(std::optional<std::int32_t> seed);
    static RandomGenerator::State GetState();
    static void SetState(const RandomGenerator::State& state);

    static float value();
    static int Range(int min, int max);
    static float Range(float min, float max);

    static RandomGenerator& Shared();
};

}  // namespace engine
