#pragma once
// The frame loop: one frame in a fixed order, headless and windowed alike.
//   1  the clocks advance; queued input applies and becomes this frame's
//      input state; the Input hooks run (audio and video clocks, ...); then
//      application notices reach OnAppPause / OnAppFocus / OnAppQuit
//      (creation order) and the low-memory listeners.
//   1b SceneActivation hooks (the scene manager activates a requested scene).
//   2  OnFirstFrame for components that have not had it.
//   3  fixed steps from the accumulator: OnFixedUpdate, then the
//      FixedStep hooks (physics), per step.
//   4  UiEvents hooks (pointer event dispatch).
//   5  OnUpdate in creation order; then the AfterUpdate hooks (tree runner).
//   6  AsyncPoll hooks (web requests, resource operations); routines, tasks
//      and delayed calls due, in registration order; then Tween hooks.
//   7  OnLateUpdate; then the AfterLateUpdate hooks.
//   7b Layout hooks (UI and text layout, visibility notices).
//   8  end-of-frame routine waits; deferred destruction (due delayed destroys
//      included); then the EndOfFrame hooks (capture, drawing). A quit
//      request is honoured after this step.
// A hook that throws is logged "<where>: <what>" and the frame goes on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

enum class FrameStage {
    Input,            // step 1, after the clocks and input, before notices
    SceneActivation,  // step 1b
    FixedStep,        // step 3, after the fixed updates of each fixed step
    UiEvents,         // step 4
    AfterUpdate,      // step 5, after every OnUpdate
    AsyncPoll,        // step 6, first
    Tween,            // step 6, last
    AfterLateUpdate,  // step 7, after every OnLateUpdate
    Layout,           // step 7b
    EndOfFrame,       // step 8, after deferred destruction
};

class FrameLoop {
  public:
    using HookId = int;

    explicit FrameLoop(World& world);

    // Hooks of one stage run in the order they were added. `where` names the
    // hook in error lines.
    HookId AddHook(FrameStage stage, std::string where, std::function<void()> fn);
    void RemoveHook(HookId id);

    // Headless step (1/60 s unless set).
    void SetStep(double seconds);
    double step() const;

    // One frame. Returns false when a quit was requested (checked after
    // step 8); the frame itself always completes.
    bool RunFrame();
    // One frame advancing by a measured real delta (windowed).
    bool RunFrameMeasured(double realDelta);

    // Headless runner. Each stops early after a frame that requested quit.
    // Runs n frames; returns the number run.
    int Step(int frames = 1);
    // Runs the frames covering s seconds of unscaled time (round(s / step)).
    int StepSeconds(double seconds);
    // Runs frames until pred() is true (checked before each frame), at most
    // maxFrames; true when pred became true.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);

    // Quit: the loop reads the application's quit request after step 8; a
    // test or tool may add its own check.
    void SetQuitCheck(std::function<bool()> check) { quitCheck_ = std::move(check); }
    bool quitRequested() const { return quit_; }

    bool inFrame() const { return inFrame_; }
    std::int64_t framesRun() const { return framesRun_; }

  private:
    struct Hook {
        HookId id;
        FrameStage stage;
        std::string where;
        std::function<void()> fn;
    };
    void RunStage(FrameStage stage);
    bool Frame(bool measured, double realDelta);
    void DeliverNotices();

    World& world_;
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    std::function<bool()> quitCheck_;
    bool quit_ = false;
    bool inFrame_ = false;
    std::int64_t framesRun_ = 0;
};

}  // namespace engine
