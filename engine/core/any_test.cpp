/*
 * Checks the box's contract: null is a state of its own, reads succeed only for the exact stored
 * type, and copies share one value.
 */
#include "engine/core/any.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

TEST(AnyTest, NullIsARealNull) {
    Any a;
    Any b = nullptr;
    EXPECT_TRUE(a.IsNull());
    EXPECT_TRUE(b.IsNull());
    EXPECT_EQ(a.TypeName(), "null");
    EXPECT_EQ(a.TryGet<int>(), nullptr);
    EXPECT_THROW(a.Get<int>(), ProgrammingError);
    EXPECT_EQ(a.ValueOr(7), 7);
}

TEST(AnyTest, ExtractionIsExact) {
    Any i = 3;
    Any f = 0.5f;
    Any text = "abc";
    EXPECT_TRUE(i.Is<int>());
    EXPECT_FALSE(i.Is<long>());
    EXPECT_FALSE(i.Is<float>());
    EXPECT_EQ(i.Get<int>(), 3);
    EXPECT_FLOAT_EQ(f.Get<float>(), 0.5f);
    EXPECT_EQ(f.TryGet<double>(), nullptr);
    // Text literals box as std::string.
    ASSERT_TRUE(text.Is<std::string>());
    EXPECT_EQ(text.Get<std::string>(), "abc");
    EXPECT_EQ(text.TypeName(), "std::string");
    try {
        // The read must throw; FAIL is reached only if it returns. The message is then checked to
        // name both the stored and the wanted type.
        i.Get<std::string>();
        FAIL() << "expected a ProgrammingError";
    } catch (const ProgrammingError& e) {
        EXPECT_EQ(std::string(e.what()), "Any: box of int read as std::string");
    }
}

TEST(AnyTest, CopiesShareTheBoxedValue) {
    auto obj = std::make_shared<int>(5);
    Any boxed = obj;
    Any copy = boxed;
    EXPECT_TRUE(copy.SameBox(boxed));
    // The box holds the shared_ptr itself, so it is read back as that type and still points at the
    // same int.
    EXPECT_EQ(copy.Get<std::shared_ptr<int>>().get(), obj.get());
    // SameBox compares addresses, not values: each Any(1) allocates its own int.
    EXPECT_FALSE(Any(1).SameBox(Any(1)));
}

}  // namespace
}  // namespace engine
