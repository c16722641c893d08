/*
 * Checks that each class deriving from Singleton gets its own instance, made on first access, by
 * counting constructor runs in a static member.
 */
#include "framework_data/util/singleton.h"

#include <gtest/gtest.h>

namespace VyrGame {
namespace {

struct First : Singleton<First> {
    static inline int constructed = 0;
    First() { ++constructed; }
    int value = 0;
};
struct Second : Singleton<Second> {
    int value = 0;
};

TEST(SingletonTest, OneLazyInstancePerClass) {
    // HasInstance only looks at the pointer and makes nothing, so both checks have to come before
    // the first Instance() call.
    EXPECT_FALSE(First::HasInstance());
    EXPECT_EQ(First::constructed, 0);
    First& a = First::Instance();
    First& b = First::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(First::constructed, 1);
    EXPECT_EQ(First::SharedInstance().get(), &a);
    EXPECT_NE(static_cast<void*>(&First::Instance()), static_cast<void*>(&Second::Instance()));
    // A T made directly is a separate object.
    First direct;
    EXPECT_NE(&direct, &First::Instance());
    First::Instance().value = 4;
    EXPECT_EQ(First::Instance().value, 4);
}

}  // namespace
}  // namespace VyrGame
