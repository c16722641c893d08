/*
 * Steps the compliance dialogs, toasts and backdrop through counted frames and checks what they
 * show, store, send and log. Each test calls InitSystem() before it opens a window, directly or
 * through OpenRegister(). Tests that reach the server go through Submit(), which waits for the
 * request to end; the local form checks press the button themselves, because nothing is sent
 * there. Timed checks count 60 frames to the second and stop just before and just after a limit.
 */
#include "compliance/ui/addiction_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compliance/storage/anti_save_system.h"
#include "compliance/testing/compliance_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/toggle.h"

namespace compliance_testing {
namespace {

using engine::LogLevel;

// Null when the kit returns no window or one of another type, so callers can assert on the result.
AddictionRegisterWindow* Register() {
    return dynamic_cast<AddictionRegisterWindow*>(AntiGUIControl::GetWindow(AddictionRegisterWindow::WINDOW_NAME));
}

// Collects the messages of the toast boards found under all root objects, in the order the tree is
// walked. Tests compare the whole list, so a leftover toast fails them as surely as a missing one.
std::vector<std::string> Toasts(engine::World& world) {
    std::vector<std::string> out;
    for (auto* root : world.AllRootObjects())
        for (auto* board : root->GetComponentsInChildren<AntiMessageBoard>()) out.push_back(board->Message());
    return out;
}

class AntiWindowsTest : public ComplianceTest {
  protected:
    // The system is initialised first, then the window is opened and looked up by its screen name.
    AddictionRegisterWindow* OpenRegister() {
        InitSystem();
        AddictionRegisterWindow::Open();
        return Register();
    }
    // Types into the form and confirms; waits until the request ended.
    void Submit(AddictionRegisterWindow* window, const std::string& name, const std::string& id) {
        window->nameInputField->SetText(name);
        window->idInputField->SetText(id);
        // Counted before the press, so that requests left over from earlier submissions cannot
        // satisfy the wait below.
        const std::size_t before = services_.server().RequestsTo("/realname").size();
        window->confirmBtn->Press();
        // Both halves are needed: before the request arrives the form may not be loading yet, and
        // once it has arrived the reply is still pending. Input that the form refuses locally
        // sends nothing and would never meet this condition, so do not use Submit() for it.
        RunUntil([&] { return services_.server().RequestsTo("/realname").size() > before && !window->IsLoading(); });
        Step(2);
    }
};

// There is one backdrop for all windows, so it has to move as the top window changes. The test
// checks both the window it is bound to and its place among the siblings, where an index exactly
// one lower means nothing lies between the two.
TEST_F(AntiWindowsTest, BackdropLiesDirectlyBelowTheTopmostModalWindow) {
    InitSystem();
    AntiDarkModal* dark = AntiGUIControl::DarkModal();
    ASSERT_NE(dark, nullptr);
    EXPECT_FALSE(dark->sceneObject().activeSelf());
    AddictionWarningWindow::Open(WarningType::limitPayDay);
    AddictionPrivacyWindow::Open();
    auto* warning = AntiGUIControl::GetWindow(AddictionWarningWindow::WINDOW_NAME);
    auto* privacy = AntiGUIControl::GetWindow(AddictionPrivacyWindow::WINDOW_NAME);
    EXPECT_EQ(AntiGUIControl::CurrentWindowList(),
              (std::vector<std::string>{AddictionWarningWindow::WINDOW_NAME, AddictionPrivacyWindow::WINDOW_NAME}));
    EXPECT_EQ(AntiGUIControl::CurrentWindowName(), AddictionPrivacyWindow::WINDOW_NAME);
    EXPECT_EQ(dark->BoundWindow(), privacy);
    EXPECT_EQ(dark->transform().GetSiblingIndex() + 1, privacy->transform().GetSiblingIndex());
    // Opening a shown window again only brings it to the top.
    AddictionWarningWindow::Open(WarningType::timeEnd);
    // Still two entries: the repeated Open() must not list the warning twice.
    EXPECT_EQ(AntiGUIControl::CurrentWindowList().size(), 2u);
    AntiGUIControl::CloseWindow(AddictionPrivacyWindow::WINDOW_NAME);
    // With the privacy window gone the backdrop falls back to the warning, and only closing the
    // last window hides it.
    EXPECT_EQ(dark->BoundWindow(), warning);
    EXPECT_EQ(dark->transform().GetSiblingIndex() + 1, warning->transform().GetSiblingIndex());
    AntiGUIControl::CloseWindow(AddictionWarningWindow::WINDOW_NAME);
    EXPECT_FALSE(dark->sceneObject().activeSelf());
    EXPECT_EQ(AntiGUIControl::CurrentWindowName(), "");
}

TEST_F(AntiWindowsTest, BusyFollowsTheCurrentWindow) {
    InitSystem();
    std::vector<bool> busy;
    // Reads the state inside the callback, so the list shows what a listener sees at that moment.
    // One opening and one closing must give exactly two notifications.
    AntiAddictionSystem::OnBusyStateChanged.Add([&] { busy.push_back(AntiAddictionSystem::IsBusy()); });
    AddictionPrivacyWindow::Open();
    AntiGUIControl::CloseWindow(AddictionPrivacyWindow::WINDOW_NAME);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(AntiWindowsTest, ToastLivesThreeSecondsOfScaledTime) {
    InitSystem();
    AntiMessageBoard::ShowMessage("a", AntiMessageBoard::MessageBoardType::Normal);
    // The second toast starts 60 frames after the first, so each must run out on its own timer.
    Step(60);
    AntiMessageBoard::ShowMessage("b", AntiMessageBoard::MessageBoardType::Error);
    EXPECT_EQ(Toasts(world()), (std::vector<std::string>{"a", "b"}));
    Step(60 * 2 - 2);  // 2.97 s after the first
    EXPECT_EQ(Toasts(world()).size(), 2u);
    // The first toast is now 183 frames old (3.05 s) and gone; the second is 123 frames old (2.05
    // s) and stays.
    Step(5);
    EXPECT_EQ(Toasts(world()), (std::vector<std::string>{"b"}));
    // Ten seconds' worth of frames at time scale zero must not age the toast. After the scale
    // returns, 65 more frames bring it to 188 (3.13 s), past its limit.
    world().clock().SetTimeScale(0.0);
    Step(600);
    EXPECT_EQ(Toasts(world()), (std::vector<std::string>{"b"}));
    world().clock().SetTimeScale(1.0);
    Step(65);
    EXPECT_TRUE(Toasts(world()).empty());
}

TEST_F(AntiWindowsTest, PrivacyConsentIsStoredAndWrittenBeforeTheDialogCloses) {
    // The real preference store, to see the file written.
    VyrGame::AntiAddiction::AntiSaveSystem::SetCustomSaveFile(nullptr);
    InitSystem();
    AddictionPrivacyWindow::Open();
    auto* window = dynamic_cast<AddictionPrivacyWindow*>(AntiGUIControl::GetWindow(AddictionPrivacyWindow::WINDOW_NAME));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->agreeBtn->interactable());
    ASSERT_TRUE(window->agreeLabel && window->agreeLabel->text);
    EXPECT_FLOAT_EQ(window->agreeLabel->text->color().r, 0.5f);  // the disabled colour
    window->agreeToggle->SetIsOn(true);
    EXPECT_TRUE(window->agreeBtn->interactable());
    EXPECT_FLOAT_EQ(window->agreeLabel->text->color().r, 1.0f);
    bool writtenBeforeClose = false;
    const auto file = engine::PreferenceStore::Instance().File();
    // Runs when the window list changes and reads the file from disk at that moment, so the flag
    // turns true only if the consent was saved before the change was announced. It is added after
    // Open(), which keeps the opening itself from calling it.
    AntiGUIControl::On_WindowChangeHandle.push_back([&] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        writtenBeforeClose = text.str().find("\"Anti_HasAgreePrivacy\":{\"i\":1}") != std::string::npos;
    });
    window->agreeBtn->Press();
    EXPECT_TRUE(writtenBeforeClose);
    EXPECT_TRUE(AntiSaveDB::HasAgreePrivacy());
    EXPECT_FALSE(AntiGUIControl::IsWindowShow(AddictionPrivacyWindow::WINDOW_NAME));
    EXPECT_FALSE(engine::Application::QuitRequested());
    // A second opening asks for the toggle again; disagreeing quits.
    AddictionPrivacyWindow::Open();
    // The pointer from the first opening is used again, so this part relies on the kit keeping the
    // window object after it closes.
    EXPECT_FALSE(window->agreeToggle->isOn());
    EXPECT_FALSE(window->agreeBtn->interactable());
    EXPECT_FLOAT_EQ(window->agreeLabel->text->color().r, 0.5f);
    window->disagreeBtn->Press();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(AntiWindowsTest, RegistrationFormChecksItsInputLocally) {
    AddictionRegisterWindow* window = OpenRegister();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->registerTipText->text(), "请实名认证");
    // Both fields are empty, yet only the name error appears: the name is checked before the
    // number.
    window->confirmBtn->Press();
    EXPECT_EQ(window->errorText->text(), "身份证姓名不能为空");
    Step(60);
    window->nameInputField->SetText(kTestName);
    window->confirmBtn->Press();
    EXPECT_EQ(window->errorText->text(), "请输入正确的身份证号码");
    // Now 179 frames after the first error and 119 after the second. If the first error's timer
    // were still running, it would have cleared the text at frame 120, long before this check.
    Step(60 * 2 - 1);  // the second error keeps its full 2 s
    EXPECT_EQ(window->errorText->text(), "请输入正确的身份证号码");
    Step(2);
    EXPECT_EQ(window->errorText->text(), "");
    EXPECT_TRUE(services_.server().RequestsTo("/realname").empty());
    // Offline: a toast, nothing sent, no loading.
    engine::NetworkStatus::SetOffline(true);
    // The name is still filled in from above, so the form is complete and only the missing network
    // can stop it.
    window->idInputField->SetText(kAdultId);
    window->confirmBtn->Press();
    Step(30);
    EXPECT_FALSE(window->IsLoading());
    EXPECT_EQ(Toasts(world()), (std::vector<std::string>{"无网络连接"}));
    EXPECT_TRUE(services_.server().RequestsTo("/realname").empty());
}

TEST_F(AntiWindowsTest, RegistrationRequestAndEachReply) {
    AddictionRegisterWindow* window = OpenRegister();
    ASSERT_NE(window, nullptr);
    // One submission and its expected outcome. An empty optional in idcard leaves the server's own
    // reply alone, while an empty string replaces the number in it; a null toast means that no
    // toast may appear.
    struct Case {
        const char* id;
        Fault fault;
        std::optional<std::string> idcard;
        const char* toast;
    };
    const Case cases[] = {
        {kPendingId, Fault::None, std::nullopt, "身份实名认证中，当前无法进入，如多次尝试验证失败，建议24小时后重试"},
        {"110101199001010011", Fault::None, std::nullopt, "身份证错误或身份证姓名不匹配！请重新认证！"},
        {kAdultId, Fault::None, std::string(""), "身份证错误或身份证姓名不匹配！请重新认证！"},  // confirmed without a number
        {kAdultId, Fault::Status500, std::nullopt, "请求错误，请确定网络状态并重新尝试！"},
        {kAdultId, Fault::Silent, std::nullopt, "请求错误，请确定网络状态并重新尝试！"},
        {kAdultId, Fault::Empty, std::nullopt, "请求错误，请确定网络状态并重新尝试！"},
        {kAdultId, Fault::Malformed, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Four seconds outlast a toast's three, so the comparison below sees only this case's
        // message.
        Step(60 * 4);  // earlier toasts are gone
        services_.SetFault("/realname", c.fault, 3000);
        services_.SetRealNameIdOverride(c.idcard);
        Submit(window, kTestName, c.id);
        EXPECT_EQ(Toasts(world()), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        // No case in the table may close the form or store a birthday, whatever the reply was.
        EXPECT_TRUE(AddictionRegisterWindow::IsOpen());
        EXPECT_EQ(AntiSaveDB::BirthDay(), "");
    }
    services_.SetFault("/realname", Fault::None);
    services_.SetRealNameIdOverride(std::nullopt);
    // The last request belongs to the last row of the table, so the number expected below must
    // match that row's. The body is compared as exact text, which fixes the order of the fields as
    // well as their values.
    auto sent = services_.server().RequestsTo("/realname").back();
    EXPECT_EQ(sent.Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(sent.body, std::string(R"({"cardNo":")") + kAdultId + R"(","realName":")" + kTestName +
                             R"(","projectName":"PRISMHOLLOW","ai":")" + kAdultId + R"(","userId":"user-1"})");
    // The back key leaves the dialog open; Cancel quits.
    window->BackScreen();
    EXPECT_TRUE(AddictionRegisterWindow::IsOpen());
    engine::LogCapture log;
    window->cancelBtn->Press();
    EXPECT_TRUE(log.Has(LogLevel::Info, "关闭游戏"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(AddictionRegisterWindow::IsOpen());
}

TEST_F(AntiWindowsTest, ConfirmedMinorIsStoredWarnedAndNoPersonalDataLeaks) {
    // The real preference store and the data folder's log file.
    VyrGame::AntiAddiction::AntiSaveSystem::SetCustomSaveFile(nullptr);
    // The log is placed inside the data folder so that the file scan at the end covers it.
    const auto logFile = data_.Path() / "brinmor4.log";
    engine::Log::SetLogFile(logFile.string());
    engine::LogCapture log;
    AddictionRegisterWindow* window = OpenRegister();
    // Set to true beforehand, so that reading false later proves the registration cleared it.
    AntiSaveDB::SetIsGuest(true);
    Submit(window, kTestName, kMinorId);
    EXPECT_FALSE(AddictionRegisterWindow::IsOpen());
    EXPECT_EQ(AntiSaveDB::BirthDay(), "2012-06-15");
    EXPECT_FALSE(AntiSaveDB::IsGuest());
    EXPECT_TRUE(AntiGUIControl::IsWindowShow(AddictionWarningWindow::WINDOW_NAME));
    EXPECT_EQ(Toasts(world()), (std::vector<std::string>{"实名认证成功"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "实名认证成功,是否成年：False"));
    Step(10);
    // The store is written out and the log file is let go before the scan, so that both are on
    // disk when they are read.
    engine::PreferenceStore::Instance().Save();
    engine::Log::SetLogFile("");

    // Log entries are searched for the number, the name and the birth date. The files below are
    // searched for the first two only, since the birth date is what AntiSaveDB keeps after a
    // registration.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(kMinorId), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(kTestName), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("2012-06-15"), std::string::npos) << entry.text;
    }
    int files = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(data_.Path())) {
        if (!f.is_regular_file()) continue;
        ++files;
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(kMinorId), std::string::npos) << f.path();
        EXPECT_EQ(text.str().find(kTestName), std::string::npos) << f.path();
    }
    // Guards against an empty scan, which would pass without having looked at anything.
    EXPECT_GE(files, 2);  // the log and the preference store
}

}  // namespace
}  // namespace compliance_testing
