#pragma once
// The key-navigation demo: the arrow keys move the focus between buttons
// (the first hovered item is `firstItem`), the space bar presses and
// releases the focused one, and a button's click shows "点击了：" with its
// index for half a second of game time; a second message replaces the
// first and its half second starts again.

#include <string>

#include "engine/core/ref.h"
#include "engine/sched/routine.h"
#include "engine/ui/mesh_text.h"
#include "framework/core/base_object.h"
#include "framework/ui/vyr_navigation_item.h"

namespace VyrGame {

class ExampleVyrNav : public BaseObject {
  public:
    static constexpr float kMessageTime = 0.5f;

    engine::Ref<VyrNavigationItem> firstItem;
    engine::Ref<engine::MeshText> messageText;

    void ClickBtn(int index);
    void ShowMessage(const std::string& text);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Routine ClearLater();

    engine::RoutineHandle _routine;
};

}  // namespace VyrGame
