#pragma once
// VyrWrapView: the clip window of a wrap-around list. Its object moves (with
// the content inside it) while the window itself stays fixed in the world:
// setting LocalPosition moves the object and sets the clip offset to the
// negated x and y. Clip offset changes of 0.001 or less are dropped.
#include "engine/core/delegate.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class VyrWrapView : public BaseObject {
  public:
    engine::Vector2 clipCenter;
    engine::Vector2 clipSize{2.0f, 2.0f};
    // Called with the view when the clip offset changes.
    engine::DelegateList<VyrWrapView*> onClipMove;

    engine::Vector2 ClipOffset() const { return clipOffset_; }
    void SetClipOffset(engine::Vector2 value);
    // The window's corners in world space (bottom-left, top-left, top-right,
    // bottom-right), in a buffer shared by every view and valid until the
    // next call.
    const engine::Vector3 (&WorldCorners() const)[4];
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(const engine::Vector3& value);

  private:
    engine::Vector2 clipOffset_;
    static engine::Vector3 mCorners[4];
};

}  // namespace VyrGame
