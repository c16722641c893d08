/*
 * Plays a screen's fade as one alpha tween on the content's CanvasGroup and reports the end
 * through the motion base, at once when there is nothing to fade.
 */
#include "framework/ui/fade_ui_motion.h"

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"

namespace VyrGame {

void FadeUIMotion::OnPlayHandle(bool forward) {
    KillPlayTween();
    std::shared_ptr<VyrComponent> content = Content();
    engine::CanvasGroup* group = content && content->Asset() ? content->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group == nullptr) {
        // The log name needs a bound object, so the context stays empty without one.
        std::string context = content && content->Asset() ? content->transform().LogName() : std::string();
        engine::Log::Info("FadeUIMotion: no CanvasGroup on the content, the fade cannot play", context);
        Finish();
        return;
    }
    // Set outright, so an interrupted fade restarts from its end value instead of continuing
    // midway.
    group->SetAlpha(forward ? 0.0f : 1.0f);
    FinishWhenDone(engine::TweenAlpha(*group, forward ? 1.0f : 0.0f, kDuration));
}

void FadeUIMotion::OnStopHandle() {
    std::shared_ptr<VyrComponent> content = Content();
    if (!content || !content->Asset()) return;
    if (engine::CanvasGroup* group = content->GetComponent<engine::CanvasGroup>()) engine::KillTweens(group);
}

}  // namespace VyrGame
