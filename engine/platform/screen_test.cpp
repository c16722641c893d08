/*
 * Drives the static Screen interface and records what its callbacks report. Lambdas append text to
 * local vectors, so one comparison checks the number, order and content of the notices together.
 * As the state is shared by the whole process, each test starts from and returns to the headless
 * defaults.
 */
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::ResetForTests(); }
    // Also drops callbacks that refer to local variables of the test that has just ended.
    void TearDown() override { Screen::ResetForTests(); }
};

TEST_F(ScreenTest, HeadlessDefaultsAreAVirtualFullHdDisplay) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 60}));
    const auto& modes = Screen::resolutions();
    ASSERT_FALSE(modes.empty());
    for (std::size_t i = 1; i < modes.size(); ++i) {
        // Compared by pixel count: 1280x720 is 921600 and 1366x768 is 1049088.
        EXPECT_LT(modes[i - 1].width * modes[i - 1].height, modes[i].width * modes[i].height);
    }
}

TEST_F(ScreenTest, SizeAndModeChangeAtRunTime) {
    Screen::SetSize(2340, 1080);
    EXPECT_EQ(Screen::width(), 2340);
    EXPECT_EQ(Screen::currentResolution().width, 1920);  // windowed: the desktop mode

    std::vector<std::string> calls;
    Screen::SetModeHandler([&](int w, int h, bool full) {
        calls.push_back(std::to_string(w) + "x" + std::to_string(h) + (full ? " full" : " window"));
    });
    Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_TRUE(Screen::fullScreen());
    // 60 is the desktop's refresh rate, since SetResolution() takes none.
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1280, 720, 60}));
    // Leaving full screen keeps the chosen size, so the handler hears 1280x720 again and not the
    // desktop's size.
    Screen::SetFullScreen(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"1280x720 full", "1280x720 window"}));

    Screen::SetDpi(0.0f);
    EXPECT_EQ(Screen::dpi(), 0.0f);
}

TEST_F(ScreenTest, NonPositiveSizesAreRefused) {
    LogCapture log;
    // Full screen is asked for along with the bad width, to show that the call is refused as a
    // whole.
    Screen::SetResolution(0, 720, true);
    Screen::SetSize(800, -1);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Screen resolution refused: 0x720"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Screen size refused: 800x-1"));
}

TEST_F(ScreenTest, SizeListenersHearEachRealChangeOnce) {
    LogCapture log;
    std::vector<std::string> heard;
    auto record = [&](const char* who) {
        // The name is captured by value because the parameter ends with the outer call, while the
        // vector outlives all notices in this test.
        return [&heard, who](int w, int h) { heard.push_back(std::string(who) + " " + std::to_string(w) + "x" + std::to_string(h)); };
    };
    const int a = Screen::AddSizeListener(record("a"));
    // Placed between the two recorders, so "b" is heard only if the loop goes on after the
    // exception.
    Screen::AddSizeListener([](int, int) { throw std::runtime_error("boom"); });
    Screen::AddSizeListener(record("b"));

    Screen::SetSize(2400, 1080);
    Screen::SetSize(2400, 1080);            // unchanged: no notice
    Screen::SetSize(0, 1080);               // refused: no notice
    Screen::SetResolution(2400, 1080, true);  // same size, full screen: no notice
    Screen::SetResolution(1440, 1080, true);
    Screen::RemoveSizeListener(a);
    Screen::RemoveSizeListener(12345);  // unknown id: nothing happens
    Screen::SetSize(1920, 1080);

    EXPECT_EQ(heard, (std::vector<std::string>{"a 2400x1080", "b 2400x1080", "a 1440x1080", "b 1440x1080",
                                               "b 1920x1080"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Screen size listener: boom"));
}

TEST_F(ScreenTest, AListenerMayRemoveItselfAndIdsOutliveAReset) {
    int calls = 0;
    int self = 0;
    // The id is known only after this call returns, so the lambda captures the variable by
    // reference and reads it at the first notice.
    self = Screen::AddSizeListener([&](int, int) {
        ++calls;
        Screen::RemoveSizeListener(self);
    });
    Screen::SetSize(1000, 1000);
    // A different width, so a missing call means the listener is gone and not that the size was
    // unchanged.
    Screen::SetSize(1001, 1000);
    EXPECT_EQ(calls, 1);

    // An id taken before a reset must not remove a listener added after it.
    const int stale = Screen::AddSizeListener([](int, int) {});
    Screen::ResetForTests();
    int fresh = 0;
    Screen::AddSizeListener([&](int, int) { ++fresh; });
    // Ids go on counting after the reset, so the new listener has a higher id and this one matches
    // nothing.
    Screen::RemoveSizeListener(stale);
    Screen::SetSize(800, 600);
    EXPECT_EQ(fresh, 1);
}

}  // namespace
}  // namespace engine
