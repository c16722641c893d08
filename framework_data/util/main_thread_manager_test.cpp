/*
 * Tests the main-thread queue one frame at a time with Step. They cover how the manager is made,
 * how tasks are marked, removed and run, changes a running task makes to the list, the limit per
 * walk, a throwing task, and work handed over by other threads. The manager reference and the
 * posted work are static, so the fixture clears them around each test.
 */
#include "framework_data/util/main_thread_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/util/util_services.h"

namespace VyrGame {
namespace {

class MainThreadManagerTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Leaves no manager and no posted work, which the IsInit check in the first test and
        // PostsWaitForAManager count on.
        MainThreadManager::Internal_Reset();
    }
    void TearDown() override {
        MainThreadManager::Internal_Reset();
        FrameworkTest::TearDown();
    }
};

TEST_F(MainThreadManagerTest, InstanceIsOneKeptObject) {
    EXPECT_FALSE(MainThreadManager::IsInit());
    MainThreadManager* manager = MainThreadManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(MainThreadManager::IsInit());
    EXPECT_EQ(MainThreadManager::Instance(), manager);
    EXPECT_EQ(manager->sceneObject().name(), "_MainThreadManager_");
    EXPECT_TRUE(manager->sceneObject().keptAcrossLoads());

    // The locator hands out the same manager once the utilities registered.
    {
        engine::LogCapture log;
        // The manager exists by now, yet Visitor gives null and logs an error until
        // RegisterUtilServices has run.
        EXPECT_EQ(Visitor::MainThread(), nullptr);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Visitor.MainThread read before the game registered its services"));
    }
    RegisterUtilServices();
    EXPECT_EQ(Visitor::MainThread(), manager);
}

