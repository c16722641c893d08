/*
 * Loads a prop's icon and animates it on two separate scales. The icon's own scale carries the
 * arrival, held and normal sizes, while the item's scale is 1 or 0 to show or hide the whole item.
 * The arrival runs as a stored sequence, which has to be stopped before another tween takes over
 * the icon's scale. Clicks go to a list of listeners identified by tokens.
 */
#include "gameplay/props/prop_item.h"

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/visitor.h"
#include "framework/ui/view_manager.h"
#include "game/screens/view_ext.h"

namespace Brinmor4 {

namespace {
constexpr float kShowGrow = 0.5f;
constexpr float kShowSettle = 0.2f;
constexpr float kFade = 0.3f;
constexpr float kScale = 0.3f;
}  // namespace

void LayoutItem::OnAwake() {
    BaseObject::OnAwake();
    _rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

void PropItem::OnAwake() {
    LayoutItem::OnAwake();
    // An image without a sprite would draw as a plain block, so it stays off until Refresh has
    // loaded one.
    if (engine::Image* icon = _icon.get())
        if (!icon->sprite()) icon->sceneObject().SetActive(false);
}

// Both scales are set before the load and the tween start, because each of them reads these
// fields.
void PropItem::SetData(const VyrGame::PropVO& vo, bool playTween) {
    _data = vo;
    DefaultScale = engine::Vector3(vo.s1, vo.s1, 0.0f);
    SelectedScale = engine::Vector3(vo.s2, vo.s2, 0.0f);
    Refresh(playTween);
    if (playTween) PlayShowTween();
}

void PropItem::Refresh(bool playTween) {
    if (_data.UIIcon.empty() || !VyrGame::Visitor::View) return;
    // The load may finish after the item is gone, so the callback goes through a reference and not
    // through this.
    engine::Ref<PropItem> self(this);
    ViewExt::LoadPropIcon(*VyrGame::Visitor::View, _data.UIIcon,
                          [self, playTween](const std::shared_ptr<engine::Sprite>& sprite) {
                              PropItem* item = self.get();
                              engine::Image* icon = item ? item->_icon.get() : nullptr;
                              if (!icon) return;
                              icon->SetSprite(sprite);
                              icon->SetNativeSize();
                              // An arriving icon starts at zero so that the show tween has
                              // something to grow from; otherwise it takes its normal size at
                              // once.
                              icon->transform().SetLocalScale(playTween ? engine::Vector3() : item->DefaultScale);
                              icon->sceneObject().SetActive(true);
                          });
}

void PropItem::StopShowSequence() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

// With s1 at 0.5 and s2 at 0.7, the icon grows to 0.7 in 0.5 s, settles at 0.5 in another 0.2 s,
// and then OnShow brings the item itself to scale 1.
void PropItem::PlayShowTween() {
    engine::Image* icon = _icon.get();
    if (!icon) return;
    StopShowSequence();
    engine::Ref<PropItem> self(this);
    _sequence = engine::Sequence::Create();
    _sequence->Append(engine::TweenLocalScale(icon->transform(), SelectedScale, kShowGrow))
        .Append(engine::TweenLocalScale(icon->transform(), DefaultScale, kShowSettle))
        .AppendCallback([self] {
            if (PropItem* item = self.get()) item->OnShow(true);
        });
}

void PropItem::SetAlpha(float value) {
    engine::Image* icon = _icon.get();
    if (!icon) return;
    // An earlier fade still running would pull the alpha towards its own end value.
    engine::KillTweens(*icon);
    engine::TweenAlpha(*icon, value, kFade);
}

void PropItem::OnSelect() {
    // The arrival sequence also drives the icon's scale and would bring it back to the normal size
    // after the selection.
    StopShowSequence();
    if (engine::Image* icon = _icon.get()) engine::TweenLocalScale(icon->transform(), SelectedScale, kScale);
}

void PropItem::OnUnselect() {
    StopShowSequence();
    if (engine::Image* icon = _icon.get()) engine::TweenLocalScale(icon->transform(), DefaultScale, kScale);
}

void PropItem::OnShow(bool tween) {
    if (tween) {
        StopShowSequence();
        engine::TweenLocalScale(transform(), 1.0f, kScale);
    } else {
        // The direct form sets the item's scale at once and leaves a running arrival on the icon
        // to finish.
        transform().SetLocalScale(engine::Vector3::one());
    }
}

// The object stays active and the icon keeps its own scale, so OnShow only has to restore the
// item's scale.
void PropItem::OnHide(bool tween) {
    if (tween) {
        StopShowSequence();
        engine::TweenLocalScale(transform(), 0.0f, kScale);
    } else {
        transform().SetLocalScale(engine::Vector3());
    }
}

int PropItem::AddClickListener(ClickHandler handler) {
    // Numbers only count up from 1, so an old token cannot remove a listener added later.
    const int token = _nextToken++;
    _onClick.emplace_back(token, std::move(handler));
    return token;
}

void PropItem::RemoveClickListener(int token) {
    std::erase_if(_onClick, [token](const auto& entry) { return entry.first == token; });
}

void PropItem::HandlePointerClick(engine::PointerEventData& e) {
    if (e.button == 0) OnClick();
}

void PropItem::OnClick() {
    // Works on a copy, because a listener may add or remove listeners during the call and that
    // would break a loop over the member. One removed during the click is still called this time.
    const auto listeners = _onClick;
    for (const auto& entry : listeners)
        engine::RunGuarded("PropItem.OnClick", [&] { entry.second(*this); });
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LayoutItem, "Brinmor4.LayoutItem") {
    t.Base<VyrGame::BaseObject>();
}
ENGINE_REFLECT(Brinmor4::PropItem, "Brinmor4.PropItem") {
    t.Base<Brinmor4::LayoutItem>();
    t.Field("_icon", &Brinmor4::PropItem::_icon);
}
