#pragma once
// The title view ("View/TitleView"), shown by the title flow over the title
// scene. It has no buttons of its own: showing it uncovers the screen and
// starts the anti-addiction checks once; the back key quits the game.

#include <memory>

#include "game/screens/view_base.h"

namespace Brinmor4 {

class TitleView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/TitleView";
    // The logic manager's one TitleView.
    static std::shared_ptr<TitleView> Instance();

    // Time the cover takes to lift when the view is shown.
    static constexpr float kUncoverTime = 0.3f;

  protected:
    void OnShowed() override;
    // GameController::Quit(): the engine's quit request, which writes every
    // dirty store before the game ends.
    void OnBack() override;
};

}  // namespace Brinmor4
