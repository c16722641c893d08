/*
 * Holds a motion's run state: Play sets it, Finish or Stop clears it and releases the content.
 */
#include "framework/ui/base_ui_motion.h"

#include "framework/core/event_name.h"

namespace VyrGame {

void BaseUIMotion::Play(bool forward) {
    if (_running) return;
    _running = true;
    OnPlayHandle(forward);
}

void BaseUIMotion::Finish() {
    auto pin = weak_from_this().lock();  // a listener may drop the last owner
    // Cleared before the event, so a listener can set new content and play again at once.
    _running = false;
    _component.reset();
    DispatchEvent(EventName::COMPLETE);
}

void BaseUIMotion::Stop() {
    if (!_running) return;
    _running = false;
    OnStopHandle();
    _component.reset();
}

void BaseUIMotion::KillPlayTween() {
    if (_playTween) _playTween->Kill();
    _playTween.reset();
}

void BaseUIMotion::FinishWhenDone(std::shared_ptr<engine::Tween> tween) {
    // The motion owns the tween, so a strong pointer in the callback would form a cycle.
    std::weak_ptr<BaseUIMotion> self = weak_from_this();
    tween->OnComplete([self] {
        if (auto motion = self.lock()) motion->Finish();
    });
    _playTween = std::move(tween);
}

}  // namespace VyrGame
