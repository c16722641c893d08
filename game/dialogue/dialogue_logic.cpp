/*
 * Keeps references to the parts of one bubble object and lays the bubble out over two frames. Bind
 * has to succeed first; OnSpawn then resets what an earlier use may have changed, and ShowDialogue
 * stores the text, point and corner before it starts the Refresh routine. Refresh reads those
 * fields after its first wait, and OnRecycle stops it through the _layout handle.
 */
#include "game/dialogue/dialogue_logic.h"

#include "engine/core/transform.h"
#include "engine/sched/wait.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

// Without a ReferenceCollector the label, arrow and background stay unset, so the result is false
// in that case too.
bool DialogueLogic::Bind(engine::SceneObject& object) {
    _object = engine::Ref<engine::SceneObject>(&object);
    _rect = engine::Ref<engine::RectTransform>(object.GetComponent<engine::RectTransform>());
    _group = engine::Ref<engine::CanvasGroup>(object.GetComponent<engine::CanvasGroup>());
    if (auto* collector = object.GetComponent<VyrGame::ReferenceCollector>()) {
        _label = engine::Ref<VyrGame::LocalizationLabel>(collector->Get<VyrGame::LocalizationLabel>("content"));
        _arrow = engine::Ref<engine::Image>(collector->Get<engine::Image>("arrowImg"));
        _bg = engine::Ref<engine::Image>(collector->Get<engine::Image>("bg"));
    }
    return _rect && _group && _label && _arrow && _bg;
}

void DialogueLogic::OnSpawn() {
    engine::SceneObject* object = _object.get();
    if (!object) return;
    object->SetActive(true);
    object->transform().SetLocalScale(engine::Vector3::one());
    if (engine::CanvasGroup* group = _group.get()) group->SetAlpha(0.0f);
    // DialogueGroup fades the arrow out and starts that fade only from full alpha, so a reused
    // bubble needs its arrow opaque again.
    if (engine::Image* arrow = _arrow.get()) {
        engine::Color c = arrow->color();
        c.a = 1.0f;
        arrow->SetColor(c);
    }
}

void DialogueLogic::OnRecycle() {
    // Stopped before hiding, so that a layout still waiting for its frame does not place and
    // reveal a bubble already in the pool.
    if (engine::RectTransform* rect = _rect.get()) rect->StopRoutine(_layout);
    _layout = {};
    if (engine::SceneObject* object = _object.get()) object->SetActive(false);
}

// The corner serves as pivot and anchor in 0..1, and the signs point from it into the bubble.
// RightTop gives (1,1) and (-1,-1), which turns the arrow offset (55,-7) into (-55,7).
void DialogueLogic::CornerOf(ETalkerDirection direction, engine::Vector2& corner, engine::Vector2& signs) {
    switch (direction) {
        case ETalkerDirection::RightBottom:
            corner = {1.0f, 0.0f};
            signs = {-1.0f, 1.0f};
            return;
        case ETalkerDirection::LeftTop:
            corner = {0.0f, 1.0f};
            signs = {1.0f, -1.0f};
            return;
        case ETalkerDirection::RightTop:
            corner = {1.0f, 1.0f};
            signs = {-1.0f, -1.0f};
            return;
        default:
            corner = {0.0f, 0.0f};
            signs = {1.0f, 1.0f};
    }
}

void DialogueLogic::ShowDialogue(const std::string& key, engine::Vector2 position, ETalkerDirection direction) {
    if (VyrGame::LocalizationLabel* label = _label.get()) label->ChangeLocalization(key);
    _position = position;
    _direction = direction;
    if (engine::RectTransform* rect = _rect.get()) _layout = rect->StartRoutine(Refresh());
}

engine::Routine DialogueLogic::Refresh() {
    if (engine::CanvasGroup* group = _group.get()) group->SetAlpha(0.0f);
    co_await engine::NextFrame();
    engine::Vector2 corner, signs;
    CornerOf(_direction, corner, signs);
    engine::RectTransform* rect = _rect.get();
    engine::Image* arrow = _arrow.get();
    engine::Image* bg = _bg.get();
    if (!rect || !arrow || !bg) co_return;
    if (auto* arrowRect = arrow->GetComponent<engine::RectTransform>()) {
        arrowRect->SetAnchorMin(corner);
        arrowRect->SetAnchorMax(corner);
    }
    rect->SetPivot(corner);
    if (auto* bgRect = bg->GetComponent<engine::RectTransform>()) {
        // The root takes the background's size, so that the pivot corner coincides with the
        // visible corner.
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, bgRect->size().x);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, bgRect->size().y);
    }
    // The parent's own offset is taken out: a point at (300,200) under a parent at (100,50) gives
    // the local position (200,150).
    engine::Vector3 parentLocal;
    if (engine::Transform* parent = rect->transform().parent()) parentLocal = parent->localPosition();
    rect->transform().SetLocalPosition(
        engine::Vector3(_position.x - parentLocal.x, _position.y - parentLocal.y, 0.0f - parentLocal.z));
    co_await engine::NextFrame();
    // Read again after the wait, because the object may have gone in the meantime.
    rect = _rect.get();
    arrow = _arrow.get();
    if (!rect || !arrow) co_return;
    engine::Vector3 scale = arrow->transform().localScale();
    // Assigned rather than multiplied, so that a reused bubble's arrow does not flip back and
    // forth between layouts.
    scale.y = signs.y;
    arrow->transform().SetLocalScale(scale);
    if (auto* arrowRect = arrow->GetComponent<engine::RectTransform>())
        arrowRect->SetAnchoredPosition(engine::Vector2(kArrowOffsetX * signs.x, kArrowOffsetY * signs.y));
    OnLaidOut();
}

// An override that does not call this or set the alpha itself leaves the bubble invisible, since
// Refresh set it to 0.
void DialogueLogic::OnLaidOut() {
    if (engine::CanvasGroup* group = _group.get()) group->SetAlpha(1.0f);
}

}  // namespace Brinmor4
