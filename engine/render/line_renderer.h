#pragma once
// LineRenderer: a polyline through `positions` (world points with
// useWorldSpace, else points in the object's local space), with start and
// end widths and colours and an optional material. Its bounds hold every
// point in world space.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;

class LineRenderer : public Renderer {
  public:
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // World point of position i (null-safe: zero outside the range).
    Vector3 WorldPosition(int i) const;

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    Bounds bounds() const override;
    bool hasContent() const override { return !positions_.empty(); }

  private:
    std::vector<Vector3> positions_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
