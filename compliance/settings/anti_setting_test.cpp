/*
 * Tests which replies the parser refuses, whether nested limits survive writing and reading, how
 * pay limits map to codes, and what the accessors and the asset loader give when there is nothing
 * to read. The last test moves the static content root, so it clears the resource cache and the
 * kept instance around each move.
 */
#include "compliance/settings/anti_setting.h"

#include <gtest/gtest.h>

#include "compliance/settings/anti_setting_data.h"
#include "engine/log/log_capture.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace {

TEST(AntiSettingDataTest, ReplyWithoutItsRecordsFails) {
    // In turn: not JSON, no data, no general record, no project record, and valid JSON that is not
    // an object.
    const char* bad[] = {
        "not json",
        R"({"code":"200"})",
        R"({"data":{"projectSettingData":{}}})",
        R"({"data":{"generalSettingData":{}}})",
        R"([1,2])",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseAntiSettingResponse(text).has_value()) << text;
    auto ok = ParseAntiSettingResponse(R"({"data":{"projectSettingData":{"aboveAge":2},"generalSettingData":{}}})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->projectSettingData.aboveAge, 2);
    EXPECT_TRUE(ok->generalSettingData.timeLimitSetting.settings.empty());
}

TEST(AntiSettingDataTest, HeldRecordsSurviveTheirJsonForm) {
    AntiSettingData d;
    d.generalSettingData.isHolidayUrl = "https://h/";
    SingleTimeLimitData rule;
    // dayLimitData stays unset, so the writer's null branch runs as well as the weekly one.
    rule.limitMode = {1};
    rule.limitCondition = 1;
    AntiTimeLimitSetting s;
    s.limitAccumulativeValue = 5400;
    s.endTime = {22, 0, 0};
    rule.weekLimitData = AntiTimeLimitData_WeekDatas{{AntiTimeLimitData_WeekData{{0, 6}, s}}};
    d.generalSettingData.timeLimitSetting.settings = {rule};
    d.generalSettingData.paySetting.limitSettings = {AntiPayRange{8, 16, AntiPayDatas{{{1, 20000}}}}};
    // The writer gives the content of "data", so it is wrapped to look like a whole reply.
    auto back = ParseAntiSettingResponse(std::string(R"({"data":)") + AntiSettingDataToJson(d) + "}");
    ASSERT_TRUE(back.has_value());
    const auto& r = back->generalSettingData.timeLimitSetting.settings.at(0);
    EXPECT_EQ(r.weekLimitData->weekDataList.at(0).week, (std::vector<int>{0, 6}));
    EXPECT_EQ(r.weekLimitData->weekDataList.at(0).setting->limitAccumulativeValue, 5400);
    EXPECT_EQ(r.weekLimitData->weekDataList.at(0).setting->endTime.hour, 22);
    EXPECT_EQ(back->generalSettingData.paySetting.limitSettings.at(0).payDatas.GetData(1)->limitValue, 20000);
    EXPECT_EQ(back->generalSettingData.isHolidayUrl, "https://h/");
    EXPECT_EQ(AntiSettingRequestJson("A\"B"), R"({"projectName":"A\"B"})");
}

TEST(AntiSettingTest, PayLimitCodes) {
    // Week is 4 in the enum and must give 2, which a plain cast would miss.
    EXPECT_EQ(AntiSetting::GetPayLimitType(PayLimitType::Week), 2);
    EXPECT_EQ(AntiSetting::GetPayLimitType(PayLimitType::None), -1);
    EXPECT_EQ(AntiSetting::GetPayLimitType(PayLimitType::Month), 3);
    EXPECT_EQ(AntiSetting::GetPayLimitType(WarningType::limitPayMonth), 3);
    EXPECT_EQ(AntiSetting::GetPayLimitType(WarningType::limitPayOnce), 0);
    EXPECT_EQ(AntiSetting::GetPayLimitType(WarningType::noData), -1);
}

// Relies on the anti-addiction system holding no settings when this test runs.
TEST(AntiSettingTest, WithoutHeldSettingsTextsAreEmpty) {
    EXPECT_EQ(AntiSetting::warningText(), "");
    EXPECT_EQ(AntiSetting::aboveAge(), AgeTipType::Eight);
    EXPECT_FALSE(AntiSetting::showPrivacy());
}

TEST(AntiSettingTest, TheBundledAssetLoadsAndAMissingOneIsAnError) {
    engine::ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
    // Without this and the null instance, an asset loaded or set earlier could answer and the load
    // would not be tested.
    engine::Resources::Clear();
    AntiSetting::SetInstanceForTests(nullptr);
    AntiSetting* setting = AntiSetting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->projectName, "PRISMHOLLOW");
    EXPECT_EQ(ChannelNameText(setting->channel), "TAPTAP");
    // Instance() returns a kept copy without looking at the content, so the copy is dropped before
    // the root moves; otherwise the failure path would not be reached.
    AntiSetting::SetInstanceForTests(nullptr);
    engine::Resources::Clear();
    engine::ContentPath::SetRoot("/nonexistent-content");
    engine::LogCapture log;
    EXPECT_EQ(AntiSetting::Instance(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "项目未设置AntiSetting"));
    // Puts the root back and empties the caches for tests that run later in the process.
    engine::ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
    engine::Resources::Clear();
    AntiSetting::SetInstanceForTests(nullptr);
}

}  // namespace
