#pragma once
// One speech bubble: a copy of the window's "DialogueBar" template with its
// text label ("content"), arrow ("arrowImg") and background ("bg"), its
// canvas group and rectangle. ShowDialogue sets the text and starts the
// layout: the frame after, the bubble's corner of `direction` is placed on
// the point; the frame after that, the arrow is mirrored and offset for
// that corner and the bubble becomes visible.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/sched/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework_data/localization/localization_label.h"
#include "game/dialogue/conversation.h"

namespace Brinmor4 {

class DialogueLogic {
  public:
    static constexpr float kArrowOffsetX = 55.0f;
    static constexpr float kArrowOffsetY = -7.0f;

    virtual ~DialogueLogic() = default;

    // Binds the parts of a bubble object; false when a part is missing.
    bool Bind(engine::SceneObject& object);
    // The pool's spawn step: scale 1, alpha 0, opaque arrow; shown.
    void OnSpawn();
    // Back into the pool: the layout stops and the bubble hides.
    void OnRecycle();
    void ShowDialogue(const std::string& key, engine::Vector2 position, ETalkerDirection direction);

    engine::SceneObject* Object() const { return _object.get(); }
    engine::RectTransform* Rect() const { return _rect.get(); }
    engine::CanvasGroup* Group() const { return _group.get(); }
    engine::Image* Arrow() const { return _arrow.get(); }
    ETalkerDirection Direction() const { return _direction; }

    // The corner and the signs of a direction ((0,0) and +1,+1 for an
    // unknown value).
    static void CornerOf(ETalkerDirection direction, engine::Vector2& corner, engine::Vector2& signs);

  protected:
    // The layout's last step, once the bubble sits on its point: it shows.
    virtual void OnLaidOut();

  private:
    engine::Routine Refresh();
    engine::Ref<engine::SceneObject> _object;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Image> _arrow;
    engine::Ref<engine::Image> _bg;
    engine::Ref<VyrGame::LocalizationLabel> _label;
    engine::RoutineHandle _layout;
    ETalkerDirection _direction = ETalkerDirection::LeftBottom;
    engine::Vector2 _position;
};

}  // namespace Brinmor4
