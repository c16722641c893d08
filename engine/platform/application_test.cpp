/*
 * Tests the application state through its public static calls, with LogCapture for the lines that
 * get logged. That state is shared by the whole process, so the fixture resets it around each
 * test. Several tests register lambdas that hold references to test locals, which makes the reset
 * afterwards as necessary as the one before. The URL tests install their own openers, so no
 * browser is started.
 */
#include "engine/platform/application.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Clears whatever code outside this fixture may have left in the shared state.
    void SetUp() override { Application::ResetForTests(); }
    // Drops listeners and openers that refer to locals of the finished test, before anything can
    // call them.
    void TearDown() override { Application::ResetForTests(); }
};

TEST_F(ApplicationTest, NoticesQueueInOrderAndDrainOnce) {
    Application::SimulatePause(true);
    Application::SimulateFocus(false);
    Application::SimulateLowMemory();
    Application::SimulatePause(false);
    const auto notices = Application::TakeNotices();
    // An assertion rather than an expectation: with a shorter list the indexing below would run
    // past its end.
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

    // Without this reset the request left by Quit() would satisfy the next check even if
    // SimulateQuit() recorded nothing.
    Application::ResetForTests();
    Application::SimulateQuit();  // the host closing the window
    EXPECT_TRUE(Application::QuitRequested());
    const auto notices = Application::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, AppNotice::Kind::Quit);
}

TEST_F(ApplicationTest, LowMemoryListenersRunFromTheListAtDeliveryStart) {
    std::vector<std::string> calls;
    // Declared ahead of the first listener and captured by reference, because the id is known only
    // once the second listener is registered.
    Application::ListenerId second = 0;
    Application::AddLowMemoryListener([&] {
        calls.push_back("first");
        Application::RemoveLowMemoryListener(second);  // still runs this time
        Application::AddLowMemoryListener([&] { calls.push_back("late"); });
    });
    second = Application::AddLowMemoryListener([&] { calls.push_back("second"); });
    // Registered before the last listener, so that "after throw" shows delivery going on past the
    // exception.
    Application::AddLowMemoryListener([] { throw std::runtime_error("boom"); });
    Application::AddLowMemoryListener([&] { calls.push_back("after throw"); });

    LogCapture log;
    Application::DeliverLowMemory();
    // "second" runs although it was just removed, and "late" does not although it was just added:
    // both changes miss the copy being delivered.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "after throw"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Application low-memory listener: boom"));

    calls.clear();
    Application::DeliverLowMemory();
    // Now the earlier changes count: "second" is gone and "late" runs last. The first listener
    // adds another "late" here, which is not in this delivery's copy, so the word appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "after throw", "late"}));
}

TEST_F(ApplicationTest, FlagsStringsAndPlatformDefaultsAndOverrides) {
    EXPECT_FALSE(Application::runInBackground());
    Application::SetRunInBackground(true);
    EXPECT_TRUE(Application::runInBackground());
    Application::SetSleepTimeout(-1);
    EXPECT_EQ(Application::sleepTimeout(), -1);

    // Only checked for being non-empty, so the default texts can change without breaking the test.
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
    // Moved off its default so that the check after the reset proves something.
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

TEST_F(ApplicationTest, OnlyWebAndMailAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // Always succeeds, so the result of OpenURL below depends on acceptance alone.
    Application::SetUrlOpener([&](const std::string& url, std::string&) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/help", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"ftp://example.org/", false},
        {"example.org", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https:example.org", false},
        {"mailto:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // A new capture for each address, so the count of one error covers this address alone.
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        if (c.accepted) {
            expected.push_back(c.url);
        } else {
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.url;
            EXPECT_TRUE(log.Contains("Open URL refused (only http, https and mailto addresses open): ")) << c.url;
        }
    }
    // Comparing whole lists also catches a refused address that got through, a repeated call or a
    // changed order.
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Application::OpenedURLs(), expected);
}

TEST_F(ApplicationTest, RefusedAddressesCannotForgeLogLinesAndOpenerFailuresAreReported) {
    LogCapture log;
    // The newline has to come out as a question mark, which keeps the imitation info text inside
    // the one error line.
    EXPECT_FALSE(Application::OpenURL("file:///x\n[info] Open URL: https://fake"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Open URL refused (only http, https and mailto addresses open): "
                                         "file:///x?[info] Open URL: https://fake"));

    Application::SetUrlOpener([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    // The address itself is acceptable here; false comes from the opener, and its reason ends the
    // logged line.
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Open URL failed: https://example.org: no browser"));
    // Reset removes the opener: headless again, the address is only recorded.
    Application::ResetForTests();
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
}

}  // namespace
}  // namespace engine
