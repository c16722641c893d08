#include "engine/core/ascii_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(AsciiTextTest, EqualsIgnoresTheCaseOfAsciiLettersOnly) {
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Content-Type", "content-type", true},
        {"NaN", "nan", true},
        {"", "", true},
        {"sans", "sans-serif", false},  // a prefix is not equal
        {"a[", "A{", false},            // '[' and '{' are 32 apart but are not letters
        {"@", "`", false},
        {"\xC3\x89", "\xC3\xA9", false},  // non-ASCII bytes compare as they are
        {std::string("a\0b", 3), std::string("A\0B", 3), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoreAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsIgnoreAsciiCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

}  // namespace
}  // namespace engine
