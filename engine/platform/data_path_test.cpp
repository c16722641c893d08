/*
 * Checks how DataPath picks its folder from the environment and how it creates folders on disk.
 * ScopedEnv sets the variables for a block, and TempFolder gives the creation tests a place of
 * their own.
 */
#include "engine/platform/data_path.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/testing/scoped_env.h"
#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

using testing::ScopedEnv;

class DataPathTest : public ::testing::Test {
protected:
    // The override is static and would otherwise carry over into the next test.
    void TearDown() override { DataPath::ClearOverride(); }
};

TEST_F(DataPathTest, DefaultFollowsXdgThenHome) {
    // A non-empty BRINMOR4_TEST would win before the other variables are looked at.
    ScopedEnv test("BRINMOR4_TEST", nullptr);
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataPath::Default(), "/srv/data/brinmor4");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DataPath::Default(), "/home/player/.local/share/brinmor4");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "/home/other");
        EXPECT_EQ(DataPath::Default(), "/home/other/.local/share/brinmor4");
    }
}

TEST_F(DataPathTest, TestRunsNeverDefaultToThePlayersFolder) {
    ScopedEnv test("BRINMOR4_TEST", "1");
    // XDG_DATA_HOME is valid here, so the test shows that BRINMOR4_TEST is checked first.
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    const std::string path = DataPath::Default().string();
    EXPECT_EQ(path.find("/srv/data"), std::string::npos);
    EXPECT_NE(path.find("brinmor4-test-"), std::string::npos);
}

TEST_F(DataPathTest, OverrideWinsAndEnsureCreatesOwnerOnlyFolders) {
    testing::TempFolder tmp;
    const auto root = tmp / "deep";
    DataPath::SetOverride(root / "data");
    EXPECT_EQ(DataPath::Root(), root / "data");
    std::string error;
    ASSERT_TRUE(DataPath::Ensure(&error)) << error;
    // Both levels were missing, so the parent must be owner-only as well as the last folder.
    for (const auto& p : {root, root / "data"}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(DataPath::Ensure());  // already there is fine
    DataPath::ClearOverride();
    EXPECT_NE(DataPath::Root(), root / "data");
}

TEST_F(DataPathTest, EnsureReportsAFileInTheWay) {
    testing::TempFolder tmp;
    std::FILE* f = std::fopen((tmp / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::string error;
    // mkdir reports that the path exists, which is skipped; the closing stat then finds a file.
    EXPECT_FALSE(DataPath::EnsureFolder(tmp / "file", &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    // Here mkdir itself fails, because a parent of the new folder is a file.
    EXPECT_FALSE(DataPath::EnsureFolder(tmp / "file" / "sub", &error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
