// Registration of the engine's own component types.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(engine::Component, "engine.Component") {}

ENGINE_REFLECT(engine::Transform, "engine.Transform") {
    t.Base<engine::Component>();
    t.SinglePerObject();
    t.Property("localPosition", &engine::Transform::localPosition, &engine::Transform::SetLocalPosition);
    t.Property("localRotation", &engine::Transform::localRotation, &engine::Transform::SetLocalRotation);
    t.Property("localScale", &engine::Transform::localScale, &engine::Transform::SetLocalScale);
}

namespace engine::detail {
// Called by the World so this file is always linked (its registrations run
// during static initialisation).
void LinkCoreTypes() {}
}  // namespace engine::detail
