/*
 * Exercises OrderedMap through its public calls: order under replacing, removal and return, the
 * independence of copies, moves, order-sensitive equality, and where entries sit in memory. Order
 * flattens a map into one string, so a single comparison checks keys, values and sequence
 * together. The last test works with addresses as well as contents, and skips its spacing check
 * when detail::kBlockMemoryDirect is set.
 */
#include "engine/json/ordered_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Map = OrderedMap<std::string, int>;

std::string Order(const Map& m) {
    std::string out;
    for (const auto& [k, v] : m) out += k + "=" + std::to_string(v) + " ";
    return out;
}

TEST(OrderedMap, IteratesInFirstInsertionOrderAndReplacesInPlace) {
    Map m;
    EXPECT_TRUE(m.Set("c", 1));
    EXPECT_TRUE(m.Set("a", 2));
    EXPECT_TRUE(m.Set("b", 3));
    EXPECT_FALSE(m.Set("a", 20));  // replacing keeps the place
    m["d"] = 4;
    m["c"] += 10;
    EXPECT_EQ(Order(m), "c=11 a=20 b=3 d=4 ");
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"c", "a", "b", "d"}));
}

TEST(OrderedMap, RemovedKeyThatComesBackGoesLast) {
    Map m{{"sword", 1}, {"key", 2}, {"rope", 3}};
    EXPECT_TRUE(m.Erase("sword"));
    EXPECT_FALSE(m.Erase("sword"));
    // Erase dropped both the list entry and its index entry, so Set finds nothing to replace and
    // appends.
    m.Set("sword", 9);
    EXPECT_EQ(Order(m), "key=2 rope=3 sword=9 ");
    EXPECT_EQ(*m.Get("sword"), 9);
    EXPECT_EQ(m.Get("axe"), nullptr);
}

TEST(OrderedMap, EraseDuringIterationAndCopiesStayIndependent) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    for (auto it = m.begin(); it != m.end();) {
        // Erase hands back the iterator after the removed entry; stepping from the erased one
        // would use a dead node. Here 2 and 4 go, and erasing "d" yields end(), which stops the
        // loop.
        it = it->second % 2 == 0 ? m.Erase(it) : std::next(it);
    }
    EXPECT_EQ(Order(m), "a=1 c=3 ");
    EXPECT_FALSE(m.Contains("b"));

    Map copy = m;
    copy.Set("e", 5);
    copy.Erase("a");
    EXPECT_EQ(Order(m), "a=1 c=3 ");
    EXPECT_EQ(Order(copy), "c=3 e=5 ");
    // The copy's index points into the copy, not the original.
    *copy.Get("c") = 30;
    EXPECT_EQ(*m.Get("c"), 3);

    Map moved = std::move(copy);
    EXPECT_EQ(*moved.Get("c"), 30);
    moved.Erase("c");
    EXPECT_EQ(Order(moved), "e=5 ");
}

TEST(OrderedMap, EqualityNeedsSameOrder) {
    const Map a{{"x", 1}, {"y", 2}};
    const Map b{{"y", 2}, {"x", 1}};
    EXPECT_FALSE(a == b);
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE(a == (Map{{"x", 1}, {"y", 2}}));
    Map c = a;
    c.Clear();
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.Find("x"), c.end());
}

// Entries inserted one after another lie side by side, whatever the program
// allocates between them, so a walk over a large map reads memory in order;
// they keep their places and values while the map grows, is moved and is
// emptied of others.
TEST(OrderedMap, EntriesInsertedInARowLieSideBySide) {
    OrderedMap<std::string, std::string> m;
    std::vector<std::unique_ptr<char[]>> between;
    std::vector<const std::string*> values;
    for (int i = 0; i < 2000; ++i) {
        // Held until the test ends, so this memory cannot be handed back and reused between
        // entries.
        between.push_back(std::make_unique<char[]>(96));
        m.Set("key_" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        values.push_back(m.Get("key_" + std::to_string(i)));
    }
    OrderedMap<std::string, std::string> moved = std::move(m);
    // From here the even elements of values dangle: the next loop reads through odd ones only, and
    // the spacing count compares addresses without reading them.
    for (int i = 0; i < 2000; i += 2) moved.Erase("key_" + std::to_string(i));
    for (int i = 1; i < 2000; i += 2) {
        ASSERT_EQ(moved.Get("key_" + std::to_string(i)), values[static_cast<std::size_t>(i)]);
        ASSERT_EQ(*values[static_cast<std::size_t>(i)], std::string(40, static_cast<char>('a' + i % 26)));
    }
    if (detail::kBlockMemoryDirect) GTEST_SKIP() << "the address sanitizer's allocator places entries";
    std::map<std::ptrdiff_t, int> steps;
    for (std::size_t i = 1; i < values.size(); ++i) {
        // Counts how often each address gap occurs; 2000 entries give 1999 gaps, so the 1900 below
        // leaves 99 that may differ.
        ++steps[reinterpret_cast<const char*>(values[i]) - reinterpret_cast<const char*>(values[i - 1])];
    }
    const auto most = std::max_element(steps.begin(), steps.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GT(most->first, 0);
    EXPECT_LE(most->first, 128);
    EXPECT_GE(most->second, 1900) << "entries are scattered";
}

}  // namespace
}  // namespace engine
