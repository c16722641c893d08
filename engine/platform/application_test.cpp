#include "engine/platform/application.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::ResetForTests(); }
    void TearDown() override { Application::ResetForTests(); }
};

TEST_F(ApplicationTest, NoticesQueueInOrderAndDrainOnce) {
    Application::SimulatePause(true);
    Application::SimulateFocus(false);
    Application::SimulateLowMemory();
    Application::SimulatePause(false);
    const auto notices = Application::TakeNotices();
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].kind, AppNotice::Kind::Pause);
    EXPECT_TRUE(notices[0].value);
    EXPECT_EQ(notices[1].kind, AppNotice::Kind::Focus);
    EXPECT_FALSE(notices[1].value);
    EXPECT_EQ(notices[2].kind, AppNotice::Kind::LowMemory);
    EXPECT_EQ(notices[3].kind, AppNotice::Kind::Pause);
    EXPECT_FALSE(notices[3].value);
    EXPECT_TRUE(Application::TakeNotices().empty());
}

TEST_F(ApplicationTest, QuitIsOnlyARequest) {
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(Application::TakeNotices().empty());  // the loop honours it; no notice of its own

    Application::ResetForTests();
    Application::SimulateQuit();  // the host closing the window
    EXPECT_TRUE(Application::QuitRequested());
    const auto notices = Application::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, AppNotice::Kind::Quit);
}

TEST_F(ApplicationTest, LowMemoryListenersRunFromTheListAtDeliveryStart) {
    std::vector<std::string> calls;
    Application::ListenerId second = 0;
    Application::AddLowMemoryListener([&] {
        calls.push_back("first");
        Application::RemoveLowMemoryListener(second);  // still runs this time
        Application::AddLowMemoryListener([&] { calls.push_back("late"); });
    });
    second = Application::AddLowMemoryListener([&] { calls.push_back("second"); });
    Application::AddLowMemoryListener([] { throw std::runtime_error("boom"); });
    Application::AddLowMemoryListener([&] { calls.push_back("after throw"); });

    LogCapture log;
    Application::DeliverLowMemory();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "after throw"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Application low-memory listener: boom"));

    calls.clear();
    Application::DeliverLowMemory();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "after throw", "late"}));
}

TEST_F(ApplicationTest, FlagsStringsAndPlatformDefaultsAndOverrides) {
    EXPECT_FALSE(Application::runInBackground());
    Application::SetRunInBackground(true);
    EXPECT_TRUE(Application::runInBackground());
    Application::SetSleepTimeout(-1);
    EXPECT_EQ(Application::sleepTimeout(), -1);

    EXPECT_FALSE(Application::productName().empty());
    EXPECT_FALSE(Application::engineVersion().empty());
    Application::SetVersion("2.3.4");
    EXPECT_EQ(Application::version(), "2.3.4");

    EXPECT_EQ(Application::platform(), PlatformKind::LinuxDesktop);
    EXPECT_TRUE(Application::IsDesktop());
    EXPECT_FALSE(Application::IsMobile());
    Application::OverrideDesktop(false);
    EXPECT_TRUE(Application::IsMobile());
    Application::ClearPlatformOverride();
    EXPECT_TRUE(Application::IsDesktop());

    EXPECT_TRUE(Application::InPlayMode());
    Application::SetInPlayMode(false);
    EXPECT_FALSE(Application::InPlayMode());

    Application::ResetForTests();
    EXPECT_FALSE(Application::runInBackground());
    EXPECT_TRUE(Application::InPlayMode());
}

TEST_F(ApplicationTest, OpenUrlIsRecordedAndLogged) {
    LogCapture log;
    Application::OpenURL("https://example.org/download?a=1&b=2");
    EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{"https://example.org/download?a=1&b=2"});
    EXPECT_TRUE(log.Has(LogLevel::Info, "Open URL: https://example.org/download?a=1&b=2"));
}

}  // namespace
}  // namespace engine
