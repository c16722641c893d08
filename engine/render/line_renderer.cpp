/*
 * Registers the line's fields for loading and works out its points and box in world space;
 * bounds() gets each point from WorldPosition, so both treat useWorldSpace alike.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"

ENGINE_REFLECT(engine::LineRenderer, "engine.LineRenderer") {
    using engine::LineRenderer;
    t.Base<engine::Renderer>();
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions);
}

namespace engine {

Vector3 LineRenderer::WorldPosition(int i) const {
    if (i < 0 || i >= positionCount()) return Vector3::zero();
    const Vector3& p = positions_[static_cast<std::size_t>(i)];
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    // Without points there is no position to start from, so the base class answers.
    if (positions_.empty()) return Renderer::bounds();
    // Starts as a zero-size box at the first point, so the world origin is not drawn in.
    Bounds b(WorldPosition(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    return b;
}

}  // namespace engine
