/*
 * Keeps the body markers' constructors and destructors out of line and registers both types with
 * the SinglePerObject setting.
 */
#include "engine/physics/body.h"

#include "engine/reflect/type_registry.h"

namespace engine {

Body2D::Body2D() = default;
Body2D::~Body2D() = default;
Body3D::Body3D() = default;
Body3D::~Body3D() = default;

}  // namespace engine

ENGINE_REFLECT(engine::Body2D, "engine.Body2D") {
    t.SinglePerObject();
}

ENGINE_REFLECT(engine::Body3D, "engine.Body3D") {
    t.SinglePerObject();
}
