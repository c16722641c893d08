/*
 * Pins down the list's contract on small lists, with the public buffer and size inspected directly
 * beside the method results. ListOf() builds a list through Add(), so it starts with a 32-slot
 * buffer, and Items() copies out the elements in use for comparison. Several tests hold on to a
 * buffer pointer to tell reuse from replacement.
 */
#include "framework_data/util/better_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/programming_error.h"

namespace VyrGame {
namespace {

// Stops at size, so leftovers in the spare slots don't show; a list without a buffer has size 0
// and is not dereferenced.
template <class T>
std::vector<T> Items(const BetterList<T>& list) {
    std::vector<T> out;
    for (int i = 0; i < list.size; ++i) out.push_back((*list.buffer)[static_cast<std::size_t>(i)]);
    return out;
}

BetterList<int> ListOf(std::initializer_list<int> values) {
    BetterList<int> list;
    for (int v : values) list.Add(v);
    return list;
}

TEST(BetterListTest, CapacityStartsAt32AndDoubles) {
    BetterList<int> list;
    EXPECT_EQ(list.buffer, nullptr);
    for (int i = 0; i < 32; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 32);
    // The 32nd add filled slot 31 without growing; growth comes at the start of the add that finds
    // no free slot.
    list.Add(32);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.size, 33);
    EXPECT_EQ(list[32], 32);
    EXPECT_EQ(list[0], 0);

    // A buffer of another capacity doubles from there.
    BetterList<int> forty;
    forty.buffer = std::make_shared<std::vector<int>>(40);
    // Size must match the capacity by hand here; left at 0, the add would write slot 0 and not
    // grow.
    forty.size = 40;
    forty.Add(1);
    EXPECT_EQ(forty.Capacity(), 80);
}

TEST(BetterListTest, InsertInsideShiftsOutsideAppends) {
    BetterList<int> list = ListOf({1, 2, 3});
    list.Insert(1, 9);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 9, 2, 3}));
    list.Insert(-1, 7);
    // An index equal to size is already outside the range, so it takes the append path like -1 and
    // 100.
    list.Insert(list.size, 8);
    list.Insert(100, 6);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 9, 2, 3, 7, 8, 6}));
    list.Insert(0, 0);
    EXPECT_EQ(Items(list).front(), 0);
}

TEST(BetterListTest, SearchAndRemoval) {
    BetterList<std::string> list;
    EXPECT_FALSE(list.Contains("a"));
    EXPECT_EQ(list.IndexOf("a"), -1);
    EXPECT_FALSE(list.Remove("a")) << "no buffer yet";
    for (const char* s : {"a", "b", "a", "c"}) list.Add(s);
    EXPECT_EQ(list.IndexOf("a"), 0);
    EXPECT_TRUE(list.Contains("c"));

    EXPECT_FALSE(list.Remove("z"));
    EXPECT_EQ(list.size, 4);
    EXPECT_TRUE(list.Remove("a"));  // the first one only
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "a", "c"}));
    // Removing at 0 moves three strings down one place, which leaves slot 3 as the stale one to
    // clear.
    EXPECT_EQ((*list.buffer)[3], "") << "the freed slot is reset";

    list.RemoveAt(5);
    list.RemoveAt(-1);
    list.RemoveAt(3);  // beyond size, inside the buffer: nothing
    EXPECT_EQ(list.size, 3);
    list.RemoveAt(1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "c"}));

    EXPECT_EQ(list.Pop(), "c");
    EXPECT_EQ((*list.buffer)[1], "");
    EXPECT_EQ(list.Pop(), "b");
    EXPECT_EQ(list.Pop(), "") << "empty list pops the default";
    EXPECT_EQ(list.size, 0);
}

TEST(BetterListTest, ClearKeepsTheBufferReleaseDropsIt) {
    BetterList<int> list = ListOf({1, 2, 3});
    // This second owner keeps the first buffer alive, so a new one could not reuse its address and
    // pass the comparisons below.
    auto buffer = list.buffer;
    list.Clear();
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list.buffer, buffer);
    EXPECT_EQ((*list.buffer)[0], 1) << "contents stay";
    list.Add(5);
    EXPECT_EQ(list.buffer, buffer) << "refilling does not allocate";
    list.Release();
    EXPECT_EQ(list.buffer, nullptr);
    EXPECT_EQ(list.size, 0);
}

