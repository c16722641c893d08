/*
 * Resolves the references held by event data at the time of each call, so a system, object or
 * camera that has gone reads as null, and formats a pointer's state for log lines.
 */
#include "engine/input/pointer_event_data.h"

#include "engine/core/scene_object.h"
#include "engine/input/ui_event_system.h"
#include "engine/json/number_text.h"
#include "engine/render/camera.h"

namespace engine {

UiEventData::UiEventData(UiEventSystem* system) : system_(system) {}

UiEventSystem* UiEventData::eventSystem() const {
    return system_.get();
}

SceneObject* UiEventData::selectedObject() const {
    UiEventSystem* s = system_.get();
    return s != nullptr ? s->selected() : nullptr;
}

PointerEventData::PointerEventData(UiEventSystem* system) : UiEventData(system) {}

Camera* PointerEventData::hoverCamera() const {
    return currentHit.camera.get();
}

Camera* PointerEventData::pressCamera() const {
    return pressHit.camera.get();
}

std::string PointerEventData::ToString() const {
    // An empty reference prints as "none", so the text can be built at any stage of a press.
    auto name = [](const Ref<SceneObject>& o) { return o ? o->name() : std::string("none"); };
    return "pointer " + json::IntToText(pointerId) + " at " + position.ToString() + ", enter " + name(hoverTarget) +
           ", press " + name(pressTarget) + ", drag " + name(dragTarget) + (dragging ? " (dragging)" : "");
}

}  // namespace engine
