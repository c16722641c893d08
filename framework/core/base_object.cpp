/*
 * Maps the engine's callbacks onto the finer hooks that subclasses override.
 */
#include "framework/core/base_object.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void BaseObject::OnCreate() {
    OnReadyAwake();
    OnAwake();
}

void BaseObject::OnFirstFrame() {
    OnReadyStart();
    isStarted = true;
    OnStart();
}

void BaseObject::OnDestroyed() {
    // IsDestroyed reads this flag, so an override that skips the base hook leaves it unset.
    destroyedHookRan_ = true;
}

void VyrModule::OnStart() {
    // An override that skips VyrModule::OnStart also loses the OnInitHandle call.
    BaseObject::OnStart();
    OnInitHandle();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseObject, "VyrGame.BaseObject") {}
ENGINE_REFLECT(VyrGame::VyrModule, "VyrGame.VyrModule") {
    t.Base<VyrGame::BaseObject>();
}
