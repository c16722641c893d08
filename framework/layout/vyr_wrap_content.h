#pragma once
// VyrWrapContent: a fixed set of item objects standing for an endless list.
// Items are the children of this object (inside a VyrWrapView); whenever the
// view's clip window moves, an item that leaves it on one side moves by the
// length of the whole set to the other side and is filled again through
// onInitializeItem(item, wrapIndex, realIndex), realIndex counting positions
// along the axis (0, 1, 2 ... rightward; 0, -1, -2 ... downward).
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/core/base_object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace VyrGame {

class VyrWrapView;

class VyrWrapContent : public BaseObject {
  public:
    float itemSize = 1.0f;
    bool cullContent = true;
    bool hideInactive = false;
    bool isHorizontal = false;
    engine::Delegate<engine::SceneObject*, int, int> onInitializeItem;

    virtual void SortBasedOnWrapViewMovement();
    virtual void SortAlphabetically();
    virtual void WrapContent();

    const std::vector<engine::Ref<engine::Transform>>& children() const { return mChildren; }

  protected:
    void OnStart() override;
    void OnDestroyed() override;
    virtual void OnMove(VyrWrapView* view);
    virtual void ResetChildPositions();
    virtual void UpdateItem(engine::Transform& item, int index);

  private:
    bool CollectChildren();
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<VyrWrapView> mWrapView;
    bool mFirstTime = true;
    std::vector<engine::Ref<engine::Transform>> mChildren;
};

}  // namespace VyrGame
