/*
 * Checks which resource paths are accepted, what a refusal logs and how a path becomes a file
 * name. A table drives the path rules, while the root test swaps the shared content root and puts
 * it back.
 */
#include "engine/res/content_path.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"

namespace engine {
namespace {

struct PathCase {
    const char* path;
    bool valid;
};

TEST(ContentPath, AcceptsOnlyRelativeCanonicalPaths) {
    // "..x/y.." is accepted because only a whole segment equal to ".." is refused, not dots within
    // a name.
    const PathCase cases[] = {
        {"View/MenuView", true},
        {"Config/Prop", true},
        {"VyrSetting", true},
        {"a/b/c.d", true},
        {"..x/y..", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"View/../../x", false},
        {"View/..", false},
        {"./View", false},
        {"View/./Menu", false},
        {"View\\Menu", false},
        {"View//Menu", false},
        {"View/", false},
        {"/", false},
    };
    for (const auto& c : cases) {
        // A fresh capture for each path keeps the counts apart. Exactly one entry after both calls
        // shows that Check() logs and IsValid() does not.
        LogCapture capture;
        EXPECT_EQ(ContentPath::Check(c.path), c.valid) << c.path;
        EXPECT_EQ(ContentPath::IsValid(c.path), c.valid) << c.path;
        if (c.valid) {
            EXPECT_TRUE(capture.Entries().empty()) << c.path;
        } else {
            ASSERT_EQ(capture.Entries().size(), 1u) << c.path;
            EXPECT_TRUE(capture.Has(LogLevel::Error, std::string("resource path refused: ") + c.path)) << c.path;
        }
    }
}

TEST(ContentPath, NulByteIsRefused) {
    LogCapture capture;
    // The explicit length of 7 keeps the NUL and what follows; without it the string would end at
    // "View", which is valid.
    std::string path("View\0/x", 7);
    EXPECT_FALSE(ContentPath::Check(path));
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}

TEST(ContentPath, ResolveAppendsExtensionUnderTheRootAndRefusesEscapes) {
    // This must be a copy: Root() returns a reference to the value that SetRoot() overwrites.
    auto saved = ContentPath::Root();
    ContentPath::SetRoot("/tmp/brinmor4-content-root");
    auto file = ContentPath::Resolve("Config/Prop", ".csv");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->string(), "/tmp/brinmor4-content-root/Config/Prop.csv");
    {
        LogCapture capture;
        EXPECT_FALSE(ContentPath::Resolve("../Prop", ".csv").has_value());
        EXPECT_TRUE(capture.Has(LogLevel::Error, "resource path refused: ../Prop"));
    }
    ContentPath::SetRoot(saved);
}

}  // namespace
}  // namespace engine
