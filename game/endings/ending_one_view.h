#pragma once
// The first ending's view ("View/EndingOneView", one instance through the
// logic manager), shown by the ending flow in round "1" over the level-20
// scene. When shown it uncovers the screen over 0.2 s. On "OnEndingOneShow"
// its two title lines fade in one after the other and out together, then
// the cover fades in; once it is opaque "ClearGameOne" is stored and the
// menu flow starts: 12.4 s from the event. Each post starts its own run.
// The handler is dropped when the view object is destroyed, and a run whose
// view is destroyed stops.

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class EndingOneView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/EndingOneView";
    static constexpr const char* kClearMark = "ClearGameOne";
    static constexpr float kUncoverSeconds = 0.2f;
    static constexpr float kFirstHoldSeconds = 2.0f;
    static constexpr float kSecondHoldSeconds = 4.0f;
    static constexpr float kClosingHoldSeconds = 2.0f;

    static std::shared_ptr<EndingOneView> Instance();

    // Starts the first-ending sequence.
    void OnEndingShow();
    // Its end: the clear mark, then the menu flow.
    void OnComplete();

    engine::CanvasGroup* TitleGroup() const { return titleGroup.get(); }
    engine::CanvasGroup* TitleGroup2() const { return titleGroup2.get(); }

  protected:
    void OnInitialize() override;
    void OnShowed() override;

  private:
    engine::Ref<engine::CanvasGroup> titleGroup;
    engine::Ref<engine::CanvasGroup> titleGroup2;
};

}  // namespace Brinmor4
