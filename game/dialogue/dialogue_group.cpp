/*
 * Stacks one talker's bubbles and moves them upward until they leave. AddDialogue puts a bubble at
 * the front and restarts the stay timer that the whole group shares. OnUpdate depends on that
 * order, because index i - 1 is the next newer bubble of i. Bubbles that rose far enough, or that
 * ClearDialogues drops, go to the _recycle callback.
 */
#include "game/dialogue/dialogue_group.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"

namespace Brinmor4 {

namespace {
constexpr float kGrowTime = 0.5f;
constexpr float kArrowFade = 0.2f;
constexpr float kCloseGap = 3.0f;
constexpr float kLeaveHeights = 1.2f;
}  // namespace

void DialogueGroup::AddDialogue(const std::shared_ptr<DialogueLogic>& bubble) {
    _dialogues.insert(_dialogues.begin(), bubble);
    _stay = 0.0f;
    if (engine::SceneObject* object = bubble->Object()) {
        object->transform().SetLocalScale(engine::Vector3());
        engine::TweenLocalScale(object->transform(), 1.0f, kGrowTime);
    }
}

void DialogueGroup::OnUpdate() {
    const float smooth = engine::Time::smoothDeltaTime();
    _stay += smooth;
    // Oldest first, so a bubble is compared with its newer neighbour before that one has moved
    // this frame.
    for (int i = static_cast<int>(_dialogues.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<DialogueLogic>& bubble = _dialogues[static_cast<std::size_t>(i)];
        if (i == 0 && _stay < DialogueDisplayTime) continue;
        engine::RectTransform* rect = bubble->Rect();
        if (!rect) continue;
        float dy = smooth * PopOutSpeedY;
        const ETalkerDirection d = bubble->Direction();
        const bool left = d == ETalkerDirection::LeftBottom || d == ETalkerDirection::LeftTop;
        float dx = smooth * (left ? PopOutSpeedX : -PopOutSpeedX);
        // Only an opaque arrow starts the fade, so the tween is not started again once it has
        // lowered the alpha.
        if (engine::Image* arrow = bubble->Arrow())
            if (std::fabs(arrow->color().a - 1.0f) <= 0.001f) engine::TweenAlpha(*arrow, 0.0f, kArrowFade);
        if (i > 0) {
            engine::RectTransform* newer = _dialogues[static_cast<std::size_t>(i - 1)]->Rect();
            if (newer) {
                const float bottom = rect->GetWorldCorners()[0].y;
                const float newerTop = newer->GetWorldCorners()[1].y;
                // With newerTop at 100, a bottom at 102 is under 103, so a step of 1/60 s rises 10
                // units instead of 3.33.
                if (bottom < newerTop + kCloseGap) {
                    dx *= 3.0f;
                    dy *= 3.0f;
                }
            }
        }
        engine::Vector3 p = rect->transform().localPosition();
        p.y += dy;
        p.x += dx;
        rect->transform().SetLocalPosition(p);
        if (engine::CanvasGroup* group = bubble->Group())
            group->SetAlpha(std::clamp(group->alpha() - PopOutAlphaSpeed * engine::Time::deltaTime(), 0.0f, 1.0f));
        if (p.y > kLeaveHeights * static_cast<float>(engine::Screen::height())) _removing.push_back(bubble);
    }
    // Removal waits until the index loop is done, since erasing there would shift the entries;
    // _removing keeps the bubble alive for the callback.
    for (const auto& bubble : _removing) {
        std::erase(_dialogues, bubble);
        if (_recycle) _recycle(bubble);
    }
    _removing.clear();
}

void DialogueGroup::ClearDialogues() {
    for (const auto& bubble : _dialogues)
        if (_recycle) _recycle(bubble);
    _dialogues.clear();
}

}  // namespace Brinmor4
