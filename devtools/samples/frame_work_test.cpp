/*
 * Runs the sample application from its launcher scene on the bundled content and follows it
 * through login, menu, level loading, options and the save screen. LaunchSamples loads the scene,
 * Click fires a button's event, and StepUntil advances frames until a view reports the wanted
 * state. The tests then read the results from Visitor, the captured log and the screen objects.
 * The last test needs no scene and checks only the text form of a save slot.
 */
#include "devtools/samples/frame_work.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/samples/example_level_manager.h"
#include "devtools/samples/example_save_slot.h"
#include "devtools/samples/example_views.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log_capture.h"
#include "engine/ui/button.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework_data/localization/localization_manager.h"
#include "framework/ui/view_manager.h"
#include "framework_data/login/base_login_flow.h"
#include "framework_data/login/login_flow.h"
#include "game/testing/game_fixture.h"

namespace VyrGame {
namespace {

// A login that fails at once with a fixed reason.
class RefusingLoginFlow : public BaseLoginFlow {
  protected:
    void OnLoginHandle() override { LoginFailHandle("no saves here"); }
};

// The sample application on the bundled content, from its own launcher scene.
class SampleAppTest : public Brinmor4::testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The content root has to be set before the project settings are loaded, since they are
        // read from the content.
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/content");
        ASSERT_TRUE(engine::ProjectSettings::Current().LoadFromContent());
    }
    FrameWork* LaunchSamples() {
        engine::SceneManager::LoadScene("SampleLauncher");
        // One step is given after the load request before the launcher is looked up; a missing
        // holder or component gives null, which the tests assert against.
        Step();
        engine::SceneObject* holder = engine::SceneObject::Find("Launcher");
        return holder != nullptr ? holder->GetComponent<FrameWork>() : nullptr;
    }
    template <class T>
    static bool Showing() {
        // Being the current view is not enough, as a view can be current before it is shown;
        // callers that go on to click need both.
        return Visitor::View && Visitor::View->IsCurrentView<T>() && Visitor::View->CurrentView()->IsShowed();
    }
    static void Click(const std::shared_ptr<VyrComponent>& screen, std::string_view path) {
        auto* button = screen->GetComponent<engine::Button>(path);
        // A failed assertion returns only from this helper, so the button is not dereferenced but
        // the calling test runs on.
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }
};

TEST_F(SampleAppTest, RegistersTheServicesInLauncherOrder) {
    FrameWork* launcher = LaunchSamples();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->RegistrationOrder(),
              (std::vector<std::string>{"GameCenter", "Loader", "Logic", "View", "Window", "Adaption", "LoginFlow",
                                        "Level", "Audio", "Back", "CameraFade"}));
    EXPECT_TRUE(Visitor::GameCenter && Visitor::Loader && Visitor::Logic && Visitor::View && Visitor::Window &&
                Visitor::Adaption && Visitor::LoginFlow && Visitor::Audio && Visitor::Back && Visitor::CameraFade);
    // The cast checks the concrete level manager and also fails on null, which is why Level is not
    // in the list above.
    EXPECT_NE(std::dynamic_pointer_cast<ExampleLevelManager>(Visitor::Level), nullptr);
    EXPECT_NE(Visitor::CameraFade->Asset(), nullptr) << "the cover is bound to its template";
}

TEST_F(SampleAppTest, ASuccessfulLoginLogsThenShowsTheMenu) {
    // Capturing starts before the launch, because the login message may be logged while the
    // launcher is still starting.
    engine::LogCapture capture;
    ASSERT_NE(LaunchSamples(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleMenuView>(); }));
    const auto& entries = capture.Entries();
    auto logged = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "登录成功"; });
    EXPECT_NE(logged, entries.end());
    EXPECT_TRUE(Visitor::LoginFlow->IsSuccess());
    EXPECT_FALSE(capture.Has(engine::LogLevel::Error, ""));
}

TEST_F(SampleAppTest, AFailedLoginIsLoggedAndChangesNoView) {
    // The refusing flow must be in place before the scene loads, as the launcher fetches its flow
    // while it initializes.
    LoginFlow::InitLoginFlow(std::make_shared<RefusingLoginFlow>(), true);
    engine::LogCapture capture;
    ASSERT_NE(LaunchSamples(), nullptr);
    // The checks below are for things that must not happen, so half a second passes first to give
    // them the chance.
    Step(30);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "登录失败：no saves here"));
    EXPECT_FALSE(capture.Contains("登录成功"));
    EXPECT_EQ(Visitor::View->CurrentView(), nullptr);
}

TEST_F(SampleAppTest, StartLoadsTheLevelThroughTheLoadingViewAndBackReturnsToTheMenu) {
    ASSERT_NE(LaunchSamples(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleMenuView>(); }));
    Click(ExampleMenuView::Instance(), "Layout/StartBtn");
    // Only being current is asked of the loading view, which may give way to the game view before
    // it has finished showing.
    ASSERT_TRUE(StepUntil([] { return Visitor::View->IsCurrentView<ExampleLoadingView>(); }));
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleGameView>(); }));
    EXPECT_EQ(ActiveScene(), "TestLevel");

    Click(ExampleGameView::Instance(), "BackBtn");
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleMenuView>(); }));
    // The scene is waited for separately, since the menu can be showing before the level has been
    // left.
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "Empty"; }));
}