TEST(BetterListTest, ToArrayTrimsAndSharesTheBuffer) {
    BetterList<int> list = ListOf({4, 5, 6});
    EXPECT_EQ(list.Capacity(), 32);
    std::shared_ptr<std::vector<int>> array = list.ToArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->size(), 3u);
    EXPECT_EQ(array, list.buffer) << "no copy: the list's own buffer";
    list[0] = 40;
    EXPECT_EQ((*array)[0], 40);
    // Growing replaces the list's buffer without touching the handed-out one.
    list.Add(7);
    // The trimmed buffer was full at 3 of 3, so the add had to allocate: max(3 * 2, 32) = 32
    // slots.
    EXPECT_NE(array, list.buffer);
    EXPECT_EQ(*array, (std::vector<int>{40, 5, 6}));

    BetterList<int> empty = ListOf({1});
    // Clear() alone would leave the 32-slot buffer; it is the trim at size 0 that drops it.
    empty.Clear();
    EXPECT_EQ(empty.ToArray(), nullptr);
    EXPECT_EQ(empty.buffer, nullptr);
}

TEST(BetterListTest, IndexerChecksOnlyTheBuffer) {
    BetterList<int> list = ListOf({1});
    // One add allocates 32 value-initialised slots, so 31 is the last index that passes the check.
    EXPECT_EQ(list[31], 0) << "beyond size, inside the buffer";
    EXPECT_THROW(list[32], engine::ProgrammingError);
    EXPECT_THROW(list[-1], engine::ProgrammingError);
    BetterList<int> none;
    EXPECT_THROW(none[0], engine::ProgrammingError);
}

TEST(BetterListTest, SortIsStableAndStopsOnASwaplessPass) {
    using Pair = std::pair<int, char>;
    BetterList<Pair> list;
    for (const Pair& p : {Pair{3, 'a'}, Pair{1, 'b'}, Pair{3, 'c'}, Pair{2, 'd'}, Pair{1, 'e'}, Pair{0, 'f'}})
        list.Add(p);
    int calls = 0;
    list.Sort([&](const Pair& l, const Pair& r) {
        ++calls;
        return l.first - r.first;
    });
    // Pairs swap only on a result above zero, so equal keys keep their order: b before e, a before
    // c.
    EXPECT_EQ(Items(list), (std::vector<Pair>{{0, 'f'}, {1, 'b'}, {1, 'e'}, {2, 'd'}, {3, 'a'}, {3, 'c'}}));

    // A comparer that never orders changes nothing, in one pass.
    BetterList<int> same = ListOf({5, 3, 9, 1});
    calls = 0;
    same.Sort([&](int, int) {
        ++calls;
        return 0;
    });
    EXPECT_EQ(Items(same), (std::vector<int>{5, 3, 9, 1}));
    // Four elements make three neighbour comparisons, and a pass without swaps is the last.
    EXPECT_EQ(calls, 3);

    // The worst case: each of the four swapping passes carries one element to its place, and a
    // fifth finds nothing to swap.
    BetterList<int> sorted = ListOf({1, 2, 3, 4, 5});
    sorted.Sort([](int l, int r) { return r - l; });  // descending
    EXPECT_EQ(Items(sorted), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST(BetterListTest, IterationFollowsTheCurrentSize) {
    BetterList<int> list = ListOf({1, 2, 3, 4, 5});
    std::vector<int> seen;
    for (int v : list) {
        seen.push_back(v);
        // The element at index 2 is still below the new size and gets visited; index 3 ends the
        // loop.
        if (v == 2) list.size = 3;  // shrink while iterating
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    BetterList<int> none;
    int count = 0;
    // Adding 1 makes even a visited zero element change the count.
    for (int v : none) count += v + 1;
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace VyrGame
