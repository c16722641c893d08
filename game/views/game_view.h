#pragma once
// The game view ("View/GameView"), the overlay while a level is played: a
// button back to the menu ("BackBtn") and one for the level map ("MapBtn")
// under one group alpha ("CanvasGroup"). While the player has no control
// the buttons fade out and ignore taps; "BanControl" and "GainControl" fade
// the group out and in. The back key asks "1014" before returning to the
// menu, with or without control.

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class GameView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/GameView";
    // The logic manager's one GameView.
    static std::shared_ptr<GameView> Instance();

    // Fade time of the buttons' group when control is taken or given, and
    // the uncover time when the view is shown.
    static constexpr float kGroupFadeTime = 0.3f;
    static constexpr float kUncoverTime = 0.2f;

    void OnBackBtnClick();
    void OnMapBtnClick();

    engine::CanvasGroup* ButtonGroup() const { return _canvasGroup.get(); }

  protected:
    // Hooks the buttons, takes the group alpha and listens to "BanControl"
    // and "GainControl" for the life of this view object.
    void OnInitialize() override;
    void OnShowed() override;
    void OnBack() override;

  private:
    void FadeButtons(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Brinmor4
