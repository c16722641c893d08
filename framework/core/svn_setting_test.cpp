/*
 * Tests the settings object first on its own and then as loaded from a JSON file. The fixture
 * points the content root at a temporary folder, so the project settings come from what the test
 * writes there, and puts the old root back before the base tear-down.
 */
#include "framework/core/svn_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_setting.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class SvnSettingTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        previousRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(folder_.Path());
    }
    void TearDown() override {
        engine::ContentPath::SetRoot(previousRoot_);
        FrameworkTest::TearDown();
    }

    engine::testing::TempFolder folder_;
    std::filesystem::path previousRoot_;
};

TEST_F(SvnSettingTest, ArtPathIsReadOnlyThroughItsProperty) {
    SVNSetting setting;
    EXPECT_TRUE(setting.HasArtPathNoConfiged());
    EXPECT_EQ(setting.TitleInfo(), "");
    setting._artPath = "art/trunk";
    // The setter ignores its argument, so the path written straight into the field must survive.
    setting.SetArtPath("elsewhere");
    EXPECT_EQ(setting.ArtPath(), "art/trunk");
    EXPECT_TRUE(setting.HasArtPathConfiged());
    EXPECT_FALSE(setting.HasArtPathNoConfiged());
    EXPECT_EQ(setting.TitleInfo(), "   SVN Art Path：art/trunk");
}

TEST_F(SvnSettingTest, LoadsWithTheProjectSettingsAndSyncItemsReadItsArtPath) {
    // The file must be complete before Visitor::Settings() is called below; the temporary stream
    // closes it at the end of this statement.
    std::ofstream(folder_ / "VyrSetting.json")
        << R"({"type": "VyrGame.VyrSetting", "fields": {"svnSetting": {"_artPath": "shared/art", )"
        << R"("copyCfgItems": [{"leftFolder": "cfg", "rightFolder": "out"}], "banshuVersion": true}}})";
    const SVNSetting& loaded = Visitor::Settings().svnSetting;
    EXPECT_EQ(loaded.ArtPath(), "shared/art");
    EXPECT_TRUE(loaded.banshuVersion);
    ASSERT_EQ(loaded.copyCfgItems.size(), 1u);
    EXPECT_EQ(loaded.copyCfgItems[0].rightFolder, "out");
    EXPECT_TRUE(loaded.syncCfgItems.empty());
    // This item is not part of the loaded settings, yet it reports their art path because
    // ArtPath() goes through Visitor.
    SVNSetting::SyncItem item("a", "b");
    EXPECT_EQ(item.ArtPath(), "shared/art");
}

}  // namespace
}  // namespace VyrGame
