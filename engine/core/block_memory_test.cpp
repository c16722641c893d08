#include "engine/core/block_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr bool kDirect = detail::kBlockMemoryDirect;

struct Payload : Component {
    std::uint64_t values[4] = {};
};

struct alignas(64) Wide : Component {
    std::uint64_t value = 0;
};

struct Big : Component {
    unsigned char bytes[1500] = {};
};

// A live place and the byte it was filled with.
struct Place {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
};

bool Intact(const Place& p) {
    return std::all_of(p.at, p.at + p.size, [&](unsigned char b) { return b == p.fill; });
}

// Places of many sizes (kept ones, reused ones, large ones) made and freed in
// a mixed order never overlap, stay aligned, and keep what was written in
// them; a size emptied and filled again works the same.
TEST(BlockMemory, PlacesNeverOverlapAndKeepTheirBytesThroughReuse) {
    const std::size_t sizes[] = {8, 16, 24, 88, 96, 200, 512, 513, 4000};
    std::vector<Place> live;
    std::uint32_t rng = 12345;
    auto next = [&] {
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    };
    unsigned char fill = 1;
    auto make = [&](std::size_t size) {
        auto* at = static_cast<unsigned char*>(detail::AllocateInBlocks(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignof(std::max_align_t), 0u) << size;
        std::memset(at, fill, size);
        live.push_back({at, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    auto freeAt = [&](std::size_t i) {
        ASSERT_TRUE(Intact(live[i])) << live[i].size;
        detail::FreeInBlocks(live[i].at, live[i].size);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    };
    auto checkAll = [&] {
        std::vector<Place> sorted = live;
        std::sort(sorted.begin(), sorted.end(), [](const Place& a, const Place& b) { return a.at < b.at; });
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_TRUE(Intact(sorted[i])) << sorted[i].size;
            if (i + 1 < sorted.size()) {
                ASSERT_LE(sorted[i].at + sorted[i].size, sorted[i + 1].at);
            }
        }
    };

    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6000; ++i) {
            if (live.empty() || next() % 3 != 0) {
                make(sizes[next() % std::size(sizes)]);
            } else {
                freeAt(next() % live.size());
            }
            if (HasFatalFailure()) return;
        }
        checkAll();
        if (HasFatalFailure()) return;
        // Empty one size wholly, then fill it again.
        const std::size_t emptied = sizes[static_cast<std::size_t>(round) + 2];
        for (std::size_t i = live.size(); i-- > 0;)
            if (live[i].size == emptied) freeAt(i);
        for (int i = 0; i < 2000; ++i) make(emptied);
        checkAll();
        if (HasFatalFailure()) return;
    }
    while (!live.empty()) freeAt(live.size() - 1);
}

// Components of one class made one after another lie side by side in
// creation order (what lets the update passes walk memory in order); classes
// over-aligned or larger than the kept sizes still get sound places.
TEST(BlockMemory, ComponentsOfOneClassMadeInARowLieSideBySide) {
    World world;
    std::vector<Payload*> made;
    for (int i = 0; i < 2000; ++i) {
        Payload* p = world.CreateObject("P" + std::to_string(i))->AddComponent<Payload>();
        p->values[0] = static_cast<std::uint64_t>(i);
        made.push_back(p);
    }
    Wide* wide = world.CreateObject("Wide")->AddComponent<Wide>();
    Big* big = world.CreateObject("Big")->AddComponent<Big>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
    wide->value = 7;
    std::memset(big->bytes, 0x5a, sizeof big->bytes);
    world.Step(2);
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_EQ(made[i]->values[0], i);
    }
    EXPECT_EQ(wide->value, 7u);
    EXPECT_TRUE(std::all_of(std::begin(big->bytes), std::end(big->bytes), [](unsigned char b) { return b == 0x5a; }));
    if (kDirect) GTEST_SKIP() << "the address sanitizer's allocator places components";
    std::map<std::ptrdiff_t, int> steps;
    for (std::size_t i = 1; i < made.size(); ++i)
        ++steps[reinterpret_cast<char*>(made[i]) - reinterpret_cast<char*>(made[i - 1])];
    auto most = std::max_element(steps.begin(), steps.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GE(most->first, static_cast<std::ptrdiff_t>(sizeof(Payload)));
    EXPECT_LT(most->first, static_cast<std::ptrdiff_t>(sizeof(Payload) + 16));
    EXPECT_GE(most->second, 1900) << "components are scattered";
}

}  // namespace
}  // namespace engine