TEST_F(SampleAppTest, AFailedLevelLoadKeepsTheLoadingView) {
    ASSERT_NE(LaunchSamples(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleMenuView>(); }));
    // The capture begins once the menu is up, so messages from the launch cannot satisfy the wait
    // below.
    engine::LogCapture capture;
    Visitor::Level->LoadScene("NoSuchLevel");
    ASSERT_TRUE(StepUntil([&] { return capture.Contains("关卡加载错误："); }));
    // After the error a further 60 steps, one second, pass to show that no late view change
    // follows.
    Step(60);
    EXPECT_TRUE(Visitor::View->IsCurrentView<ExampleLoadingView>());
}

TEST_F(SampleAppTest, TheOptionWindowStepsThroughTheLanguagesAndWrapsAround) {
    ASSERT_NE(LaunchSamples(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleMenuView>(); }));
    Click(ExampleMenuView::Instance(), "Layout/OptionBtn");
    auto window = ExampleOptionWindow::Instance();
    ASSERT_TRUE(StepUntil([&] { return window->IsShowed(); }));
    // With a single language each click would land on the same entry, so the stepping would prove
    // nothing.
    ASSERT_GE(window->languageIds.size(), 2u);
    const int count = static_cast<int>(window->languageIds.size());
    const int start = window->curIndex;
    EXPECT_EQ(window->languageIds[start], Visitor::Localization()->CurrentLanguage());
    // One click per language makes a full round: with 3 languages and start 2 the index runs 0, 1,
    // 2 and ends where it began.
    for (int i = 1; i <= count; ++i) {
        window->OnLanguageBtnClick();
        EXPECT_EQ(window->curIndex, (start + i) % count);
        EXPECT_EQ(Visitor::Localization()->CurrentLanguage(), window->languageIds[window->curIndex]);
    }
    ASSERT_TRUE(window->languageText);
    EXPECT_FALSE(window->languageText->text().empty());
}

TEST_F(SampleAppTest, TheSaveScreenShowsFourEmptyRowsAndReusesThemOnEveryRefresh) {
    ASSERT_NE(LaunchSamples(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleMenuView>(); }));
    Click(ExampleMenuView::Instance(), "Layout/SaveBtn");
    ASSERT_TRUE(StepUntil([] { return Showing<ExampleSaveSlot>(); }));
    auto screen = ExampleSaveSlot::Instance();
    ASSERT_TRUE(screen->SlotModule());
    auto& module = *screen->SlotModule();
    std::vector<ExampleSaveSlotItem*> rows;
    for (int i = 0; i < 4; ++i) {
        auto row = module.Row(i);
        ASSERT_TRUE(row) << i;
        rows.push_back(row.get());
        EXPECT_EQ(row->slotName, "Slot" + std::to_string(i + 1));
        EXPECT_EQ(row->infoText->text(), ExampleSaveSlotItem::kEmptyText);
        // The save button must be visible through all its parents, while the other two must be
        // switched off themselves, not merely hidden by a parent.
        EXPECT_TRUE(row->saveBtn->sceneObject().activeInHierarchy());
        EXPECT_FALSE(row->loadBtn->sceneObject().activeSelf());
        EXPECT_FALSE(row->deleteBtn->sceneObject().activeSelf());
    }
    // Rows are numbered from 0, so four rows end at index 3 and the next index gives null.
    EXPECT_EQ(module.Row(4), nullptr);
    module.UpdateData();
    Step();
    // The pointers noted before the refresh must match; the child count after it also catches
    // extra rows left under the parent.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(module.Row(i).get(), rows[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(module.slotParent->children().size(), 4u);
    EXPECT_EQ(screen->textField->text(), "测试数据：");
}

TEST(ExampleSaveSlotItem, SlotDescriptionsKeepTheirFormAndRefuseOthers) {
    EXPECT_EQ(ExampleSaveSlotItem::ToJson({"2026-12-28T08:00:00", "Slot2"}),
              R"({"time":"2026-12-28T08:00:00","slotName":"Slot2"})");
    struct Case {
        const char* text;
        bool ok;
    };
    // Only an object with both keys as strings is accepted. The refused texts lack the time, give
    // it as a number, use an array, or are not JSON at all.
    const Case cases[] = {
        {R"({"time":"t","slotName":"Slot1"})", true},
        {R"({"slotName":"Slot1"})", false},
        {R"({"time":1,"slotName":"Slot1"})", false},
        {R"(["time","slotName"])", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A fresh param for each case keeps values parsed earlier from carrying over.
        ExampleSaveSlotItem::SlotParam param;
        EXPECT_EQ(ExampleSaveSlotItem::FromJson(c.text, param), c.ok) << c.text;
    }
}

}  // namespace
}  // namespace VyrGame
