/*
 * Runs the hooks from overrides that are final in the header, so a subclass cannot change their
 * order.
 */
#include "compliance/ui/anti_base_object.h"

#include "engine/reflect/type_registry.h"

void AntiBaseObject::OnCreate() {
    OnReadyAwake();
    OnAwake();
}

void AntiBaseObject::OnFirstFrame() {
    OnReadyStart();
    isStarted = true;
    OnStart();
}

void AntiBaseObject::OnDestroyed() { destroyedHookRan_ = true; }

ENGINE_REFLECT(AntiBaseObject, "AntiBaseObject") {}
