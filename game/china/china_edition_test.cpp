/*
 * Runs the China edition's parts inside the launched game or on objects built by hand. The advice
 * tests launch in health mode and measure the change to the logo in game time, the layout test
 * switches components on under two sets of flags, and another launch checks that nothing is sent
 * without an edition. The label test talks over HTTP to a local double of the services. Flags,
 * settings and system are static, so the fixture resets them around each test.
 */
#include "game/china/china_edition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "compliance/settings/anti_setting.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/testing/services_double.h"
#include "compliance/ui/anti_gui_control.h"
#include "engine/core/scene_object.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/mesh_text.h"
#include "engine/web/http_client.h"
#include "framework/core/visitor.h"
#include "game/china/anti_addiction_view.h"
#include "game/flow/game_flows.h"
#include "game/version_data.h"
#include "game/views/testing/views_fixture.h"

namespace Brinmor4 {
namespace {

class ChinaEditionTest : public testing::ViewsTest {
  protected:
    void SetUp() override {
        ViewsTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path content = fs::path(BRINMOR4_SOURCE_DIR) / "content";
        // The base fixture does not supply this template, so it is copied from the source tree
        // into the content root in use.
        fs::copy(content / "View/AntiAddictionView.template.json",
                 engine::ContentPath::Root() / "View/AntiAddictionView.template.json",
                 fs::copy_options::overwrite_existing);
        // No services in these tests: the label's request is refused at once.
        auto setting = std::make_shared<AntiSetting>();
        setting->projectName = "PRISMHOLLOW";
        setting->serviceUrl = "https://127.0.0.1:1/";
        setting->isAntiDataUrl = "https://127.0.0.1:1/x";
        AntiSetting::SetInstanceForTests(setting);
        // Each test starts from the default flags, whatever an earlier one set.
        VersionData::Internal_Reset();
    }
    void TearDown() override {
        VersionData::Internal_Reset();
        AntiAddictionSystem::Internal_Reset();
        AntiSetting::SetInstanceForTests(nullptr);
        ViewsTest::TearDown();
    }
    // Launches in health mode and steps until the advice view is shown.
    void LaunchToAdvice() {
        // Set before the launch, since the flag decides whether the game passes through the advice
        // step.
        VersionData::healthMode = true;
        Launch();
        // A failed ASSERT returns only from this helper; the calling test carries on.
        ASSERT_TRUE(StepUntil([] { return AntiAddictionView::Instance()->IsShowed(); }));
    }
};

TEST_F(ChinaEditionTest, HealthAdviceHandsOverToTheLogoAfterFiveSeconds) {
    LaunchToAdvice();
    EXPECT_TRUE(IsFlow<FlowAntiAddiction>());
    const double shownAt = engine::Time::time();
    // 400 steps are about 6.7 s at 60 a second, enough room for the five-second wait.
    ASSERT_TRUE(StepUntil([] { return IsFlow<FlowLogo>(); }, 400));
    // The flow can change only on a frame, so the tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(engine::Time::time() - shownAt, AntiAddictionView::kAdviceSeconds, 1.5 / 60.0);
    // The flow changes first; the scene load and the closing of the view may need further frames,
    // so they get a wait of their own.
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene" && !AntiAddictionView::Instance()->IsShowed(); }));
}

TEST_F(ChinaEditionTest, HealthAdviceWaitsWhileTimeStands) {
    LaunchToAdvice();
    SetTimeScale(0.0);
    // Ten seconds' worth of frames, twice the advice time, would be enough to hand over if the
    // wait ran on unscaled time.
    Step(60 * 10);
    EXPECT_TRUE(IsFlow<FlowAntiAddiction>());
    SetTimeScale(1.0);
    // Nearly the whole wait may still be left: 300 frames for the five seconds and two to spare.
    EXPECT_TRUE(StepUntil([] { return IsFlow<FlowLogo>(); }, 60 * 5 + 2));
}

TEST_F(ChinaEditionTest, LayoutSwitchesFollowTheEditionFlags) {
    struct Case {
        bool health, privacy, cn;
        float menuLeft, menuTop, optionLeft;
    };
    for (const Case& c : {Case{false, false, false, -30, 30, 0}, Case{true, true, true, 0, 0, 360}}) {
        VersionData::healthMode = c.health;
        VersionData::privacyMode = c.privacy;
        VersionData::cn = c.cn;
        engine::SceneObject* root = engine::SceneObject::Create("Switches");
        // Built inactive so that OnEnabled does not run while _group is still null, which would
        // make it return without setting anything. Switching the objects on further down runs it
        // with the grid in place.
        root->SetActive(false);
        auto* grid = root->AddComponent<engine::GridLayout>();
        root->AddComponent<MenuGridOnHealth>()->_group = grid;
        // Both menu switches share one grid, which shows that neither overwrites the other's side
        // of the padding.
        root->AddComponent<MenuGridOnPrivacy>()->_group = grid;
        engine::SceneObject* options = engine::SceneObject::Create("Options");
        options->SetActive(false);
        auto* optionGrid = options->AddComponent<engine::GridLayout>();
        options->AddComponent<OptionGridOnChina>()->_group = optionGrid;
        engine::SceneObject* health = engine::SceneObject::Create("Health");
        health->SetActive(false);
        health->AddComponent<HealthUICtrl>();
        engine::SceneObject* privacy = engine::SceneObject::Create("Privacy");
        privacy->SetActive(false);
        privacy->AddComponent<PrivacyUICtrl>();
        for (auto* o : {root, options, health, privacy}) o->SetActive(true);
        EXPECT_EQ(grid->padding().left, c.menuLeft);
        EXPECT_EQ(grid->padding().top, c.menuTop);
        EXPECT_EQ(optionGrid->padding().left, c.optionLeft);
        EXPECT_EQ(health->activeSelf(), c.health);
        EXPECT_EQ(privacy->activeSelf(), c.privacy);
    }
}

TEST_F(ChinaEditionTest, NoEditionComponentSendsNothing) {
    // Capturing starts before the launch, so that messages from the launcher's and the login's
    // steps are included.
    engine::LogCapture capture;
    Launch();
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene"; }));
    EXPECT_EQ(AntiAddictionSystem::Existing(), nullptr);
    EXPECT_FALSE(capture.Contains("submitTrackData"));
    EXPECT_FALSE(capture.Contains("Init AntiAddictionSystem"));
}

TEST_F(ChinaEditionTest, PublicationNumberLabel) {
    compliance_testing::ServicesDouble services;
    // Replaces the fixture's refusing addresses with those of the local double.
    AntiSetting::SetInstanceForTests(services.Setting());
    // The main client is shared by the whole process, so its configuration is kept here and put
    // back at the end.
    const auto previous = engine::HttpClient::Main().config();
    engine::HttpClient::Main().SetConfig(engine::LoopbackServer::ClientConfig());
    // Polls the client on each frame, so that stepping the world also moves the requests forward.
    const auto hook = world().loop().AddHook(engine::FrameStage::AsyncPoll, "test web poll",
                                             [] { engine::HttpClient::Main().Poll(); });
    struct Case {
        compliance_testing::Fault fault;
        std::string shown;
    };
    // A good answer puts the number in the label; the failing one must leave the text set
    // beforehand.
    for (const Case& c : {Case{compliance_testing::Fault::None, "ISBN 978-7-498-12345-6"},
                          Case{compliance_testing::Fault::Code741, "出版物号：待定"}}) {
        services.SetFault("/source/querySingleProjectData", c.fault);
        services.server().ClearRequests();
        engine::SceneObject* object = engine::SceneObject::Create("PublishInfo");
        auto* label = object->AddComponent<engine::MeshText>();
        label->SetText("出版物号：待定");
        object->AddComponent<PublishInfoCtrl>()->info = label;
        // Waits first for the request to reach the server and then for the client to finish. The
        // second loop alone could end at once, before the request had started. The short sleeps
        // give the server real time to answer.
        for (int i = 0; i < 3000 && services.server().RequestCount() == 0; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 3000 && engine::HttpClient::Main().ActiveCount() > 0; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A few more frames let the routine pass the answer on to the label.
        Step(10);
        EXPECT_EQ(label->text(), c.shown);
        // The requests were cleared at the start of the case, so the first one belongs to this
        // label.
        EXPECT_EQ(services.server().Requests().at(0).body, R"({"projectName":"PRISMHOLLOW"})");
    }
    engine::HttpClient::Main().CancelAll();
    world().loop().RemoveHook(hook);
    engine::HttpClient::Main().SetConfig(previous);
}

}  // namespace
}  // namespace Brinmor4
