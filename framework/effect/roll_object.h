#pragma once
// RollObject: a vertical reel of digits that rolls smoothly toward the
// selected digit and reports each step. The reel (digiParent) moves toward
// moveToPosi by clamp(dt x 10) per frame; digits that leave the reel's span
// wrap to the other end; the selected digit follows from moveToPosi:
// index = trunc(2 - moveToPosi.y / spacing) wrapped into [0, count).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/callback_list.h"

namespace engine {
class Transform;
}

namespace VyrGame {

enum class RollObjectEventType { Last = 0, Next = 1, End = 2 };
enum class RollObjectState { Max = 0, Min = 1, Normal = 2 };

class RollObject : public engine::Component {
  public:
    int index = 0;
    float spacing = 1.0f;
    engine::Ref<engine::Transform> bg;
    int bgReSetSize = 0;
    engine::Ref<engine::Transform> digiParent;
    std::vector<engine::Ref<engine::Transform>> digiList;
    engine::Vector3 moveToPosi;
    engine::DelegateList<RollObjectEventType> OnRollObjectEvent;
    // Receives every step notification while the component is enabled.
    engine::CallbackList<RollObjectEventType> rollObjectEvent;
    RollObjectState rollObjectState = RollObjectState::Max;

    RollObjectState RollObjectStateing() const { return rollObjectState; }

    // Jumps to the digit without rolling.
    void SetIndex(int i);
    void Next();  // rolls up to the following digit
    void Last();  // rolls down to the previous digit
    // Settles on the nearest digit (exactly half a step rounds upward) and
    // reports End.
    void OnEnd();
    void AddSize(const engine::Vector3& delta);
    void AddSize(engine::Vector2 delta);
    void AddYSize(float delta);

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

  private:
    void WrapStep();
    int SelectedFromTarget() const;
    void Forward(const RollObjectEventType& type);
    engine::Delegate<RollObjectEventType> forwarder_;
};

}  // namespace VyrGame
