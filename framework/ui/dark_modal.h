#pragma once
// The dimming backdrop of the window layer: a logic object whose bound
// object carries a CanvasGroup and has a child "Image" that takes taps. A
// tap posts "CLICK_MODAL" (no argument). The window manager places it
// directly below the topmost modal window and fades it.

#include <functional>

#include "engine/core/ref.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class DarkModal : public VyrComponent {
  public:
    // The group alpha at once (nothing without a group).
    void SetAlpha(float alpha);
    // Tweens the group alpha to `alpha` over `duration` seconds (default
    // ease) and then calls `onComplete` (may be empty). A running fade is not
    // stopped first.
    void SetAlpha(float alpha, float duration, std::function<void()> onComplete);
    // Ends a running fade without its completion.
    void KillFade();
    float Alpha() const;

    void SetAsLastSibling();
    // Sibling position of the bound object when it carries a RectTransform;
    // otherwise reads 0 and ignores writes.
    int Depth() const;
    void SetDepth(int depth);

  protected:
    void OnInitialize() override;

  private:
    void OnClickModal(engine::SceneObject* go, engine::PointerEventData* eventData);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace VyrGame
