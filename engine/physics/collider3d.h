#pragma once
// 3D colliders for queries (physics3d.h), pointer picking (input/picker.h)
// and trigger callbacks (contact_tracker.h). No simulation.
//
//   Collider3D     the base: isTrigger, center (local), world bounds
//   BoxShape3D     a box of `size` around the center, turned with the object
//   SphereShape3D  a sphere of `radius`; its world radius takes the largest
//                  of the |x|, |y| and |z| scales
//
// Shapes follow the world transform (position, rotation, lossy scale). A
// disabled collider or one on an inactive object is never hit.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Body3D;
class World;

// A collider's shape in world space: an oriented box or a sphere.
struct WorldShape3D {
    bool isSphere = false;
    Vector3 center;
    float radius = 0.0f;     // spheres
    Vector3 axes[3];         // boxes: unit axes
    Vector3 halfExtents;     // boxes: half sizes along the axes
};

class Collider3D : public Component {
  public:
    Collider3D();
    ~Collider3D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool v) { isTrigger_ = v; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }

    virtual WorldShape3D worldShape() const = 0;
    Bounds bounds() const;

    // True when the world point lies inside or on the shape.
    bool ContainsPoint(const Vector3& worldPoint) const;
    // The first crossing of the ray within maxDistance; a ray that starts
    // inside hits at distance 0 with the normal against the direction.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    bool Overlaps(const Collider3D& other) const;

    Body3D* attachedBody() const;

    // Colliders of the world that are enabled on active objects, in
    // creation order.
    static std::vector<Collider3D*> Active(const World* world);

  protected:
    void OnCreate() override;
    void OnDestroyed() override;

  private:
    bool isTrigger_ = false;
    Vector3 center_;
};

class BoxShape3D : public Collider3D {
  public:
    BoxShape3D();
    ~BoxShape3D() override;
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& v) { size_ = v; }
    WorldShape3D worldShape() const override;

  private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereShape3D : public Collider3D {
  public:
    SphereShape3D();
    ~SphereShape3D() override;
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    WorldShape3D worldShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
