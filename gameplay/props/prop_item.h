#pragma once
// One prop of the inventory bar: its icon (loaded from "Icon/Prop/"), its
// table row and its two icon scales (normal and held). Items are made once
// per prop and hidden by scale zero when another prop is shown. A primary
// click calls the click listeners with the item.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/base_object.h"
#include "framework_data/config/prop_cfg.h"

namespace Brinmor4 {

// The small layout base of interface items: the item's own rectangle.
class LayoutItem : public VyrGame::BaseObject {
  public:
    engine::RectTransform* RectTransform() const { return _rectTransform.get(); }
    engine::Vector2 TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(engine::Vector2 p) { _targetPosition = p; }

  protected:
    void OnAwake() override;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _targetPosition;
};

class PropItem : public LayoutItem, public engine::PointerClickHandler {
  public:
    using ClickHandler = std::function<void(PropItem&)>;

    engine::Vector3 DefaultScale;
    engine::Vector3 SelectedScale;
    engine::Ref<engine::Image> _icon;

    const VyrGame::PropVO& Data() const { return _data; }
    void SetData(const VyrGame::PropVO& vo, bool playTween);
    void Refresh(bool playTween);
    void PlayShowTween();
    void SetAlpha(float value);
    void OnSelect();
    void OnUnselect();
    void OnShow(bool tween);
    void OnHide(bool tween);
    // Returns a token for RemoveClickListener.
    int AddClickListener(ClickHandler handler);
    void RemoveClickListener(int token);
    void ClearClickListeners() { _onClick.clear(); }

    void HandlePointerClick(engine::PointerEventData& e) override;
    virtual void OnClick();

  protected:
    void OnAwake() override;

  private:
    void StopShowSequence();
    VyrGame::PropVO _data;
    std::vector<std::pair<int, ClickHandler>> _onClick;
    int _nextToken = 1;
    std::shared_ptr<engine::Sequence> _sequence;
};

}  // namespace Brinmor4
