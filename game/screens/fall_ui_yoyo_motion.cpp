/*
 * Plays the drop and the rise as one sequence that holds the position tween and, where there is a
 * canvas group, an alpha tween of the same length. Completing the sequence calls Finish, while
 * playing again or stopping kills it. The content is fetched anew on each call and may be missing.
 */
#include "game/screens/fall_ui_yoyo_motion.h"

#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"

namespace Brinmor4 {

void FallUIYoyoMotion::OnPlayHandle(bool forward) {
    VyrGame::BaseUIMotion::OnPlayHandle(forward);
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    std::shared_ptr<VyrGame::VyrComponent> content = Content();
    if (!content || !content->Asset()) {
        engine::Log::Warning("FallUIYoyoMotion: no content to move", "FallUIYoyoMotion");
        // No tween will run to complete the motion, so it has to finish here.
        Finish();
        return;
    }
    const float duration = forward ? _duration : _outDuration;
    const float top = 2.0f * static_cast<float>(engine::Screen::height());
    engine::Transform& t = content->transform();
    auto sequence = engine::Sequence::Create();
    if (engine::CanvasGroup* group = content->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(forward ? 0.0f : 1.0f);
        sequence->Insert(0.0f, engine::TweenAlpha(*group, forward ? 1.0f : 0.0f, duration));
    }
    // Only showing sets a start place; closing rises from wherever the content is, even part of
    // the way through a drop.
    if (forward) t.SetLocalPosition(engine::Vector3(0.0f, top, 0.0f));
    sequence->Insert(0.0f, engine::TweenLocalPositionY(t, forward ? 0.0f : top, duration));
    // This motion owns the sequence, so a strong pointer in the callback would form a cycle.
    std::weak_ptr<VyrGame::BaseUIMotion> self = weak_from_this();
    sequence->OnComplete([self] {
        if (auto motion = self.lock()) motion->Finish();
    });
    _sequence = sequence;
}

void FallUIYoyoMotion::OnStopHandle() {
    VyrGame::BaseUIMotion::OnStopHandle();
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    std::shared_ptr<VyrGame::VyrComponent> content = Content();
    // The asset may be gone by the time of a stop, so the transform is reached only while it
    // exists.
    if (content && content->Asset()) engine::KillTweens(&content->transform());
}

}  // namespace Brinmor4
