/*
 * Drives a World through one frame at a time, in a fixed order of clock, input, updates, waits and
 * destruction, with registered hooks run between the world's own passes. The public runners all
 * end in Frame, which differs only in how the clock advances. Frame calls RunStage for each hook
 * stage, and a quit request is read only once the frame's work is done.
 */
#include "engine/time/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guarded.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/sched/scheduler.h"
#include "engine/time/time.h"

namespace engine {

FrameLoop::FrameLoop(World& world) : world_(world) {}

FrameLoop::HookId FrameLoop::AddHook(FrameStage stage, std::string where, std::function<void()> fn) {
    // Ids count up and are not reused, so an old id cannot remove a later hook.
    HookId id = nextHook_++;
    hooks_.push_back({id, stage, std::move(where), std::move(fn)});
    return id;
}

void FrameLoop::RemoveHook(HookId id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

void FrameLoop::SetStep(double seconds) {
    world_.clock().SetStep(seconds);
}

double FrameLoop::step() const {
    return world_.clock().step();
}

void FrameLoop::RunStage(FrameStage stage) {
    // The ids are collected first because a hook may add or remove hooks while the stage runs. One
    // added now waits for the stage's next run.
    std::vector<HookId> ids;
    for (const Hook& h : hooks_)
        if (h.stage == stage) ids.push_back(h.id);
    for (HookId id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;  // removed by an earlier hook
        // Copies, since the running hook may change hooks_ and so move or destroy the entry that
        // it points to.
        std::function<void()> fn = it->fn;
        std::string where = it->where;
        World::BusyScope busy(world_);
        RunGuarded(where, fn);
    }
}

void FrameLoop::DeliverNotices() {
    for (const AppNotice& n : Application::TakeNotices()) {
        switch (n.kind) {
            case AppNotice::Kind::Pause:
                world_.DeliverAppPause(n.value);
                break;
            case AppNotice::Kind::Focus:
                world_.DeliverAppFocus(n.value);
                break;
            case AppNotice::Kind::Quit:
                world_.DeliverAppQuit();
                break;
            case AppNotice::Kind::LowMemory:
                // Guarded here so that a throwing listener does not end the frame.
                RunGuarded("LowMemory", [] { Application::DeliverLowMemory(); });
                break;
        }
    }
}

bool FrameLoop::Frame(bool measured, double realDelta) {
    inFrame_ = true;
    Clock& clock = world_.clock();
    // 1
    if (measured) {
        clock.BeginFrameMeasured(realDelta);
    } else {
        clock.BeginFrame();
    }
    // Follows the clock, so input is applied under the new frame number, and precedes the Input
    // hooks, which see the new state.
    world_.input().ApplyQueued();
    RunStage(FrameStage::Input);
    DeliverNotices();
    // 1b
    RunStage(FrameStage::SceneActivation);
    // 2
    world_.RunFirstFrameHooks();
    // 3
    int fixedSteps = clock.FixedStepsDue();
    // The count is taken before the loop, so changing the fixed step inside a fixed update does
    // not alter how many steps this frame runs.
    for (int i = 0; i < fixedSteps; ++i) {
        // Until LeaveFixedStep, the clock's deltaTime() and time() give the fixed values, to the
        // FixedStep hooks as well.
        clock.EnterFixedStep();
        world_.RunFixedUpdates();
        RunStage(FrameStage::FixedStep);
        clock.LeaveFixedStep();
    }
    // 4
    RunStage(FrameStage::UiEvents);
    // 5
    world_.RunUpdates();
    RunStage(FrameStage::AfterUpdate);
    // 6
    RunStage(FrameStage::AsyncPoll);
    world_.scheduler().RunDue();
    RunStage(FrameStage::Tween);
    // 7
    world_.RunLateUpdates();
    RunStage(FrameStage::AfterLateUpdate);
    // 7b
    RunStage(FrameStage::Layout);
    // 8
    world_.scheduler().RunEndOfFrame();
    // Comes after the end-of-frame waits, so a routine on an object marked for destruction still
    // gets its last resume.
    world_.ProcessDestroys();
    RunStage(FrameStage::EndOfFrame);
    inFrame_ = false;
    world_.CollectRemoved();
    ++framesRun_;
    const bool quitting = quit_;
    // Worked out afresh each frame, so quit_ drops again once neither source asks. The old value
    // keeps the log line to the frame where quitting begins.
    quit_ = Application::QuitRequested() || (quitCheck_ && quitCheck_());
    if (quit_ && !quitting) Log::Info("Quit after frame " + std::to_string(framesRun_));
    return !quit_;
}

bool FrameLoop::RunFrame() {
    return Frame(false, 0.0);
}

bool FrameLoop::RunFrameMeasured(double realDelta) {
    return Frame(true, realDelta);
}

int FrameLoop::Step(int frames) {
    int run = 0;
    for (int i = 0; i < frames; ++i) {
        // Counted before running, so the frame that requests quit is included.
        ++run;
        if (!RunFrame()) break;
    }
    return run;
}

int FrameLoop::StepSeconds(double seconds) {
    if (!(seconds > 0.0)) return 0;
    // A part step costs a whole frame: 0.25 s at 0.1 s is 2.5, so 3 frames. The small subtraction
    // stops a quotient just above a whole number from adding one.
    auto frames = static_cast<int>(std::ceil(seconds / step() - 1e-9));
    return Step(frames);
}

bool FrameLoop::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        // After a quit the predicate gets one last look, as that frame may have met it.
        if (!RunFrame()) return pred();
    }
    return pred();
}

}  // namespace engine
