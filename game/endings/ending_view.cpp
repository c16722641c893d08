/*
 * Shows the second ending's dialogue bubbles and hosts its credits bar. Initialising takes the
 * bubble template and the bar from the collector and readies the bar for its event. ShowDialogue
 * takes a bubble from Spawn, lays it out and starts a BubbleTask on the driver, which fades it out
 * and gives it back through Recycle. The free list joins the two ends, so bubbles are instantiated
 * just when none is waiting.
 */
#include "game/endings/ending_view.h"

#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

std::shared_ptr<EndingView> EndingView::Instance() {
    return VyrGame::Visitor::Logic->Singleton<EndingView>(kResource, false, nullptr);
}

void EndingView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    engine::Transform* bar = collector != nullptr ? collector->Get<engine::Transform>("DialogBar") : nullptr;
    if (bar != nullptr) {
        _dialogTemplate = engine::Ref<engine::SceneObject>(&bar->sceneObject());
        // The original serves as the source for copies and is hidden so that it does not appear as
        // a bubble itself.
        bar->sceneObject().SetActive(false);
    } else {
        engine::Log::Error("EndingView: the template has no DialogBar", "EndingView");
    }
    _endingBar = collector != nullptr ? collector->Get<EndingBar>("EndingBar") : nullptr;
    // The bubble template is already set here, so dialogue works even when the bar is missing.
    if (!_endingBar) {
        engine::Log::Error("EndingView: the template has no EndingBar", "EndingView");
        return;
    }
    _endingBar->Init();
}

void EndingView::OnShowed() {
    ViewBase::OnShowed();
    if (VyrGame::Visitor::CameraFade) VyrGame::Visitor::CameraFade->FadeOut(kUncoverSeconds);
}

// Takes the most recently returned bubble, or makes a copy under the view's root. Gives null when
// the template or root is missing or the copy does not bind.
std::shared_ptr<EndingDialogLogic> EndingView::Spawn() {
    std::shared_ptr<EndingDialogLogic> bubble;
    if (!_freeBubbles.empty()) {
        bubble = _freeBubbles.back();
        _freeBubbles.pop_back();
    } else {
        engine::SceneObject* original = _dialogTemplate.get();
        engine::SceneObject* root = Asset();
        if (original == nullptr || root == nullptr) return nullptr;
        engine::SceneObject* copy = engine::Instantiate(original, &root->transform());
        bubble = std::make_shared<EndingDialogLogic>();
        if (copy == nullptr || !bubble->Bind(*copy)) {
            engine::Log::Error("EndingView: the DialogBar template lacks content, arrowImg or bg", "EndingView");
            return nullptr;
        }
        // Counts copies made, not showings: a reused bubble leaves it unchanged.
        ++_made;
    }
    // Spawned at alpha 0; the layout fades it in.
    bubble->OnSpawn();
    return bubble;
}

void EndingView::Recycle(const std::shared_ptr<EndingDialogLogic>& bubble) {
    bubble->OnRecycle();
    // A bubble whose object is gone is not pooled, so Spawn does not hand it out again.
    if (bubble->Object() != nullptr) _freeBubbles.push_back(bubble);
}

void EndingView::ShowDialogue(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction) {
    std::shared_ptr<EndingDialogLogic> bubble = Spawn();
    if (!bubble) return;
    // The cast carries the number over, so both enums must give the corners the same values.
    bubble->ShowDialogue(key, screenPos, static_cast<Brinmor4::ETalkerDirection>(direction));
    // The pool reuses old objects, so the newest line is moved last among its siblings to be drawn
    // over the others.
    if (engine::SceneObject* object = bubble->Object()) object->transform().SetAsLastSibling();
    auto self = std::static_pointer_cast<EndingView>(shared_from_this());
    VyrGame::Visitor::Driver()->StartOneRoutine(BubbleTask(self, bubble));
}

// Holds the bubble strongly, to finish its fade, but the view weakly. If the view has gone, the
// bubble is still recycled but joins no pool.
engine::Routine EndingView::BubbleTask(std::weak_ptr<EndingView> view, std::shared_ptr<EndingDialogLogic> bubble) {
    co_await engine::WaitSeconds(kBubbleSeconds);
    if (engine::CanvasGroup* group = bubble->Group()) {
        // Stops any tween still running on the group before the fade-out takes over its alpha.
        engine::KillTweens(group);
        engine::TweenAlpha(*group, 0.0f, kBubbleFadeOutSeconds);
    }
    co_await engine::WaitSeconds(kBubbleFadeOutSeconds);
    if (auto owner = view.lock()) {
        owner->Recycle(bubble);
    } else {
        bubble->OnRecycle();
    }
}

}  // namespace Brinmor4
