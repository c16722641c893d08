#pragma once
// A screen motion: animates a screen's bound object forward when its showing
// opens and backward when it closes, and posts "COMPLETE" (no argument) when
// done. The showing sets the content (the screen) right before each play.
//
//   Play(forward)  ignored while running; else runs OnPlayHandle
//   Finish()       not running, content dropped, "COMPLETE" posted; also on
//                  an idle motion (the showing uses it to cut a motion short)
//   Stop()         only while running: not running, OnStopHandle, content
//                  dropped; posts nothing
//
// Motions live in std::shared_ptr. A motion object can be played any number
// of times; each new play stops the tweens of the one before, so a play cut
// short by Finish never ends a later one.

#include <memory>

#include "engine/tween/tween.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class BaseUIMotion : public EventDispatcher, public std::enable_shared_from_this<BaseUIMotion> {
  public:
    BaseUIMotion() = default;
    ~BaseUIMotion() override = default;

    void SetAsset(std::shared_ptr<VyrComponent> component) { _component = std::move(component); }
    void Play(bool forward);
    void Finish();
    void Stop();
    void Destroy() { _component.reset(); }

    const std::shared_ptr<VyrComponent>& Content() const { return _component; }
    bool IsRunning() const { return _running; }

  protected:
    virtual void OnPlayHandle(bool forward) { (void)forward; }
    virtual void OnStopHandle() {}

    // Tweened motions: each play first kills the tween of the play before
    // (KillPlayTween), then hands its new tween to FinishWhenDone, which
    // keeps it and finishes the motion when it completes (not when killed).
    void KillPlayTween();
    void FinishWhenDone(std::shared_ptr<engine::Tween> tween);

  private:
    std::shared_ptr<VyrComponent> _component;
    bool _running = false;
    std::shared_ptr<engine::Tween> _playTween;
};

}  // namespace VyrGame
