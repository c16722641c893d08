#pragma once
// Stretches its UI rectangle to the root canvas (Visitor::Adaption's canvas)
// plus (expandX, expandY): once on the first frame (onStart), on every
// enabling (onEnable) or on every frame (onUpdate, the default). Until the
// adaption module is stored it waits silently; a size within 1e-5 of the
// target is left as it is.

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class FullSizeFitter : public BaseObject {
  public:
    enum class ExcuteCondition { onStart = 0, onEnable = 1, onUpdate = 2 };

    ExcuteCondition excuteCondition = ExcuteCondition::onUpdate;
    float expandX = 0.0f;
    float expandY = 0.0f;

    void UpdateSize();

  protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnUpdate() override;

  private:
    engine::Ref<engine::RectTransform> mRectTrans;
};

}  // namespace VyrGame
