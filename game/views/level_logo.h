#pragma once
// The logo scene's component: plays the studio's animated logo ("2340" on
// `skAnim`, once), waits 2 s of game time, covers the screen over 0.8 s and
// then leads to the title on the very first play and to the menu on every
// later start (GameController::IsPlayFirstime()). The flow changes only once
// the cover is complete, so the next scene loads behind a covered screen.
//
// A missing skeleton or animation is logged and the logo counts as played,
// so the game still moves on.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/sched/routine.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/core/base_object.h"
#include "framework/skeleton/sk_anim_ctl.h"

namespace Brinmor4 {

class LevelLogo : public VyrGame::BaseObject {
  public:
    static constexpr const char* kLogoAnimation = "2340";
    // Game time the finished logo stays on screen, and the cover's fade.
    static constexpr float kHoldTime = 2.0f;
    static constexpr float kCoverTime = 0.8f;

    engine::Ref<engine::SkeletonComponent> skAnim;
    // The partner logos shown beside the studio's (scene data only).
    engine::Ref<engine::SceneObject> partnerLogo;
    engine::Ref<engine::SceneObject> partnerLogo2;

    VyrGame::SKAnimCtl* Ctl() const { return _ctl.get(); }
    bool LogoPlayed() const { return _logoPlayed; }

  protected:
    void OnStart() override;

  private:
    engine::Routine LogoRoutine();

    std::unique_ptr<VyrGame::SKAnimCtl> _ctl;
    bool _logoPlayed = false;
};

}  // namespace Brinmor4
