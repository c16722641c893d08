/*
 * Plays animations on track 0 through a controller that each player creates at awake and owns
 * until it is destroyed.
 */
#include "gameplay/scene/sk_anim_player.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/skeleton/sk_anim_ctl.h"

namespace Brinmor4 {

SkAnimPlayerBase::SkAnimPlayerBase() = default;
// Defined here, where SKAnimCtl is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
SkAnimPlayerBase::~SkAnimPlayerBase() = default;

void SkAnimPlayerBase::OnAwake() {
    BaseObject::OnAwake();
    if (!skeleton) {
        engine::Log::Error("Skeleton Animation Is Invalid !");
        return;
    }
    _ctl = std::make_unique<VyrGame::SKAnimCtl>(skeleton.get());
}

void SkAnimPlayerBase::OnDestroyed() {
    // The controller is shut down before it is freed, and both happen before the base clean-up.
    if (_ctl) _ctl->Destroy();
    _ctl.reset();
    BaseObject::OnDestroyed();
}

void SkAnimPlayerBase::Play(const std::string& animName, bool isLoop, std::function<void()> onComplete) {
    // Without a controller the call is dropped and `onComplete` never runs.
    if (_ctl) _ctl->SetAnimation(0, animName, isLoop, std::move(onComplete));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::SkAnimPlayerBase, "Brinmor4.SkAnimPlayerBase") {
    t.Base<VyrGame::BaseObject>();
    t.Field("skeleton", &Brinmor4::SkAnimPlayerBase::skeleton);
}
ENGINE_REFLECT(Brinmor4::SkAnimPlayer, "Brinmor4.SkAnimPlayer") {
    t.Base<Brinmor4::SkAnimPlayerBase>();
    t.Field("animName", &Brinmor4::SkAnimPlayer::animName);
    t.Field("isLoop", &Brinmor4::SkAnimPlayer::isLoop);
}
