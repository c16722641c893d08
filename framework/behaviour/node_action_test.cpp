/*
 * Exercises the task base class together with the sequence, parallel, delay and log tasks. Small
 * helper tasks fix when a task ends: by hand, inside its own Start, or through a delay. A log
 * attached before Start records the posted events in order, so whole event lists can be compared
 * exactly. Delays advance as a test steps frames, 60 of them to a second at normal time scale,
 * which lets a test look just before and just after a due time.
 */
#include "framework/behaviour/node_action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "framework/behaviour/delay_action.h"
#include "framework/behaviour/log_action.h"
#include "framework/behaviour/parallel_action.h"
#include "framework/behaviour/sequence_action.h"
#include "framework/core/event_name.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using testing::FrameworkTest;

// A task ended by hand, counting its hooks.
class ManualAction : public NodeAction {
  public:
    int starts = 0, readies = 0, finishes = 0, fails = 0, disposes = 0;
    using NodeAction::CancelDelay;
    using NodeAction::Delay;
    using NodeAction::PendingDelayCount;

  protected:
    void OnReadyHandle() override { ++readies; }
    // Does nothing but count, so a started task stays busy until a test ends it.
    void OnStartImplement() override { ++starts; }
    void OnFinishHandle() override { ++finishes; }
    void OnFailHandle() override { ++fails; }
    void OnDisposeHandle() override { ++disposes; }
};

// A task that fails inside its own Start.
class FailingAction : public NodeAction {
  public:
    explicit FailingAction(std::string reason) : reason_(std::move(reason)) {}

  protected:
    // The ending is posted before Start returns, so whoever wants to hear it must have subscribed
    // by then.
    void OnStartImplement() override { FailCallBack(reason_); }

  private:
    std::string reason_;
};

// Records every event a task posts, in order: "COMPLETE", "FAIL:<reason>",
// "PROGRESS:<value>".
struct EventLog {
    std::vector<std::string> events;
    // The handlers capture this log by address, so it has to outlive whatever the task still
    // posts.
    void Attach(NodeAction& action) {
        action.AddListener(EventName::COMPLETE, EventHandle<>(engine::DelegateToken::New(),
                                                              [this] { events.push_back("COMPLETE"); }));
        action.AddListener(EventName::FAIL, EventHandle<std::string>(engine::DelegateToken::New(),
                                                                     [this](const std::string& r) {
                                                                         events.push_back("FAIL:" + r);
                                                                     }));
        action.AddListener(EventName::PROGRESS,
                           EventHandle<float>(engine::DelegateToken::New(), [this](float p) {
                               events.push_back("PROGRESS:" + std::to_string(p));
                           }));
    }
};

using Events = std::vector<std::string>;

class NodeActionTest : public FrameworkTest {};

