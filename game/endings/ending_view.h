#pragma once
// The second ending's view ("View/EndingView", one instance through the
// logic manager), shown by the ending flow in round "2" over the level-19
// scene. Binding initialises its credits bar (EndingBar under the collector
// key "EndingBar"), which runs the credits on "OnEndingShow". When shown it
// uncovers the screen over 0.2 s.
//
// ShowDialogue is where the dialogue manager hands the second ending's lines;
// the ending bubbles are not built yet, so it logs the key and shows nothing.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "game/endings/ending_bar.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class EndingView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/EndingView";
    static constexpr float kUncoverSeconds = 0.2f;

    // Corner of an ending bubble placed on its point (as the speech bubbles').
    enum class ETalkerDirection { LeftBottom = 0, RightBottom = 1, LeftTop = 2, RightTop = 3 };

    static std::shared_ptr<EndingView> Instance();

    void ShowDialogue(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction);

    EndingBar* Bar() const { return _endingBar.get(); }

  protected:
    void OnInitialize() override;
    void OnShowed() override;

  private:
    engine::Ref<EndingBar> _endingBar;
};

}  // namespace Brinmor4
