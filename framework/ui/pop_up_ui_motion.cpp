/*
 * Plays the pop on the content's transform, replacing any tween still running.
 */
#include "framework/ui/pop_up_ui_motion.h"

#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"

namespace VyrGame {

void PopUpUIMotion::OnPlayHandle(bool forward) {
    KillPlayTween();
    std::shared_ptr<VyrComponent> content = Content();
    if (!content || !content->Asset()) {
        engine::Log::Warning("PopUpUIMotion: no content to scale");
        // No tween will complete on this path, so the motion is ended by hand.
        Finish();
        return;
    }
    engine::Transform& t = content->transform();
    // Sets the full start value, so a backward play interrupting a half-grown 0.5 starts from 1.
    t.SetLocalScale(forward ? engine::Vector3::zero() : engine::Vector3::one());
    auto tween = engine::TweenLocalScale(t, forward ? 1.0f : 0.0f, _duration);
    tween->SetEase(forward ? engine::Ease::OutElastic : engine::Ease::OutCubic);
    FinishWhenDone(std::move(tween));
}

}  // namespace VyrGame