TEST_F(NodeActionTest, StartOnARunningTaskChangesNothingAndStopPostsNothing) {
    auto action = std::make_shared<ManualAction>();
    EventLog log;
    log.Attach(*action);
    action->Start();
    // The second call meets the busy mark and returns before it reaches a hook, so the counts
    // below stay at one.
    action->Start();
    EXPECT_EQ(action->starts, 1);
    EXPECT_EQ(action->readies, 1);
    EXPECT_TRUE(action->IsBusy());
    action->Stop();
    EXPECT_FALSE(action->IsBusy());
    EXPECT_TRUE(action->IsDisposed());
    EXPECT_EQ(action->disposes, 1);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(NodeActionTest, FinishAndFailPostWhetherOrNotRunning) {
    auto action = std::make_shared<ManualAction>();
    EventLog log;
    log.Attach(*action);
    action->Finish();
    action->Finish();
    EXPECT_EQ(log.events, (Events{"COMPLETE", "COMPLETE"}));
    EXPECT_TRUE(action->IsFinished());
    EXPECT_TRUE(action->IsComplete());
    EXPECT_FLOAT_EQ(action->Progress(), 1.0f);
    // Fail leaves the finished mark alone, so from here the task reports both finished and failed
    // until a new Start clears the two.
    action->Fail("bad");
    EXPECT_TRUE(action->IsFail());
    EXPECT_EQ(log.events.back(), "FAIL:bad");
    // The dispose hook ran once, at the first ending.
    EXPECT_EQ(action->disposes, 1);
}

TEST_F(NodeActionTest, ProgressPostsOnlyChanges) {
    auto action = std::make_shared<ManualAction>();
    EventLog log;
    log.Attach(*action);
    action->Start();
    action->ProgressCallBack(0.5f);
    // Equal to the stored value, so nothing is posted for this call.
    action->ProgressCallBack(0.5f);
    action->ProgressCallBack(0.75f);
    action->Finish();  // progress becomes 1 without a post
    // std::to_string prints a float with six decimals, which is why 0.5 appears as "0.500000".
    // Both values are exact in binary, so the text is stable.
    EXPECT_EQ(log.events, (Events{"PROGRESS:0.500000", "PROGRESS:0.750000", "COMPLETE"}));
    EXPECT_FLOAT_EQ(action->Progress(), 1.0f);
    // A new start resets flags and progress.
    action->Start();
    EXPECT_FALSE(action->IsFinished());
    EXPECT_FLOAT_EQ(action->Progress(), 0.0f);
}

TEST_F(NodeActionTest, SequenceFailsWithTheFailingChildsReasonAndDisposesTheRest) {
    auto first = std::make_shared<ManualAction>();
    auto second = std::make_shared<FailingAction>("second broke");
    auto third = std::make_shared<ManualAction>();
    auto sequence = std::make_shared<SequenceAction>();
    sequence->AddAction(first);
    sequence->AddAction(second);
    sequence->AddAction(third);
    EventLog log;
    log.Attach(*sequence);
    sequence->Start();
    EXPECT_EQ(first->starts, 1);
    EXPECT_TRUE(log.events.empty());
    // This one call runs the rest of the chain: the first child completes, the sequence starts the
    // second, that one fails inside its Start, and the sequence posts the same reason.
    first->Finish();
    EXPECT_EQ(log.events, (Events{"FAIL:second broke"}));
    EXPECT_EQ(third->starts, 0);
    // The third child never started, yet it is disposed along with the failed sequence.
    EXPECT_EQ(third->disposes, 1);
    // The sequence left no handler on its children.
    EXPECT_EQ(first->ListenerCount(EventName::COMPLETE), 0u);
    EXPECT_EQ(second->ListenerCount(EventName::FAIL), 0u);
    EXPECT_EQ(third->ListenerCount(EventName::COMPLETE), 0u);
}

TEST_F(NodeActionTest, SequenceHearsChildrenThatEndInsideTheirOwnStart) {
    engine::LogCapture capture;
    auto sequence = std::make_shared<SequenceAction>();
    sequence->AddAction(std::make_shared<LogAction>("one", LogAction::ErrorType::Log));
    sequence->AddAction(std::make_shared<LogAction>("two", LogAction::ErrorType::Log));
    EventLog log;
    log.Attach(*sequence);
    // Both children end inside this call, so no frame has to be stepped before the checks.
    sequence->Start();
    EXPECT_EQ(log.events, (Events{"COMPLETE"}));
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].text, "one");
    EXPECT_EQ(capture.Entries()[1].text, "two");
    // Its children are used up: a second start completes at once.
    log.events.clear();
    sequence->Start();
    EXPECT_EQ(log.events, (Events{"COMPLETE"}));
    // Still two entries: the second run started no child and wrote no line.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST_F(NodeActionTest, EmptyGroupsCompleteAtOnce) {
    auto sequence = std::make_shared<SequenceAction>();
    auto parallel = std::make_shared<ParallelAction>();
    EventLog s, p;
    s.Attach(*sequence);
    p.Attach(*parallel);
    // With no child to wait for, the completion is posted inside Start, and the logs had to be
    // attached before it.
    sequence->Start();
    parallel->Start();
    EXPECT_EQ(s.events, (Events{"COMPLETE"}));
    EXPECT_EQ(p.events, (Events{"COMPLETE"}));
}

TEST_F(NodeActionTest, ParallelCompletesAfterTheLastChildAndFailsPerFailingChild) {
    std::vector<std::shared_ptr<ManualAction>> children;
    auto group = std::make_shared<ParallelAction>();
    for (int i = 0; i < 3; ++i) {
        children.push_back(std::make_shared<ManualAction>());
        group->AddAction(children.back());
    }
    EventLog log;
    log.Attach(*group);
    group->Start();
    for (const auto& c : children) EXPECT_EQ(c->starts, 1);
    // Finishing in the order 0, 2, 1 shows that the group waits for all three children and not
    // merely for the one added last.
    children[0]->Finish();
    children[2]->Finish();
    EXPECT_TRUE(log.events.empty());
    children[1]->Finish();
    EXPECT_EQ(log.events, (Events{"COMPLETE"}));

    // A failure does not stop the others, and each failing child fails the group.
    auto a = std::make_shared<FailingAction>("a");
    auto b = std::make_shared<ManualAction>();
    auto c = std::make_shared<FailingAction>("c");
    auto failing = std::make_shared<ParallelAction>();
    failing->AddAction(a);
    failing->AddAction(b);
    failing->AddAction(c);
    EventLog flog;
    flog.Attach(*failing);
    failing->Start();
    // Both failures were posted during the group's Start. No completion follows, as the middle
    // child is still running.
    EXPECT_EQ(flog.events, (Events{"FAIL:a", "FAIL:c"}));
    EXPECT_EQ(b->starts, 1);  // started although an earlier child had failed
    EXPECT_TRUE(b->IsBusy());
}

