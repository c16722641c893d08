/*
 * Checks that settings records copied to the clipboard as JSON can be read back by the reply
 * parser. One helper is filled and copied whole, its text is wrapped as a reply's "data" and
 * parsed, then its two records are copied separately and their text compared.
 */
#include "compliance/settings/anti2json.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/clipboard.h"

namespace {

TEST(Anti2JsonTest, CopiesReadBackAsTheServiceData) {
    // The clipboard is reached through static calls, so it is reset before and after to keep text
    // from leaking between tests.
    engine::Clipboard::ResetForTests();
    engine::World world;
    auto* helper = world.CreateObject("Anti2Json")->AddComponent<Anti2Json>();
    helper->projectSettingData.aboveAge = 2;
    helper->projectSettingData.ageTipContent = "适龄提示";
    helper->generalSettingData.showPrivacy = true;
    helper->generalSettingData.playTimeText = "{0}/{1}分钟";

    engine::LogCapture log;
    helper->CopyAllToJson();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "已将数据复制到剪贴板"));
    // The whole text is the service's "data" object.
    auto parsed = ParseAntiSettingResponse(R"({"code":200,"data":)" + engine::Clipboard::GetText() + "}");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->projectSettingData.aboveAge, 2);
    EXPECT_EQ(parsed->generalSettingData.playTimeText, "{0}/{1}分钟");
    EXPECT_TRUE(parsed->generalSettingData.showPrivacy);

    helper->CopyProjectDataToJson();
    EXPECT_EQ(engine::Clipboard::GetText(), R"({"aboveAge":2,"ageTipContent":"适龄提示","hasPayContent":false})");
    helper->CopyGeneralDataToJson();
    // rfind with position 0 matches just at the start, so this fixes the first members and their
    // order, not the rest.
    EXPECT_EQ(engine::Clipboard::GetText().rfind(R"({"supportAntiAddictionSystem":false,"showPrivacy":true,)", 0), 0u);
    EXPECT_EQ(log.Count("已将数据复制到剪贴板"), 3);
    engine::Clipboard::ResetForTests();
}

}  // namespace
