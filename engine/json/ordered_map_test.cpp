#include "engine/json/ordered_map.h"

#include <string>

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
    m.Set("sword", 9);
    EXPECT_EQ(Order(m), "key=2 rope=3 sword=9 ");
    EXPECT_EQ(*m.Get("sword"), 9);
    EXPECT_EQ(m.Get("axe"), nullptr);
}

TEST(OrderedMap, EraseDuringIterationAndCopiesStayIndependent) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    for (auto it = m.begin(); it != m.end();) {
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
    EXPECT_TRUE(a == (Map{{"x", 1}, {"y", 2}}));
    Map c = a;
    c.Clear();
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.Find("x"), c.end());
}

}  // namespace
}  // namespace engine
