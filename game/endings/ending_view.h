#pragma once
// The second ending's view ("View/EndingView", one instance through the
// logic manager), shown by the ending flow in round "2" over the level-19
// scene. Binding initialises its credits bar (EndingBar under the collector
// key "EndingBar"), which runs the credits on "OnEndingShow". When shown it
// uncovers the screen over 0.2 s.
//
// ShowDialogue is where the dialogue manager hands the second ending's lines:
// each becomes a bubble made from the template's "DialogBar" (pooled under
// the view), laid out on its point, fading in over 0.5 s, standing until 8 s
// after it started, then fading out over 0.5 s and going back to the pool.
// Bubbles neither rise nor stack; several may stand at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "game/endings/ending_bar.h"
#include "game/endings/ending_dialog_logic.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class EndingView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/EndingView";
    static constexpr float kUncoverSeconds = 0.2f;
    static constexpr float kBubbleSeconds = 8.0f;
    static constexpr float kBubbleFadeOutSeconds = 0.5f;

    // Corner of an ending bubble placed on its point (as the speech bubbles').
    enum class ETalkerDirection { LeftBottom = 0, RightBottom = 1, LeftTop = 2, RightTop = 3 };

    static std::shared_ptr<EndingView> Instance();

    void ShowDialogue(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction);

    EndingBar* Bar() const { return _endingBar.get(); }
    // Bubbles made so far, and those back in the pool.
    int BubblesMade() const { return _made; }
    std::size_t FreeBubbles() const { return _freeBubbles.size(); }

  protected:
    void OnInitialize() override;
    void OnShowed() override;

  private:
    std::shared_ptr<EndingDialogLogic> Spawn();
    void Recycle(const std::shared_ptr<EndingDialogLogic>& bubble);
    static engine::Routine BubbleTask(std::weak_ptr<EndingView> view, std::shared_ptr<EndingDialogLogic> bubble);

    engine::Ref<EndingBar> _endingBar;
    engine::Ref<engine::SceneObject> _dialogTemplate;
    std::vector<std::shared_ptr<EndingDialogLogic>> _freeBubbles;
    int _made = 0;
};

}  // namespace Brinmor4