TEST_F(NodeActionTest, UnstartedChildrenAreDisposedWithTheirGroup) {
    auto child = std::make_shared<ManualAction>();
    auto group = std::make_shared<ParallelAction>();
    group->AddAction(child);
    // The group was never started, so this shows that disposal reaches the children without a run.
    group->Stop();
    EXPECT_EQ(child->disposes, 1);
    EXPECT_EQ(child->starts, 0);
}

TEST_F(NodeActionTest, DelayIdsGrowOverTheTasksLifeAndCancelledDelaysNeverFire) {
    auto action = std::make_shared<ManualAction>();
    int fired = 0;
    // One delegate serves all the delays of this test, so the counter sums their firings.
    engine::Delegate<> count(engine::DelegateToken::New(), [&] { ++fired; });
    action->Start();
    // The counter is raised before it is used, so the first id is 1 and not 0.
    EXPECT_EQ(action->Delay(0.1f, count), 1);
    EXPECT_EQ(action->Delay(0.1f, count), 2);
    int cancelled = action->Delay(0.1f, count);
    EXPECT_EQ(cancelled, 3);
    action->CancelDelay(cancelled);
    action->CancelDelay(99);  // unknown: nothing
    EXPECT_EQ(fired, 0);      // never inside Delay
    // Ten frames are about 0.17 s, past the 0.1 s that the two remaining delays need.
    Step(10);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(action->PendingDelayCount(), 0u);
    // The ending and restart sit between ids 3 and 4 to show that Start leaves the counter alone.
    action->Finish();
    action->Start();
    EXPECT_EQ(action->Delay(0.0f, count), 4);
    EXPECT_EQ(fired, 2);  // even a zero delay waits for a later frame
    Step();
    EXPECT_EQ(fired, 3);
}

TEST_F(NodeActionTest, DelayActionCompletesAfterItsScaledTimeAndNeverAtTimeScaleZero) {
    auto delay = std::make_shared<DelayAction>(2.0f);
    EventLog log;
    log.Attach(*delay);
    delay->Start();
    Step(114);  // 1.9 s
    EXPECT_TRUE(log.events.empty());
    // 114 + 7 = 121 frames, or about 2.02 s, so the due time is passed by a single frame.
    Step(7);  // past 2 s
    EXPECT_EQ(log.events, (Events{"COMPLETE"}));

    SetTimeScale(0.0);
    auto frozen = std::make_shared<DelayAction>(0.5f);
    EventLog flog;
    flog.Attach(*frozen);
    frozen->Start();
    // Six hundred frames would be 10 s at normal scale, twenty times the delay, yet no scaled time
    // passes.
    Step(600);
    EXPECT_TRUE(flog.events.empty());
    EXPECT_TRUE(frozen->IsBusy());
}

TEST_F(NodeActionTest, GroupsOfDelaysFollowScaledTime) {
    // The sequence adds its delays up, 0.5 + 0.5 = 1 s, while the parallel group lasts as long as
    // its longest child, 1.5 s. The checks below fall on either side of these two times.
    auto sequence = std::make_shared<SequenceAction>();
    sequence->AddAction(std::make_shared<DelayAction>(0.5f));
    sequence->AddAction(std::make_shared<DelayAction>(0.5f));
    auto parallel = std::make_shared<ParallelAction>();
    parallel->AddAction(std::make_shared<DelayAction>(0.25f));
    parallel->AddAction(std::make_shared<DelayAction>(1.5f));
    EventLog slog, plog;
    slog.Attach(*sequence);
    plog.Attach(*parallel);

    SetTimeScale(0.0);
    sequence->Start();
    parallel->Start();
    Step(300);  // five seconds of frames without scaled time
    EXPECT_TRUE(slog.events.empty());
    EXPECT_TRUE(plog.events.empty());

    SetTimeScale(1.0);
    // The 300 frozen frames count for nothing, so the sums start here: 54 frames, then 66, then
    // 96.
    Step(54);  // 0.9 s
    EXPECT_TRUE(slog.events.empty());
    Step(12);  // 1.1 s: both delays of the sequence are over
    EXPECT_EQ(slog.events, (Events{"COMPLETE"}));
    // The 0.25 s child is long over; the group is still waiting for the 1.5 s one.
    EXPECT_TRUE(plog.events.empty());
    Step(30);  // 1.6 s
    EXPECT_EQ(plog.events, (Events{"COMPLETE"}));
}

