/*
 * Runs the settings asset's test operations against the services double and checks what they leave
 * behind in the system, the saved data, the open window and the captured log. Tests about time and
 * payment limits begin with StartMinor, which saves an identity and waits for the limits; others
 * only initialise the system, or need none at all. Results that depend on a reply are awaited by
 * stepping frames, never read straight after the call.
 */
#include <gtest/gtest.h>

#include "compliance/settings/anti_setting.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/testing/compliance_fixture.h"
#include "compliance/ui/addiction_windows.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"

namespace compliance_testing {
namespace {


class AntiSettingOperationsTest : public ComplianceTest {
  protected:
    // Birth date and consent are saved before the system is initialised and started. On the
    // fixture's fixed date this person is 13, inside the double's 8 to 18 payment range. The
    // limits arrive over several frames, hence the wait; a timeout fails the test but still
    // returns the pointer.
    AntiAddictionSystem* StartMinor() {
        AntiSaveDB::SetBirthDay("2012-06-15");
        AntiSaveDB::SetHasAgreePrivacy(true);
        AntiAddictionSystem* system = InitSystem();
        system->StartSystem();
        EXPECT_TRUE(RunUntil([&] { return system->TimeLimitData().has_value(); }));
        return system;
    }
    AntiSetting& setting() { return *AntiSetting::Instance(); }
};

TEST_F(AntiSettingOperationsTest, PlayEndUsesUpTheAllowanceAndWarns) {
    AntiAddictionSystem* system = StartMinor();
    setting().SetPlayEnd();
    EXPECT_EQ(system->RemainSeconds(), 0);
    EXPECT_TRUE(system->IsTimeEnd());
    EXPECT_TRUE(AntiGUIControl::IsWindowShow(AddictionWarningWindow::WINDOW_NAME));
}

TEST_F(AntiSettingOperationsTest, TestPaymentsFollowTheLimits) {
    StartMinor();
    engine::LogCapture log;
    setting().TestPay10();
    // 10 yuan is 1000 fen, under the double's limit of 5000.
    EXPECT_EQ(AntiSaveDB::PayAmount_Day(), 1000);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "当日充值金额：1000"));
    // 60 yuan is over the double's single-payment limit of a minor (50): refused.
    setting().TestPay60();
    EXPECT_EQ(AntiSaveDB::PayAmount_Day(), 1000);
    // Still one such line, so the refused payment did not log the day's total again.
    EXPECT_EQ(log.Count("当日充值金额：1000"), 1);

    setting().CleanPayInfo();
    EXPECT_EQ(AntiSaveDB::PayAmount_Day(), 0);
    EXPECT_EQ(AntiSaveDB::PayAmount_Permanent(), 0);
}

TEST_F(AntiSettingOperationsTest, TestIdentitiesRegisterWithoutReachingTheLog) {
    InitSystem();
    engine::LogCapture log;
    setting().SetNoAdult();
    EXPECT_FALSE(AntiAddictionSystem::Existing()->IsAdult());
    setting().SetAdult();
    EXPECT_TRUE(AntiAddictionSystem::Existing()->IsAdult());
    setting().CleanRegisterInfo();
    EXPECT_FALSE(AntiAddictionSystem::Existing()->IsRegistered());

    setting().FakeRequestAuthentication();
    // An assertion rather than an expectation: without a finished request, the search for personal
    // data below would pass without proving anything.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("实名认证成功"); }));
    EXPECT_FALSE(AntiAddictionSystem::Existing()->IsAdult());
    for (const char* personal : {kMinorId, kTestName}) EXPECT_FALSE(log.Contains(personal)) << personal;
}

TEST_F(AntiSettingOperationsTest, WindowsOpenOnlyWithARunningKit) {
    setting().OpenLimitHourWindow();  // no kit yet: nothing happens
    setting().ShowPrivacy();
    // ShowPrivacy has no check for a running system, so this also shows that opening a window
    // without the kit has no effect.
    EXPECT_TRUE(AntiGUIControl::CurrentWindowName().empty());
    InitSystem();
    setting().OpenLimitHourWindow();
    EXPECT_EQ(AntiGUIControl::CurrentWindowName(), AddictionWarningWindow::WINDOW_NAME);
    setting().ShowPrivacy();
    EXPECT_EQ(AntiGUIControl::CurrentWindowName(), AddictionPrivacyWindow::WINDOW_NAME);
    setting().OpenRegisterWindow();
    EXPECT_TRUE(AddictionRegisterWindow::IsOpen());
}

TEST_F(AntiSettingOperationsTest, OperationsAreCallableByName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find<AntiSetting>();
    // Must stop here on null, because the loop dereferences the type.
    ASSERT_NE(type, nullptr);
    for (const char* name : {"StartAntiSystem", "SetPlayEnd", "TestPay60", "CleanPayInfo", "ShowPrivacy"})
        EXPECT_NE(type->FindMethod(name), nullptr) << name;
}

}  // namespace
}  // namespace compliance_testing
