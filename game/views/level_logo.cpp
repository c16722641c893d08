/*
 * Runs the logo scene as one coroutine, started by OnStart, that passes through a chain of waits
 * before it changes the flow. `_logoPlayed` links the animation's end callback to the first wait;
 * the error paths set it too, since nothing else would end that wait.
 */
#include "game/views/level_logo.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/flow/game_flows.h"
#include "game/game_controller.h"

namespace Brinmor4 {

using VyrGame::Visitor;

void LevelLogo::OnStart() {
    VyrGame::BaseObject::OnStart();
    // Built before the routine starts, because the routine plays the animation through it.
    _ctl = std::make_unique<VyrGame::SKAnimCtl>(skAnim.get());
    StartRoutine(LogoRoutine());
}

engine::Routine LevelLogo::LogoRoutine() {
    _logoPlayed = false;
    if (!skAnim) {
        engine::Log::Error("LevelLogo: no logo skeleton on " + sceneObject().name(), "LevelLogo");
        _logoPlayed = true;
    } else {
        skAnim->sceneObject().SetActive(true);
        // Played without looping, so that it has an end to report.
        auto entry = _ctl->SetAnimation(0, kLogoAnimation, false, [this] { _logoPlayed = true; });
        if (!entry) {
            engine::Log::Error(std::string("LevelLogo: the logo skeleton has no animation ") + kLogoAnimation,
                               "LevelLogo");
            _logoPlayed = true;
        }
    }
    // After an error the flag is already set, leaving only the hold and the cover: 2 + 0.8 = 2.8 s
    // instead of 4.8 s with a 2 s animation.
    auto played = engine::WaitUntil([this] { return _logoPlayed; });
    co_await played;
    co_await engine::WaitSeconds(kHoldTime);

    if (Visitor::CameraFade) Visitor::CameraFade->FadeIn(kCoverTime);
    co_await engine::WaitSeconds(kCoverTime);
    // The wait and the fade end in the same frame, the fade's tween after
    // the routines; the next flow's load must start from a full cover.
    auto covered = engine::WaitWhile([] { return Visitor::CameraFade && Visitor::CameraFade->IsBusy(); });
    co_await covered;

    // Without a game controller the menu is chosen.
    if (Visitor::GameController && Visitor::GameController->IsPlayFirstime()) {
        Visitor::Flow()->Change<FlowTitle>();
    } else {
        Visitor::Flow()->Change<FlowMenu>();
    }
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LevelLogo, "Brinmor4.LevelLogo") {
    t.Base<VyrGame::BaseObject>();
    t.Field("skAnim", &Brinmor4::LevelLogo::skAnim);
    t.Field("partnerLogo", &Brinmor4::LevelLogo::partnerLogo);
    t.Field("partnerLogo2", &Brinmor4::LevelLogo::partnerLogo2);
}
