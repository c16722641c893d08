#pragma once
// Dialogue tree nodes.
//   ShowDialog     starts the dialogue line `dialogueID` at `displayAnchor`'s
//                  world position for `talker`; success.
//   EndingDialog   hands the line to the ending screen; success.
//   SingleDialogue plays `animName` once on the speaker's skeleton (then
//                  `defaultAnimName`, looping; on `track` with `useTrack`),
//                  shows the line at once or, with `driveByFrameKey`, at the
//                  animation event `eventName` ("talk"), and runs until the
//                  player taps `clickable` with control at least 0.8 s after
//                  the line appeared, or, with `lastDialogue`, until the
//                  talking animation ends. Its end always drops its tap and
//                  event handlers and the 0.8 s guard, so a later run starts
//                  clean.
// Without the dialogue service a node logs an error and fails.

#include <memory>
#include <string>

#include "engine/bt/shared_variable.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_event_data.h"
#include "framework/behaviour/base_tree_action.h"
#include "framework/skeleton/skeleton_event_data.h"
#include "game/dialogue/conversation.h"
#include "gameplay/nodes/shared_types.h"

namespace engine {
class SkeletonComponent;
class Tween;
}  // namespace engine
namespace VyrGame {
class SKAnimCtl;
}

namespace Brinmor4::Nodes {

class ShowDialog : public engine::bt::Action {
  public:
    std::string dialogueID;
    engine::bt::SharedField<std::string> talker;
    ETalkerDirection direction = ETalkerDirection::LeftBottom;
    engine::bt::SharedField<engine::Ref<engine::Transform>> displayAnchor;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class EndingDialog : public engine::bt::Action {
  public:
    std::string dialogueID;
    ETalkerDirection direction = ETalkerDirection::LeftBottom;
    engine::bt::SharedField<engine::Ref<engine::Transform>> displayAnchor;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class SingleDialogue : public VyrGame::BaseTreeAction {
  public:
    std::string dialogueID;
    engine::bt::SharedField<std::string> talker;
    ETalkerDirection direction = ETalkerDirection::LeftBottom;
    engine::bt::SharedField<engine::Ref<engine::Transform>> displayAnchor;
    SharedClickable clickable;
    engine::Ref<engine::SkeletonComponent> skAnim;
    bool driveByFrameKey = false;
    engine::bt::SharedField<std::string> eventName{std::string("talk")};
    std::string animName;
    std::string defaultAnimName;
    bool useTrack = false;
    int track = 0;
    bool lastDialogue = false;

    SingleDialogue();
    ~SingleDialogue() override;
    bool dialogueShowed() const { return _dialogueShowed; }

  protected:
    void OnActionStart() override;
    void OnActionEnd() override;

  private:
    void ShowDialogue();
    void OnClick(engine::PointerEventData data);
    void OnAnimEvent(VyrGame::SkeletonEventData data);
    void DropHandlers();

    std::unique_ptr<VyrGame::SKAnimCtl> _ctl;
    bool _dialogueShowed = false;
    engine::Ref<Clickable> _clicked;
    engine::Delegate<engine::PointerEventData> _onClick;
    engine::Delegate<VyrGame::SkeletonEventData> _onEvent;
    bool _eventListening = false;
    std::shared_ptr<engine::Tween> _guard;
    std::shared_ptr<int> _run = std::make_shared<int>(0);
};

}  // namespace Brinmor4::Nodes