// Finishes through its first delay; its second delay must never fire.
class TwoDelayAction : public NodeAction {
  public:
    int late = 0;
    int disposes = 0;

  protected:
    // The first delay ends the task at 0.1 s while the second is not due until 0.5 s.
    // FinishCallBack goes through Dispose, which stops whatever delay is still waiting.
    void OnStartImplement() override {
        Delay(0.1f, engine::Delegate<>(this, &TwoDelayAction::FinishCallBack));
        Delay(0.5f, engine::Delegate<>(this, &TwoDelayAction::Late));
    }
    void OnDisposeHandle() override { ++disposes; }

  private:
    void Late() { ++late; }
};

TEST_F(NodeActionTest, RestartedTasksEndCleanlyEveryTime) {
    auto action = std::make_shared<TwoDelayAction>();
    EventLog log;
    log.Attach(*action);
    for (int run = 1; run <= 4; ++run) {
        action->Start();
        EXPECT_TRUE(action->IsBusy()) << "run " << run;
        // Sixty frames are one second, twice the time of the second delay, so a delay that
        // survived the ending would show up in the late counter.
        Step(60);
        // The log is not emptied between runs, so its size equals the run number when each run
        // posts exactly one event.
        EXPECT_EQ(log.events.size(), static_cast<std::size_t>(run)) << "run " << run;
        EXPECT_FALSE(action->IsBusy()) << "run " << run;
        EXPECT_EQ(action->late, 0) << "run " << run;  // the ending stopped the other delay
    }
    EXPECT_EQ(action->disposes, 1);  // the dispose hook runs once in a life

    auto delay = std::make_shared<DelayAction>(0.2f);
    EventLog dlog;
    dlog.Attach(*delay);
    for (int run = 1; run <= 3; ++run) {
        delay->Start();
        // Twenty frames are a third of a second against a delay of 0.2 s, so the task has ended
        // before the next Start, which would be ignored on a busy one.
        Step(20);
        EXPECT_EQ(dlog.events.size(), static_cast<std::size_t>(run));
    }
}

TEST_F(NodeActionTest, LogActionWritesAtItsLevelAndCompletesInsideStart) {
    struct Case {
        LogAction::ErrorType type;
        int infos, warnings, errors;
    };
    // Each row holds a type and the info, warning and error lines it should write. The last row
    // casts 7, which is outside the enum's named values, to reach the default branch: no line is
    // written, but the task still completes.
    const Case cases[] = {
        {LogAction::ErrorType::Log, 1, 0, 0},
        {LogAction::ErrorType::Warning, 0, 1, 0},
        {LogAction::ErrorType::Error, 0, 0, 1},
        {static_cast<LogAction::ErrorType>(7), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the counts from adding up over the loop.
        engine::LogCapture capture;
        auto action = std::make_shared<LogAction>("message", c.type);
        EventLog log;
        log.Attach(*action);
        action->Start();
        EXPECT_EQ(log.events, (Events{"COMPLETE"}));
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Info), c.infos);
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), c.errors);
    }
}

TEST_F(NodeActionTest, AListenerMayReleaseTheTaskItHears) {
    auto sequence = std::make_shared<SequenceAction>();
    auto child = std::make_shared<DelayAction>(0.1f);
    sequence->AddAction(child);
    // From here on the sequence's own hold keeps the child alive.
    child.reset();
    bool heard = false;
    sequence->AddListener(EventName::COMPLETE, EventHandle<>(engine::DelegateToken::New(), [&] {
                              heard = true;
                              sequence.reset();  // the last owner goes during the post
                          }));
    sequence->Start();
    // The delay is due after about six frames. Its ending finishes the sequence, whose
    // FinishCallBack pins the object, so the release inside the listener takes effect only after
    // the post has returned.
    Step(10);
    EXPECT_TRUE(heard);
    EXPECT_EQ(sequence, nullptr);
}

TEST_F(NodeActionTest, ADestroyedTaskCancelsItsDelays) {
    int fired = 0;
    {
        auto action = std::make_shared<ManualAction>();
        // The task was never started, yet the delay is registered all the same; the destructor
        // stops it when the block ends.
        action->Delay(0.1f, engine::Delegate<>(engine::DelegateToken::New(), [&] { ++fired; }));
    }
    // Twenty frames are about 0.33 s, well past the 0.1 s at which the delay would have fired.
    Step(20);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace VyrGame
