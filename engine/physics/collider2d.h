#pragma once
// 2D colliders: shapes in the x-y plane of their object, for queries
// (physics2d.h), pointer picking (input/picker.h) and trigger and contact
// callbacks (contact_tracker.h). No simulation: nothing moves by itself.
//
//   Collider2D        the base: isTrigger, offset (local), world bounds
//   BoxShape2D        a rectangle of `size` centred on the offset
//   CircleShape2D     a circle of `radius` around the offset
//   PolygonShape2D    one or more closed paths of local points (plus the
//                     offset); a point is inside by the even-odd rule over
//                     all paths, so a path inside another makes a hole
//
// Shapes follow the world transform: position, rotation about z and lossy
// scale (a circle's radius takes the larger of |x| and |y| scale). The
// collider's plane is its object's world z. A disabled collider or one on an
// inactive object is never hit and takes part in no contact; enabling takes
// effect at once.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"

namespace engine {

class Body2D;
class World;

// A collider's shape in world space: a circle, or closed polygons.
struct WorldShape2D {
    bool isCircle = false;
    Vector2 center;
    float radius = 0.0f;
    std::vector<std::vector<Vector2>> paths;
};

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool v) { isTrigger_ = v; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 v) {
        offset_ = v;
        ShapeChanged();
    }

    // The shape in world space.
    virtual WorldShape2D worldShape() const = 0;
    // The same, kept (with bounds() and planeZ()) until the transform, one
    // above it or the shape changes.
    const WorldShape2D& keptWorldShape() const;
    // The world box around the shape; z is the object's plane, of no depth.
    Bounds bounds() const;
    // World z of the collider's plane.
    float planeZ() const;

    // True when the world point (x, y) lies inside or on the shape.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The first crossing of the ray (origin, unit direction) within
    // maxDistance: false when none. A ray that starts inside hits at
    // distance 0 with the normal against the direction.
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance, Vector2& normal) const;
    // True when the two shapes share a point; `point` gets one of the
    // shared points.
    bool Overlaps(const Collider2D& other, Vector2* point = nullptr) const;

    // The Body2D on the collider's object or its nearest ancestor, or null.
    // Kept until the world's hierarchy or components change.
    Body2D* attachedBody() const;

    // Colliders of the world that are enabled on active objects, in
    // creation order.
    static std::vector<Collider2D*> Active(const World* world);

    // Which callbacks the components of the collider's object implement,
    // noted by the contact tracker against the world's structure version.
    struct HeardBy {
        const World* world = nullptr;
        std::uint64_t version = 0;
        std::uint8_t handlers = 0;
    };
    mutable HeardBy heardBy;

  protected:
    void OnCreate() override;
    void OnDestroyed() override;
    // Every setter of the shape's size or points calls this.
    void ShapeChanged() { ++shapeVersion_; }

  private:
    struct Kept {
        WorldShape2D shape;
        Bounds bounds;
        float planeZ = 0.0f;
        std::uint64_t stamp = 0;  // the transform's world matrix stamp; 0: none
        std::uint32_t shapeVersion = 0;
    };
    const Kept& Keep() const;

    bool isTrigger_ = false;
    Vector2 offset_;
    std::uint32_t shapeVersion_ = 0;
    mutable Kept kept_;
    mutable Body2D* body_ = nullptr;
    mutable const World* bodyWorld_ = nullptr;
    mutable std::uint64_t bodyVersion_ = 0;
};

class BoxShape2D : public Collider2D {
  public:
    BoxShape2D();
    ~BoxShape2D() override;
    Vector2 size() const { return size_; }
    void SetSize(Vector2 v) {
        size_ = v;
        ShapeChanged();
    }
    WorldShape2D worldShape() const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

class CircleShape2D : public Collider2D {
  public:
    CircleShape2D();
    ~CircleShape2D() override;
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    WorldShape2D worldShape() const override;

  private:
    float radius_ = 0.5f;
};

class PolygonShape2D : public Collider2D {
  public:
    PolygonShape2D();
    ~PolygonShape2D() override;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // A path in local space (empty when out of range).
    std::vector<Vector2> GetPath(int index) const;
    // Sets a path, adding empty paths up to it when needed; a negative
    // index is refused with an error.
    void SetPath(int index, std::vector<Vector2> points);
    void SetPathCount(int count);
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vector2>> paths) {
        paths_ = std::move(paths);
        ShapeChanged();
    }
    // Path 0 (the common single-path case).
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
    // Number of points over all paths.
    int totalPointCount() const;

    WorldShape2D worldShape() const override;

  private:
    // A unit square until set.
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
