#include "framework/ui/pop_up_ui_motion.h"

#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace VyrGame {

void PopUpUIMotion::OnPlayHandle(bool forward) {
    if (_tween) _tween->Kill();
    _tween.reset();
    std::shared_ptr<VyrComponent> content = Content();
    if (!content || !content->Asset()) {
        engine::Log::Warning("PopUpUIMotion: no content to scale");
        Finish();
        return;
    }
    engine::Transform& t = content->transform();
    t.SetLocalScale(forward ? engine::Vector3::zero() : engine::Vector3::one());
    auto tween = engine::TweenLocalScale(t, forward ? 1.0f : 0.0f, _duration);
    tween->SetEase(forward ? engine::Ease::OutElastic : engine::Ease::OutCubic);
    std::weak_ptr<BaseUIMotion> self = weak_from_this();
    tween->OnComplete([self] {
        if (auto motion = self.lock()) motion->Finish();
    });
    _tween = tween;
}

void PopUpUIMotion::OnStopHandle() {
    std::shared_ptr<VyrComponent> content = Content();
    if (content && content->Asset()) engine::KillTweens(&content->transform());
}

}  // namespace VyrGame
