/*
 * Finds the "anim" child of an effect when it awakes and plays the effect on it, by skeleton or by
 * scale. A user places the effect with Set, starts it with a completion callback and clears it
 * before it is used again; ClearAnim reaches the right cleanup through the virtual OnClearAnim.
 */
#include "gameplay/effects/effect_object.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/tween/transform_tweens.h"
#include "framework/skeleton/sk_anim_ctl.h"

namespace Brinmor4 {

// Both are defined here because the header only forward-declares SKAnimCtl, and destroying the
// unique_ptr needs the full type.
EffectObject::EffectObject() = default;
EffectObject::~EffectObject() = default;

namespace {
// Searches direct children only and takes the first match; null when there is none.
engine::Transform* ChildAnim(engine::SceneObject& root) {
    for (engine::Transform* child : root.transform().children())
        if (child->sceneObject().name() == "anim") return child;
    return nullptr;
}
}  // namespace

void EffectObject::OnAwake() {
    BaseObject::OnAwake();
    if (_animCtl) return;
    engine::Transform* anim = ChildAnim(sceneObject());
    auto* skeleton = anim != nullptr ? anim->sceneObject().GetComponent<engine::SkeletonComponent>() : nullptr;
    if (skeleton != nullptr) _animCtl = std::make_unique<VyrGame::SKAnimCtl>(skeleton);
}

void EffectObject::PlayAnim(const std::string& name, std::function<void()> onComplete) {
    if (_animCtl) _animCtl->SetAnimation(0, name, false, std::move(onComplete));
}

void EffectObject::Set(engine::Transform* parent, const engine::Vector3& localPos, const engine::Vector3& localScale,
                       const engine::Vector3& localEuler) {
    engine::Transform& t = sceneObject().transform();
    // The parent comes first, so that the local values set next are relative to it.
    t.SetParent(parent);
    t.SetLocalPosition(localPos);
    t.SetLocalScale(localScale);
    t.SetLocalEulerAngles(localEuler);
}

void EffectObject::OnClearAnim() {
    if (_animCtl) _animCtl->ClearTrack(0);
}

void UIClickObject::OnAwake() {
    // Skips EffectObject::OnAwake on purpose: this effect scales its child and needs no skeleton
    // controller.
    VyrGame::BaseObject::OnAwake();
    engine::Transform* anim = ChildAnim(sceneObject());
    if (anim != nullptr) bg = engine::Ref<engine::Transform>(anim);
}

void UIClickObject::Play(std::function<void()> onComplete) {
    if (!bg) {
        // With nothing to animate the play counts as finished at once, so a caller waiting to
        // return the effect to its pool still gets its call.
        if (onComplete) onComplete();
        return;
    }
    // The tween starts from the current scale, so a repeated play relies on OnClearAnim having set
    // it to 0.
    auto tween = engine::TweenLocalScale(*bg, engine::Vector3(1, 1, 1), 0.3f);
    tween->SetEase(engine::Ease::InQuad);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

void UIClickObject::Set(engine::Transform* parent, const engine::Vector3& localPos, const engine::Vector3& localScale,
                        const engine::Vector3& localEuler) {
    engine::Transform& t = sceneObject().transform();
    t.SetParent(parent, true);
    // The position is given in the space the parent itself lies in: with the parent at (10, 0, 0),
    // a position of (30, 5, 0) becomes (20, 5, 0).
    const engine::Vector3 parentLocal = parent != nullptr ? parent->localPosition() : engine::Vector3();
    t.SetLocalPosition(localPos - parentLocal);
    t.SetLocalScale(localScale);
    t.SetLocalEulerAngles(localEuler);
}

void UIClickObject::OnClearAnim() {
    if (bg) bg->SetLocalScale(engine::Vector3(0, 0, 0));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::EffectObject, "Brinmor4.EffectObject") { t.Base<VyrGame::BaseObject>(); }
ENGINE_REFLECT(Brinmor4::UIClickObject, "Brinmor4.UIClickObject") { t.Base<Brinmor4::EffectObject>(); }
