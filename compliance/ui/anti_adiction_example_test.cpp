/*
 * Checks the example's state text as whole strings: with no time-limit data yet, for a registered
 * minor with play time and one payment on record, and for an adult.
 */
#include "compliance/ui/anti_adiction_example.h"

#include <gtest/gtest.h>

#include "compliance/storage/anti_save_system.h"
#include "compliance/testing/compliance_fixture.h"

namespace compliance_testing {
namespace {

class AntiAdictionExampleTest : public ComplianceTest {};

TEST_F(AntiAdictionExampleTest, StateTextOfAMinorWithPayments) {
    EXPECT_EQ(AntiAdictionExample::StateText(), "尚未获取到AntiSettingData数据");
    // Once 5000 fen, day 20000 fen; the rule of every holiday mode.
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiSaveDB::SetHasAgreePrivacy(true);
    AntiSaveDB::SetPlayDay("2026-03-04");
    AntiSaveDB::SetPlaySeconds(600);
    AntiAddictionSystem* system = InitSystem();
    system->StartSystem();
    ASSERT_TRUE(RunUntil([&] { return system->TimeLimitData().has_value(); }));
    system->RecordPayAmount(2550);
    // 600 s played leaves 50 of the 60 minutes. 2550 fen is 25.5 yuan, which leaves 174.5 of the
    // 200 for the day. The birthday in June has not come by 2026-03-04, so the age is 13.
    EXPECT_EQ(AntiAdictionExample::StateText(),
              "防沉迷系统是否初始化：True\n\n当前是否实名制：True\n\n当前是否游客模式：False\n\n"
              "当前年龄是13周岁  是否是成年人：False\n\n当前是否是法定节假日：False\n\n当前是否是宵禁时间：False\n\n"
              "今日剩余可游玩时间：50分/60分\n\n今日可游玩时间段：8:0:0 / 22:0:0分\n\n单次消费限制：50元\n\n"
              "每日消费限制（可消费/总限额）：174.5元 / 200元");
    AntiSaveDB::SetBirthDay("1990-01-01");
    EXPECT_NE(AntiAdictionExample::StateText().find("当前实名身份为成年人"), std::string::npos);
}

}  // namespace
}  // namespace compliance_testing
