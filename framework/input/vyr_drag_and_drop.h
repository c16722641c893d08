#pragma once
// VyrDragAndDrop: moves an object (or a copy of it) under the finger and
// reports what it is dropped on. The moved object's colliders are off during
// the drag so the drop search under the finger does not find the object
// itself. A copy made with cloneOnDrag is destroyed at the end of the frame
// in which the drag ends (still usable in the end hooks).
#include "engine/reflect/callback_list.h"
#include "framework/input/vyr_drag_input.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace VyrGame {

class VyrDragAndDrop : public VyrDragInput {
  public:
    bool cloneOnDrag = false;
    bool useOffset = true;
    int dropLayerMask = -1;
    engine::Ref<engine::Transform> checkAnchor;
    engine::Ref<engine::SceneObject> dragTarget;
    engine::CallbackList<> onDragBegin;
    engine::CallbackList<> onDrag;
    engine::CallbackList<> onDragEnd;
    engine::Ref<engine::Collider2D> dragColl;

    // The transform moved by the current or last drag.
    engine::Ref<engine::Transform> mTransform;
    engine::Vector3 offset;
    engine::Vector3 originalPos;

    // The object whose 2D collider is hit first under the screen point
    // (main camera), or none.
    engine::SceneObject* GetObjectByScreenPos(engine::Vector2 screenPos) const;
    engine::SceneObject* GetObjectByScreenPos(engine::Vector2 screenPos, int layerMask) const;
    void ResetToOriginalPos();
    void SetColliderEnable(bool enable);

  protected:
    void OnAwake() override;
    void OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) override;
    void OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) override;
    void OnDragEndHandle(engine::Vector2 fingerPos) override;

    virtual void DragBegin(engine::SceneObject* from) { (void)from; }
    virtual void DragMove(engine::SceneObject* from, engine::SceneObject* to) {
        (void)from;
        (void)to;
    }
    virtual void DragEnd(engine::SceneObject* from, engine::SceneObject* to) {
        (void)from;
        (void)to;
    }

  private:
    engine::Transform& DragTransform() const;
    void PlaceAtFinger(engine::Vector2 fingerPos);
    engine::Ref<engine::SceneObject> clone_;
};

}  // namespace VyrGame
