/*
 * Checks the bridge through its public functions: raising with no subscribers, order and removal
 * of handlers, the popup's answer, and logging of a throwing handler. The hooks are static and
 * shared by all tests, so the fixture empties them around each one. Handlers record into locals of
 * the test body, which are then compared with the expected calls.
 */
#include "framework/editor/vyr_editor_bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"

namespace VyrGame {
namespace {

class VyrEditorBridgeTest : public ::testing::Test {
  protected:
    // Clearing before a test protects it from hooks set elsewhere; clearing after it drops
    // handlers that hold references to locals which no longer exist.
    void SetUp() override { VyrEditorBridge::ResetForTests(); }
    void TearDown() override { VyrEditorBridge::ResetForTests(); }
};

TEST_F(VyrEditorBridgeTest, RaisersWithoutSubscribersDoNothing) {
    engine::LogCapture log;
    bool answered = false;
    VyrEditorBridge::DebugObject(nullptr);
    VyrEditorBridge::Internal_CSVFileReload("a.csv");
    VyrEditorBridge::Internal_CSVFileChanged("a.csv");
    VyrEditorBridge::Internal_PreprocessBuild("out");
    VyrEditorBridge::Internal_PostprocessBuild("out");
    // The callback would set answered, so the flag staying false shows that the bridge invents no
    // selection of its own.
    VyrEditorBridge::Internal_ShowSearchablePopup({}, {"a"}, 0, [&](int) { answered = true; });
    VyrEditorBridge::Internal_ExitedFromPlayMode();
    VyrEditorBridge::Internal_OpenAudioSystemWindow();
    VyrEditorBridge::OpenSkeletonFileWindow("hero.skel");
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(VyrEditorBridgeTest, SubscribersRunInOrderUntilRemoved) {
    std::vector<std::string> calls;
    using Handler = VyrEditorBridge::CSVFileChanged::Handler;
    // Both handlers are kept in named variables because removal needs an equal handler to find.
    const Handler first([&](const std::string& p) { calls.push_back("1:" + p); });
    const Handler second([&](const std::string& p) { calls.push_back("2:" + p); });
    VyrEditorBridge::AddCSVFileChanged(first);
    VyrEditorBridge::AddCSVFileChanged(second);
    VyrEditorBridge::Internal_CSVFileChanged("Config/lang.csv");
    // Goes to the reload list, where nothing is subscribed, so it must leave no entry in calls.
    VyrEditorBridge::Internal_CSVFileReload("not heard");
    EXPECT_TRUE(VyrEditorBridge::RemoveCSVFileChanged(first));
    EXPECT_FALSE(VyrEditorBridge::RemoveCSVFileChanged(first));
    VyrEditorBridge::Internal_CSVFileChanged("again");
    // The first raise reaches both handlers in the order added; after first is removed, "again"
    // reaches only second.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:Config/lang.csv", "2:Config/lang.csv", "2:again"}));

    int audio = 0;
    const VyrEditorBridge::OpenAudioSystemWindow::Handler open([&] { ++audio; });
    VyrEditorBridge::AddOpenAudioSystemWindow(open);
    VyrEditorBridge::Internal_OpenAudioSystemWindow();
    VyrEditorBridge::RemoveOpenAudioSystemWindow(open);
    VyrEditorBridge::Internal_OpenAudioSystemWindow();
    EXPECT_EQ(audio, 1);
}

TEST_F(VyrEditorBridgeTest, PopupAnswersThroughTheCallbackAndAThrowIsLogged) {
    // Stands in for an editor popup and answers at once with current plus the option count, here 1
    // + 2 = 3, which proves that both arguments arrive.
    VyrEditorBridge::OnSearchablePopupHandle.Add(VyrEditorBridge::SearchablePopupHandle::Handler(
        [](const engine::Rect&, const std::vector<std::string>& options, const int& current,
           const std::function<void(int)>& done) { done(current + static_cast<int>(options.size())); }));
    int chosen = -1;
    VyrEditorBridge::Internal_ShowSearchablePopup({0, 0, 10, 10}, {"a", "b"}, 1, [&](int i) { chosen = i; });
    EXPECT_EQ(chosen, 3);

    VyrEditorBridge::AddPreprocessBuild(
        VyrEditorBridge::BuildHandle::Handler([](const std::string&) { throw std::runtime_error("boom"); }));
    // The capture must exist before the raise, or the logged message would be missed.
    engine::LogCapture log;
    VyrEditorBridge::Internal_PreprocessBuild("out");
    EXPECT_TRUE(log.Contains("VyrEditorBridge.Internal_PreprocessBuild: boom"));
}

}  // namespace
}  // namespace VyrGame
