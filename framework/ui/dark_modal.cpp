/*
 * Connects taps on the backdrop's image to the click event and passes alpha and depth calls on to
 * the bound object. Initialisation looks up the CanvasGroup once and hooks the tap listener; the
 * alpha methods then work on that cached reference and check it each time.
 */
#include "framework/ui/dark_modal.h"

#include <memory>
#include <utility>

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/event_name.h"
#include "framework/ui/ui_event_listener.h"

namespace VyrGame {

void DarkModal::OnInitialize() {
    VyrComponent::OnInitialize();
    _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    // Only logged: initialisation goes on, so taps still work while the alpha calls have nothing
    // to change.
    if (!_canvasGroup) engine::Log::Error("DarkModal: the backdrop has no CanvasGroup", Asset()->LogName());
    engine::Transform* image = GetChild("Image");
    if (image == nullptr) {
        engine::Log::Error("DarkModal: the backdrop has no child \"Image\" to take taps", Asset()->LogName());
        return;
    }
    // The listener lives on the scene object; it reaches this logic object
    // only while it exists.
    std::weak_ptr<DarkModal> self = std::static_pointer_cast<DarkModal>(shared_from_this());
    // The assignment replaces a click handler set earlier on the same listener.
    UIEventListener::Get(&image->sceneObject())->onClick =
        UIEventListener::VoidDelegate([self](engine::SceneObject* go, engine::PointerEventData* data) {
            if (auto modal = self.lock()) modal->OnClickModal(go, data);
        });
}

void DarkModal::OnClickModal(engine::SceneObject*, engine::PointerEventData*) {
    DispatchEvent(EventName::CLICK_MODAL);
}

void DarkModal::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(alpha);
}

void DarkModal::SetAlpha(float alpha, float duration, std::function<void()> onComplete) {
    engine::CanvasGroup* group = _canvasGroup.get();
    if (group == nullptr) {
        // Runs inside this call, so a caller waiting for the end of the fade still goes on without
        // a group.
        if (onComplete) onComplete();
        return;
    }
    auto tween = engine::TweenAlpha(*group, alpha, duration);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

void DarkModal::KillFade() {
    // Tweens are found by their target, so other tweens on this group end as well.
    if (engine::CanvasGroup* group = _canvasGroup.get()) engine::KillTweens(group);
}

float DarkModal::Alpha() const {
    const engine::CanvasGroup* group = _canvasGroup.get();
    // A missing group reads as 0, the same as a fully transparent one.
    return group != nullptr ? group->alpha() : 0.0f;
}

void DarkModal::SetAsLastSibling() {
    if (engine::Transform* t = UIRectOwner()) t->SetAsLastSibling();
}

int DarkModal::Depth() const {
    return UIDepth();
}

void DarkModal::SetDepth(int depth) {
    SetUIDepth(depth);
}

}  // namespace VyrGame
