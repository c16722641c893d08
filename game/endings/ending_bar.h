#pragma once
// The credits of the second ending, a component of the "View/EndingView"
// template. Init (once; later calls do nothing) sets the eight label keys,
// finds its own canvas group and the five under the keys titleGroup,
// titleGroup2, titleGroup3, creditsGroup and thanksGroup of its reference
// collector, and subscribes OnEndingShow to "OnEndingShow". The credits run
// then shows the bar at once, fades the groups in one after the other, fades
// them all out, covers the screen and, once it is opaque, stores
// "ClearGameTwo" and starts the menu flow: 43.4 s from the event. The
// handler is dropped when the bar is destroyed, and a run stops with it.

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/base_object.h"
#include "game/screens/global_listeners.h"

namespace Brinmor4 {

class EndingBar : public VyrGame::BaseObject {
  public:
    static constexpr const char* kClearMark = "ClearGameTwo";
    static constexpr float kClosingHoldSeconds = 3.0f;

    void Init();
    void OnEndingShow();
    void OnComplete();

    bool IsInitialized() const { return _initialized; }

  protected:
    void OnDestroyed() override;

  private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::CanvasGroup> titleGroup;
    engine::Ref<engine::CanvasGroup> titleGroup2;
    engine::Ref<engine::CanvasGroup> titleGroup3;
    engine::Ref<engine::CanvasGroup> creditsGroup;
    engine::Ref<engine::CanvasGroup> thanksGroup;
    GlobalListeners _listeners;
    bool _initialized = false;
};

}  // namespace Brinmor4
