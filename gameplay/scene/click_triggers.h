#pragma once
// Tappable scene objects that script the level.
//   ClickTrigger          on a tap, while the player has control, turns every
//                         trigger of `triggers` on.
//   PlayAnimBeforeAction  on a tap, while the player has control and its
//                         animation is not playing: plays `soundId` once and
//                         `animName` on track 0 (then `defaultAnimName`,
//                         looping); when `animName` completes the designer's
//                         `action` runs and it can be tapped again.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "framework/trigger/trigger_object.h"
#include "gameplay/scene/clickable.h"

namespace engine {
class SkeletonComponent;
}
namespace VyrGame {
class SKAnimCtl;
}

namespace Brinmor4 {

class ClickTrigger : public Clickable {
  public:
    std::vector<engine::Ref<VyrGame::TriggerObject>> triggers;

  protected:
    void OnClick() override;
};

class PlayAnimBeforeAction : public Clickable {
  public:
    engine::CallbackList<> action;
    engine::Ref<engine::SkeletonComponent> skAnim;
    std::string animName;
    std::string defaultAnimName;
    std::string soundId;

    PlayAnimBeforeAction();
    ~PlayAnimBeforeAction() override;
    bool isPlaying() const { return _isPlaying; }

  protected:
    void OnStart() override;
    void OnClick() override;

  private:
    std::unique_ptr<VyrGame::SKAnimCtl> _ctl;
    bool _isPlaying = false;
};

}  // namespace Brinmor4
