#pragma once
// PooledSceneObject: the marker a SceneObjectPool puts on its items. Its
// object being switched off raises disableEvent (which returns the item to
// its pool); being switched on raises enableEvent. Destroy() switches its own
// object off.

#include "engine/core/delegate.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class PooledSceneObject : public BaseObject {
  public:
    engine::DelegateList<PooledSceneObject*> enableEvent;
    engine::DelegateList<PooledSceneObject*> disableEvent;

    virtual void Destroy();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace VyrGame
