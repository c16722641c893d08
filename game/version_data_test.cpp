/*
 * Checks the edition flags in their starting state, after a VersionCtrl has been created under
 * different system languages, and one by one as conditions of InitAnti. The flags and the language
 * override are process-wide, so the fixture resets them around each test.
 */
#include "game/version_data.h"

#include <gtest/gtest.h>

#include "engine/platform/system_info.h"
#include "framework/testing/framework_fixture.h"

namespace Brinmor4 {
namespace {

class VersionDataTest : public VyrGame::testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Flags set by an earlier test in the same process would otherwise still hold here.
        VersionData::Internal_Reset();
    }
    void TearDown() override {
        // Removes the forced language, so later tests do not inherit it.
        engine::SystemInfo::SetLanguageOverride(std::nullopt);
        VersionData::Internal_Reset();
        FrameworkTest::TearDown();
    }
};

TEST_F(VersionDataTest, WithoutAnEditionComponentEveryFlagIsOff) {
    EXPECT_FALSE(VersionData::IsChina());
    EXPECT_FALSE(VersionData::AntiMode());
    EXPECT_FALSE(VersionData::HealthMode());
    EXPECT_FALSE(VersionData::PrivacyMode());
    EXPECT_FALSE(VersionData::InitAnti());
}

TEST_F(VersionDataTest, TheEditionComponentSetsTheFlagsFromTheSystemLanguage) {
    struct Case {
        engine::SystemLanguage language;
        bool china;
    };
    for (const Case& c : {Case{engine::SystemLanguage::ChineseSimplified, true}, Case{engine::SystemLanguage::Chinese, true},
                          Case{engine::SystemLanguage::ChineseTraditional, false},
                          Case{engine::SystemLanguage::English, false}}) {
        // Health and privacy mode stay true once set, so without this reset later cases would pass
        // on old values.
        VersionData::Internal_Reset();
        engine::SystemInfo::SetLanguageOverride(c.language);
        // OnCreate runs within AddComponent, so the flags can be read without a step.
        world().CreateObject("Edition")->AddComponent<VersionCtrl>();
        EXPECT_EQ(VersionData::IsChina(), c.china) << static_cast<int>(c.language);
        EXPECT_TRUE(VersionData::HealthMode());
        EXPECT_TRUE(VersionData::PrivacyMode());
        EXPECT_FALSE(VersionData::AntiMode()) << "nothing sets the anti-addiction mode";
        EXPECT_TRUE(VersionData::InitAnti());
    }
}

TEST_F(VersionDataTest, AnyOneFlagAsksForTheAntiAddictionLayer) {
    // The China flag is left out because InitAnti does not look at it.
    for (bool* flag : {&VersionData::antiMode, &VersionData::healthMode, &VersionData::privacyMode}) {
        VersionData::Internal_Reset();
        *flag = true;
        EXPECT_TRUE(VersionData::InitAnti());
    }
}

}  // namespace
}  // namespace Brinmor4
