/*
 * Tests the play-time label, the privacy policy window and the scene buttons against the fixture's
 * services. The label tests start the system for a minor and wait for the time-limit data before
 * they create the label. The policy test switches a server fault on and off between two openings
 * of one window. The button test builds new objects for each combination of language and switches,
 * because the state is decided when the component is created.
 */
#include "compliance/ui/anti_info_windows.h"

#include <gtest/gtest.h>

#include "compliance/storage/anti_save_system.h"
#include "compliance/testing/compliance_fixture.h"
#include "compliance/ui/addiction_windows.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_text.h"

namespace compliance_testing {
namespace {

class AntiInfoWindowsTest : public ComplianceTest {};

TEST_F(AntiInfoWindowsTest, PlayTimeLabelIsMadeOnceAndCapsTheMinutes) {
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiSaveDB::SetHasAgreePrivacy(true);
    AntiSaveDB::SetPlayDay("2026-03-04");
    AntiAddictionSystem* system = InitSystem();
    system->StartSystem();
    ASSERT_TRUE(RunUntil([&] { return system->TimeLimitData().has_value(); }));
    AntiTimeUI* label = AntiTimeUI::Create(system->AntiUILayer());
    ASSERT_NE(label, nullptr);
    system->CheckTimeLimitState();  // a second start check reuses the label
    EXPECT_EQ(AntiTimeUI::Create(system->AntiUILayer()), label);
    // 3000 s is 50 minutes, below the allowance of 60; 4500 s is 75 minutes and has to be capped.
    for (auto [seconds, shown] : std::vector<std::pair<int, std::string>>{{50 * 60, "50/60分钟"}, {75 * 60, "60/60分钟"}}) {
        AntiSaveDB::SetPlaySeconds(seconds);
        label->UpdateTime();
        EXPECT_EQ(label->contentText->text(), shown);
    }
    EXPECT_TRUE(label->IsShown());
}

TEST_F(AntiInfoWindowsTest, PlayTimeLabelFadesOnStateChangesAndStaysActive) {
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiSaveDB::SetHasAgreePrivacy(true);
    AntiAddictionSystem* system = InitSystem();
    system->StartSystem();
    ASSERT_TRUE(RunUntil([&] { return system->TimeLimitData().has_value(); }));
    AntiTimeUI* label = AntiTimeUI::Create(system->AntiUILayer());
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsShown());
    auto* group = label->child->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    // A registered adult is not shown the label: it fades out over 0.3 s.
    AntiSaveDB::SetBirthDay("1990-01-01");
    // The test raises the event itself; the label's handler then reads the new state and starts
    // the fade.
    AntiAddictionSystem::OnTimeUIStateChanged.Raise();
    EXPECT_FALSE(label->IsShown());
    // Nine steps end inside the 0.3 s fade, and twelve more take it past the end. The wide bounds
    // ask only that the alpha is on its way.
    Step(9);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    Step(12);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The tween changes the alpha only; the child is not switched off after a fade out.
    EXPECT_TRUE(label->child->activeSelf());

    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiAddictionSystem::OnTimeUIStateChanged.Raise();
    Step(21);
    EXPECT_TRUE(label->IsShown());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(AntiInfoWindowsTest, PolicyFallsBackToTheOfflineText) {
    // Opening a window needs the system initialised but not started.
    InitSystem();
    // The failed reply sends LoadPolicy to its offline branch.
    services_.SetFault("/privacy", Fault::Status500);
    engine::LogCapture log;
    PrivacyDetailWindow::Open();
    auto* window = dynamic_cast<PrivacyDetailWindow*>(AntiGUIControl::GetWindow(PrivacyDetailWindow::WINDOW_NAME));
    ASSERT_NE(window, nullptr);
    // The placeholder is set when the routine begins, so it can be read right after Open.
    EXPECT_EQ(window->descText->text(), "正在读取隐私政策内容，请稍候...");
    // The log line marks the failure; the routine replaces the text straight after it, without
    // another wait.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("隐私协议读取失败:"); }));
    Step(2);
    auto offline = engine::Resources::Load<engine::TextAsset>("Privacy_CN");
    ASSERT_TRUE(offline);
    EXPECT_EQ(window->descText->text(), offline->text());
    // Served: the reply is the content.
    AntiGUIControl::CloseWindow(PrivacyDetailWindow::WINDOW_NAME);
    services_.SetFault("/privacy", Fault::None);
    // The window had to be closed first, because opening an open one does not run OnShowIng.
    // Closing keeps it cached, so the window pointer still refers to the one shown.
    PrivacyDetailWindow::Open();
    ASSERT_TRUE(RunUntil([&] { return window->descText->text() == "隐私政策：测试文本"; }));
}

TEST_F(AntiInfoWindowsTest, SceneButtonsFollowPlatformLanguageAndSwitches) {
    struct Case {
        engine::SystemLanguage language;
        bool ageSwitch, privacySwitch;
        bool ageShown, privacyShown;
    };
    // The switches count only in simplified Chinese, and the second row shows that turning off one
    // button leaves the other alone.
    const Case cases[] = {
        {engine::SystemLanguage::ChineseSimplified, true, true, true, true},
        {engine::SystemLanguage::ChineseSimplified, false, true, false, true},
        {engine::SystemLanguage::ChineseTraditional, true, true, false, false},
        {engine::SystemLanguage::English, true, true, false, false},
    };
    for (const Case& c : cases) {
        engine::SystemInfo::SetLanguageOverride(c.language);
        auto setting = services_.Setting();
        setting->isShowAgeBtn = c.ageSwitch;
        setting->isShowPrivacyBtn = c.privacySwitch;
        // The settings must be in place before AddComponent, since both buttons check them in
        // OnCreate.
        AntiSetting::SetInstanceForTests(setting);
        engine::SceneObject* age = engine::SceneObject::Create("AgeTip");
        age->AddComponent<AgeTipButton>();
        engine::SceneObject* privacy = engine::SceneObject::Create("Privacy");
        privacy->AddComponent<AntiPrivacyButton>();
        EXPECT_EQ(age->activeSelf(), c.ageShown) << static_cast<int>(c.language) << c.ageSwitch;
        EXPECT_EQ(privacy->activeSelf(), c.privacyShown) << static_cast<int>(c.language) << c.privacySwitch;
    }
    AntiAddictionSystem::SetPlatformEnableOverride(false);
    // Back to the language that passed above, so it cannot be what hides the button here.
    engine::SystemInfo::SetLanguageOverride(engine::SystemLanguage::ChineseSimplified);
    AntiSetting::SetInstanceForTests(services_.Setting());
    engine::SceneObject* age = engine::SceneObject::Create("AgeTip");
    age->AddComponent<AgeTipButton>();
    EXPECT_FALSE(age->activeSelf());
}

}  // namespace
}  // namespace compliance_testing
