/*
 * Sets a screen size or device model, then checks the fit decisions against expected values. The
 * size, the model and the kept match mode are static, so the fixture clears the match mode before
 * each test and all three after it; otherwise results would depend on the order of the tests.
 */
#include "framework/core/vyr_utils.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class VyrUtilsTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        VyrUtils::Internal_Reset();
    }
    void TearDown() override {
        engine::Screen::ResetForTests();
        engine::SystemInfo::SetDeviceModel("");
        VyrUtils::Internal_Reset();
        FrameworkTest::TearDown();
    }
    // The default design size (1920 by 1080) stands in for a missing asset.
    engine::LogCapture log_;
};

TEST_F(VyrUtilsTest, MatchRatioFollowsTheScreenAgainstTheDesignAspect) {
    struct Case {
        int width, height;
        float ratio;
        bool full;
    };
    // For 1860 by 1000 the quotient rounds to the same float as 1.86f, so the strict comparison in
    // IsFullDisplay is false; with >= that row would turn true.
    const Case cases[] = {
        {1920, 1080, 1.0f, false},  // equal aspect matches the height
        {2400, 1080, 1.0f, true},   // wider screen
        {1440, 1080, 0.0f, false},  // narrower screen matches the width
        {2340, 1080, 1.0f, true},   // about 2.17
        {1860, 1000, 1.0f, false},  // exactly 1.86 is not a full display
        {1080, 2340, 0.0f, true},   // portrait: longer over shorter
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(VyrUtils::GetCanvasMatchRatio(), c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(VyrUtils::IsAdaptHeight(), c.ratio == 1.0f) << c.width << "x" << c.height;
        EXPECT_EQ(VyrUtils::IsFullDisplay(), c.full) << c.width << "x" << c.height;
    }
}

TEST_F(VyrUtilsTest, CanvasMatchModeKeepsItsFirstValue) {
    // About 1.33 against a design of about 1.78, so the mode is first read as 0 and kept. After
    // the change to 1920 by 1080 the live ratio is 1, while the mode still says 0.
    engine::Screen::SetSize(1440, 1080);
    EXPECT_EQ(VyrUtils::CanvasMatchMode(), 0);
    engine::Screen::SetSize(1920, 1080);
    EXPECT_EQ(VyrUtils::CanvasMatchMode(), 0);
    EXPECT_EQ(VyrUtils::GetCanvasMatchRatio(), 1.0f);
    EXPECT_TRUE(VyrUtils::IsAdaptHeight());
}

TEST_F(VyrUtilsTest, NotchedModelsAreRecognisedByTheirModelNames) {
    // "iPhone10,4" differs from the two accepted names only in its last digit, so it catches a
    // match that is too loose.
    const std::pair<const char*, bool> cases[] = {
        {"iPhone10,3", true}, {"iPhone10,6", true}, {"iPhone10,4", false}, {"Pixel 7", false}};
    for (const auto& [model, expected] : cases) {
        engine::SystemInfo::SetDeviceModel(model);
        EXPECT_EQ(VyrUtils::IsIPhoneX(), expected) << model;
    }
}

}  // namespace
}  // namespace VyrGame
