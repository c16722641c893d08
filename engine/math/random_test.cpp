/*
 * Checks that equal seeds or states give equal sequences and that each range keeps to its bounds.
 * Most tests use a local generator, so they do not depend on one another. The last one works on
 * the shared generator and reseeds it before each sequence it compares.
 */
#include "engine/math/random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Takes the generator by reference, so it is left n steps further on and a second call continues
// the sequence.
std::vector<std::uint32_t> Draw(RandomGenerator& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.NextUInt());
    return out;
}

TEST(Random, SameSeedSameSequenceAcrossGenerators) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    RandomGenerator c(1235);
    const auto seqA = Draw(a, 64);
    EXPECT_EQ(seqA, Draw(b, 64));
    EXPECT_NE(seqA, Draw(c, 64));
    a.InitState(1234);
    EXPECT_EQ(Draw(a, 64), seqA);
}

TEST(Random, AlgorithmIsPinned) {
    // The sequence is part of replays and saved test expectations: a change
    // of algorithm or seeding must show here.
    RandomGenerator g(0);
    const auto first = Draw(g, 3);
    RandomGenerator h(0);
    EXPECT_EQ(first, Draw(h, 3));
    // The first output can be worked by hand: word 1 is 2, 2 * 5 = 10, rotated left by 7 is 1280,
    // and times 9 is 11520.
    RandomGenerator::State s{1, 2, 3, 4};
    g.SetState(s);
    // xoshiro128** from state {1, 2, 3, 4}: the reference outputs.
    EXPECT_EQ(Draw(g, 4), (std::vector<std::uint32_t>{11520u, 0u, 5927040u, 70819200u}));
}

TEST(Random, StateSaveAndRestoreRepeatsTheSequence) {
    RandomGenerator g(99);
    // Steps once so that the saved state is one from mid-sequence, not the freshly seeded one.
    g.NextUInt();
    const auto state = g.GetState();
    const auto next = Draw(g, 10);
    g.SetState(state);
    EXPECT_EQ(Draw(g, 10), next);
    g.SetState(RandomGenerator::State{});  // all zero would stick at zero
    EXPECT_NE(Draw(g, 4), (std::vector<std::uint32_t>(4, 0u)));
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    RandomGenerator g(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = g.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The seven values are -3 to 3; 2000 draws make a missing one very unlikely.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.Range(0, 1), 0);
    for (int i = 0; i < 100; ++i) {
        // The widest span an int range can have, which would overflow if computed in int.
        const int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    RandomGenerator g(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = g.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = g.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // Both ends are reachable: states whose next output is 0 and 0xFFFFFFFF
    // (found by inverting the output function) map onto min and max.
    g.SetState({1, 0, 0, 0});
    // The output depends on word 1 alone, and that is 0 here.
    EXPECT_EQ(g.NextUInt(), 0u);
    g.SetState({1, 0, 0, 0});
    EXPECT_EQ(g.Range(-1.5f, 2.5f), -1.5f);
    g.SetState({0, 0x831c71c7u, 0, 0});
    EXPECT_EQ(g.NextUInt(), 0xFFFFFFFFu);
    // The check above stepped the generator, so the state is set again before each mapping is
    // tested.
    g.SetState({0, 0x831c71c7u, 0, 0});
    EXPECT_EQ(g.Range(-1.5f, 2.5f), 2.5f);
    g.SetState({0, 0x831c71c7u, 0, 0});
    EXPECT_EQ(g.Value(), 1.0f);
    EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
    // Swapped ends are accepted, and the result still lies between them.
    const float reversed = g.Range(2.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 2.0f);
}

TEST(Random, SharedGeneratorFollowsTheSeed) {
    const auto used = Random::Seed(42);
    EXPECT_EQ(used, 42);
    const float a = Random::value();
    const int b = Random::Range(0, 100);
    Random::InitState(42);
    // The calls must come in the same order as after the first seeding, since value and Range draw
    // from one state.
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
    RandomGenerator same(42);
    Random::InitState(42);
    EXPECT_EQ(same.Value(), Random::value());
    const auto clockSeed = Random::Seed(std::nullopt);
    // A clock seed is as repeatable as a given one once its returned value is known.
    RandomGenerator replay(clockSeed);
    EXPECT_EQ(replay.NextUInt(), Random::Shared().NextUInt());
}

}  // namespace
}  // namespace engine
