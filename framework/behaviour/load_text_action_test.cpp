/*
 * Drives the text download against a local loopback server and checks the events, text and log
 * lines that result. The fixture swaps the HTTP client's configuration for the server's and polls
 * that client from a frame hook, so a test has to step frames for a completion to arrive. Events
 * are collected as strings in a vector, and the waiting loop ends once that vector is no longer
 * empty.
 */
#include "framework/behaviour/load_text_action.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/time/frame_loop.h"
#include "engine/web/http_client.h"
#include "engine/web/testing/loopback_server.h"
#include "framework/core/event_name.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class LoadTextActionTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        previousConfig_ = engine::HttpClient::Main().config();
        engine::HttpClient::Main().SetConfig(engine::LoopbackServer::ClientConfig());
        // Completions reach the task through the client's poll at step 6.
        pollHook_ = world().loop().AddHook(engine::FrameStage::AsyncPoll, "test web poll",
                                           [] { engine::HttpClient::Main().Poll(); });
    }
    void TearDown() override {
        world().loop().RemoveHook(pollHook_);
        // Transfers a test left running are cancelled before the previous configuration is put
        // back, so the next test inherits neither.
        engine::HttpClient::Main().CancelAll();
        engine::HttpClient::Main().SetConfig(previousConfig_);
        FrameworkTest::TearDown();
    }

    // Runs frames, with a little real time between them, until the task has
    // ended (bounded).
    bool RunUntilEnded(const std::vector<std::string>& events, int maxFrames = 3000) {
        // The sleep gives the transfer real time to move, since bare frames could use up the bound
        // before the server answers. With the default 3000 frames the wait lasts at least about 3
        // seconds before it gives up.
        for (int i = 0; i < maxFrames && events.empty(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !events.empty();
    }

    // The handlers hold a reference to the vector, so it must outlive every post of the action.
    static void Listen(NodeAction& action, std::vector<std::string>& events) {
        action.AddListener(EventName::COMPLETE, EventHandle<>(engine::DelegateToken::New(),
                                                              [&events] { events.push_back("COMPLETE"); }));
        action.AddListener(EventName::FAIL, EventHandle<std::string>(engine::DelegateToken::New(),
                                                                     [&events](const std::string& reason) {
                                                                         events.push_back("FAIL:" + reason);
                                                                     }));
    }

    engine::LoopbackServer server_;
    engine::HttpClientConfig previousConfig_;
    engine::FrameLoop::HookId pollHook_ = 0;
};

TEST_F(LoadTextActionTest, DownloadsTheText) {
    auto action = std::make_shared<LoadTextAction>(server_.Url("/text"));
    std::vector<std::string> events;
    Listen(*action, events);
    action->Start();
    ASSERT_TRUE(RunUntilEnded(events));
    EXPECT_EQ(events, (std::vector<std::string>{"COMPLETE"}));
    EXPECT_EQ(action->TextValue(), "hello, world");
    EXPECT_FALSE(action->IsBusy());
}

TEST_F(LoadTextActionTest, AFailedRequestFailsWithItsErrorThenLogs) {
    engine::LogCapture log;
    auto action = std::make_shared<LoadTextAction>(server_.Url("/status?code=404"));
    std::vector<std::string> events;
    // Starts as true so that the last check passes only if the listener really ran and found no
    // log line yet.
    bool loggedBeforeFail = true;
    action->AddListener(EventName::FAIL,
                        EventHandle<std::string>(engine::DelegateToken::New(), [&](const std::string&) {
                            loggedBeforeFail = log.Contains("加载错误:");
                        }));
    Listen(*action, events);
    action->Start();
    ASSERT_TRUE(RunUntilEnded(events));
    EXPECT_EQ(events, (std::vector<std::string>{"FAIL:HTTP/1.1 404 Not Found"}));
    EXPECT_EQ(action->TextValue(), "");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "加载错误:HTTP/1.1 404 Not Found"));
    EXPECT_FALSE(loggedBeforeFail);  // the log line follows the post
}

TEST_F(LoadTextActionTest, PlainAddressesAreRefused) {
    auto action =
        std::make_shared<LoadTextAction>("http://127.0.0.1:" + std::to_string(server_.port()) + "/text");
    std::vector<std::string> events;
    Listen(*action, events);
    engine::LogCapture log;
    action->Start();
    ASSERT_TRUE(RunUntilEnded(events));
    ASSERT_EQ(events.size(), 1u);
    // Only the prefix is compared, which leaves the wording of the refusal open; the request count
    // then shows that nothing reached the server.
    EXPECT_EQ(events[0].rfind("FAIL:", 0), 0u) << events[0];
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(LoadTextActionTest, StoppingCancelsTheDownloadSilently) {
    auto action = std::make_shared<LoadTextAction>(server_.Url("/hang?ms=3000"));
    std::vector<std::string> events;
    Listen(*action, events);
    action->Start();
    Step(5);
    action->Stop();
    EXPECT_EQ(engine::HttpClient::Main().ActiveCount(), 0u);
    // These frames would deliver a late event if the cancelled transfer could still reach the
    // task.
    Step(20);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace VyrGame