TEST_F(MainThreadManagerTest, RunActionRunsInTheNextFrameOnce) {
    MainThreadManager* manager = MainThreadManager::Instance();
    int calls = 0;
    manager->RunAction([&] { ++calls; });
    // RunAction only queues; nothing runs before a walk.
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(MainThreadManagerTest, UnfinishedTasksWaitUntilMarked) {
    MainThreadManager* manager = MainThreadManager::Instance();
    std::vector<std::string> ran;
    auto waiting = std::make_shared<MainThreadDelegate>([&] { ran.push_back("waiting"); });
    auto removed = std::make_shared<MainThreadDelegate>([&] { ran.push_back("removed"); });
    manager->AddThread(waiting);
    manager->AddThread(waiting);  // already queued
    manager->AddThread(removed);
    EXPECT_EQ(manager->Count(), 2u);
    Step(2);
    EXPECT_TRUE(ran.empty());

    manager->RemoveThread(removed);
    // The task is out of the list, so setting its flag has no effect and "removed" never reaches
    // ran.
    removed->isFinish = true;
    waiting->isFinish = true;
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"waiting"}));

    // AddImmediatelyThread marks and queues; a delegate runs at most once.
    manager->AddImmediatelyThread(waiting);
    // The walk runs and drops the requeued task, but its action was cleared by the first run, so
    // ran keeps one entry.
    Step();
    EXPECT_EQ(ran.size(), 1u);
    waiting->Finished();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MainThreadManagerTest, WorkAddedDuringAWalkRunsInTheSameWalk) {
    MainThreadManager* manager = MainThreadManager::Instance();
    std::vector<std::string> order;
    auto late = std::make_shared<MainThreadDelegate>([&] { order.push_back("late"); });
    // When this task runs, it is already out of the list, which holds second, late, third. It
    // appends "added" and takes out late, leaving second, third, added for the rest of the walk.
    // late is dropped although it was already marked finished.
    manager->RunAction([&] {
        order.push_back("first");
        manager->RunAction([&] { order.push_back("added"); });
        manager->RemoveThread(late);  // removing a task behind the walk's place
    });
    manager->RunAction([&] { order.push_back("second"); });
    manager->AddImmediatelyThread(late);
    manager->RunAction([&] { order.push_back("third"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "added"}));
    EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(MainThreadManagerTest, RemovingAnEarlierTaskDuringTheWalkSkipsNothing) {
    MainThreadManager* manager = MainThreadManager::Instance();
    std::vector<std::string> order;
    auto blocked = std::make_shared<MainThreadDelegate>([&] { order.push_back("blocked"); });
    manager->AddThread(blocked);  // unfinished, stays in front
    // The walk steps over blocked at index 0 and takes this task from index 1, which leaves b at
    // index 1. Removing blocked moves b to index 0, and RemoveThread lowers walkPos_ from 1 to 0
    // with it. Without that step the walk would end here and b would wait a frame.
    manager->RunAction([&] {
        order.push_back("a");
        manager->RemoveThread(blocked);
    });
    manager->RunAction([&] { order.push_back("b"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MainThreadManagerTest, ASelfRequeueingChainCannotHangAFrame) {
    MainThreadManager* manager = MainThreadManager::Instance();
    std::size_t runs = 0;
    // Captures itself by reference, so the variable has to outlive each run of the queued copies.
    // Each run queues exactly one more.
    std::function<void()> again = [&] {
        ++runs;
        manager->RunAction(again);
    };
    manager->RunAction(again);
    Step();
    // The list held 1 task at the start, so the budget is 1 + 10000 runs. The last run leaves one
    // task queued, and the next Step starts from it.
    EXPECT_EQ(runs, 1 + MainThreadManager::kMaxAddedPerWalk);
    Step();
    EXPECT_GT(runs, 1 + MainThreadManager::kMaxAddedPerWalk) << "the rest goes on next frame";
}

TEST_F(MainThreadManagerTest, AThrowingTaskIsLoggedAndTheWalkGoesOn) {
    MainThreadManager* manager = MainThreadManager::Instance();
    engine::LogCapture log;
    int after = 0;
    // The task leaves the list before it runs, so after the throw it is not tried again.
    manager->RunAction([] { throw std::runtime_error("boom"); });
    manager->RunAction([&] { ++after; });
    Step();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "MainThreadManager.Finished: boom"));
}

TEST_F(MainThreadManagerTest, OtherThreadsPostAndMarkSafely) {
    MainThreadManager* manager = MainThreadManager::Instance();
    std::atomic<int> ran{0};
    int onMain = 0;
    const std::thread::id mainId = std::this_thread::get_id();
    // Adds 1 on the main thread and 0 elsewhere. onMain is a plain int, which suits it only while
    // all of these actions run on one thread.
    auto marked = std::make_shared<MainThreadDelegate>([&] { onMain += std::this_thread::get_id() == mainId; });
    manager->AddThread(marked);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                MainThreadManager::Post([&] {
                    ++ran;
                    onMain += std::this_thread::get_id() == mainId;
                });
                manager->RunAction([&] {
                    ++ran;
                    onMain += std::this_thread::get_id() == mainId;
                });
            }
            // All four threads set the same flag, but the task is queued once and so adds 1 to
            // onMain.
            marked->isFinish = true;
        });
    // Walks here overlap with the workers' calls. The frame limit ends the loop even if some work
    // never arrives.
    for (int frame = 0; frame < 50 && ran.load() < 400; ++frame) {
        Step();
        std::this_thread::yield();
    }
    for (std::thread& t : threads) t.join();
    // After the joins nothing new can arrive, so one more walk takes whatever is left.
    Step();
    EXPECT_EQ(ran.load(), 400);
    // 4 threads x 50 rounds x 2 pieces is 400, plus the one marked task.
    EXPECT_EQ(onMain, 401) << "every piece ran on the main thread";
}

TEST_F(MainThreadManagerTest, PostsWaitForAManager) {
    int calls = 0;
    MainThreadManager::Post([&] { ++calls; });
    // With no manager there is no walk to empty the box, so the action stays in it until Instance
    // makes one.
    Step();
    EXPECT_EQ(calls, 0);
    MainThreadManager::Instance();
    Step();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace VyrGame
