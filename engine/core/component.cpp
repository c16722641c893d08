/*
 * Forwards a component's lookups to its scene object, and its enable changes, routines and delayed
 * calls to its world and that world's scheduler. The world is fetched anew for each call and
 * tested for null. The object pointer is tested only in name(), isActiveAndEnabled() and
 * StartRoutine(), so the other lookups need an attached object.
 */
#include "engine/core/component.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sched/scheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return object_ ? object_->name() : empty;
}

const std::string& Component::tag() const {
    return object_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return object_->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the world is told, so code run by that notice already reads the new value.
    enabled_ = value;
    if (World* w = world(); w != nullptr && !removed()) w->ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && object_ != nullptr && object_->activeInHierarchy() && !removed();
}

Component* Component::GetComponent(std::string_view typeName) const {
    return object_->GetComponent(typeName);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = world();
    // enabled_ is not asked, so a disabled component on an active object can still start routines.
    if (w == nullptr || removed() || object_ == nullptr || !object_->activeInHierarchy()) {
        Log::Error("Routine not started: " + LogName() + " is inactive");
        return {};
    }
    return w->scheduler().StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // Unlike CallLater, this has no removed() test: a removed component can still stop routines
    // while world() returns one.
    if (World* w = world()) w->scheduler().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (World* w = world()) w->scheduler().StopRoutinesOf(*this);
}

void Component::CallLater(std::string_view method, float seconds) {
    World* w = world();
    if (w == nullptr || removed()) return;
    w->scheduler().CallLater(*this, method, seconds);
}

void Component::CancelCallLater(std::string_view method) {
    if (World* w = world()) w->scheduler().CancelCalls(*this, method);
}

void Component::CancelCallLater() {
    if (World* w = world()) w->scheduler().CancelCalls(*this);
}

bool Component::IsCallPending(std::string_view method) const {
    World* w = world();
    return w != nullptr && w->scheduler().HasPendingCall(*this, method);
}

bool Component::IsCallPending() const {
    World* w = world();
    return w != nullptr && w->scheduler().HasPendingCall(*this);
}

CancellationToken Component::DestroyToken() {
    return destroySource_.token();
}

}  // namespace engine
