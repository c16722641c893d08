/*
 * Gives a UI rectangle the root canvas's size plus a margin. The start, enable and update
 * callbacks all lead to UpdateSize, and excuteCondition lets one of them through. UpdateSize is
 * also reflected as a method, and a direct call ignores the condition.
 */
#include "framework/media/full_size_fitter.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework/media/adaption_module.h"

ENGINE_REFLECT(VyrGame::FullSizeFitter::ExcuteCondition, "VyrGame.FullSizeFitter.ExcuteCondition") {
    t.Value("onStart", VyrGame::FullSizeFitter::ExcuteCondition::onStart);
    t.Value("onEnable", VyrGame::FullSizeFitter::ExcuteCondition::onEnable);
    t.Value("onUpdate", VyrGame::FullSizeFitter::ExcuteCondition::onUpdate);
}

ENGINE_REFLECT(VyrGame::FullSizeFitter, "VyrGame.FullSizeFitter") {
    t.Base<VyrGame::BaseObject>();
    t.Field("excuteCondition", &VyrGame::FullSizeFitter::excuteCondition);
    t.Field("expandX", &VyrGame::FullSizeFitter::expandX);
    t.Field("expandY", &VyrGame::FullSizeFitter::expandY);
    t.Method("UpdateSize", &VyrGame::FullSizeFitter::UpdateSize);
}

namespace VyrGame {

void FullSizeFitter::UpdateSize() {
    if (!Visitor::Adaption) return;
    engine::Canvas* canvas = Visitor::Adaption->RootCanvas();
    if (canvas == nullptr || canvas->rectTransform() == nullptr) return;
    // Looked up on first use and then kept, so the per-frame mode does not search again.
    if (!mRectTrans) mRectTrans = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(*this));
    if (!mRectTrans) return;
    engine::Vector2 target = canvas->rectTransform()->rect().size() + engine::Vector2(expandX, expandY);
    engine::Vector2 size = mRectTrans->rect().size();
    // Compares squared lengths, so 1e-10 stands for a distance of 1e-5. With a 1920x1080 canvas
    // and expandX 10 the target is 1930x1080, and a rectangle already that size stops here without
    // being written again.
    if ((target - size).sqrMagnitude() < 1e-10f) return;
    mRectTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, target.x);
    mRectTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, target.y);
}

void FullSizeFitter::OnStart() {
    BaseObject::OnStart();
    if (excuteCondition == ExcuteCondition::onStart) UpdateSize();
}

void FullSizeFitter::OnEnabled() {
    BaseObject::OnEnabled();
    if (excuteCondition == ExcuteCondition::onEnable) UpdateSize();
}

void FullSizeFitter::OnUpdate() {
    if (excuteCondition == ExcuteCondition::onUpdate) UpdateSize();
}

}  // namespace VyrGame
