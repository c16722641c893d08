/*
 * Drops the screen in from above, or out through the bottom, fading it along the way if it has a
 * CanvasGroup. Both tweens share one sequence, so the motion finishes once for the pair.
 */
#include "framework/ui/fall_ui_motion.h"

#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"

namespace VyrGame {

void FallUIMotion::OnPlayHandle(bool forward) {
    KillPlayTween();
    std::shared_ptr<VyrComponent> content = Content();
    if (!content || !content->Asset()) {
        engine::Log::Warning("FallUIMotion: no content to move");
        Finish();
        return;
    }
    engine::Transform& t = content->transform();
    const float height = static_cast<float>(engine::Screen::height());
    auto sequence = engine::Sequence::Create();
    if (forward) {
        // Starts two screen heights up, 2160 for a height of 1080, and also sets x and z to 0.
        t.SetLocalPosition(engine::Vector3(0.0f, 2.0f * height, 0.0f));
        sequence->Insert(0.0f, engine::TweenLocalPositionY(t, 0.0f, _duration));
    } else {
        // Leaves from wherever the content is now; no start position is set.
        sequence->Insert(0.0f, engine::TweenLocalPositionY(t, -2.0f * height, _duration));
    }
    if (engine::CanvasGroup* group = content->GetComponent<engine::CanvasGroup>()) {
        // Inserted at time 0 like the move, so both run side by side.
        group->SetAlpha(forward ? 0.0f : 1.0f);
        sequence->Insert(0.0f, engine::TweenAlpha(*group, forward ? 1.0f : 0.0f, _duration));
    }
    FinishWhenDone(std::move(sequence));
}

}  // namespace VyrGame
