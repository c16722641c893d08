#pragma once
// ContactTracker: trigger and contact callbacks, tested at each physics step
// (frame step 3, after the fixed updates of that step).
//
// Pairs: two overlapping colliders (shapes sharing a point) of the same
// world, both enabled on active objects, of which at least one has a body
// marker (body.h) on its object or an ancestor. Two colliders of the same
// object, or under the same body, never pair.
//   - 2D pairs with a trigger on either side: trigger enter on the first
//     step they overlap, stay on every later step, exit on the first step
//     they no longer do.
//   - 2D pairs of two non-triggers: contact enter, stay and exit, with a
//     record (the collider, the other collider, a shared point, a normal
//     pointing from the other collider towards this one).
//   - 3D pairs with a trigger on either side: trigger enter, stay, exit.
// Each side gets the callback with the other collider. Callbacks go to every
// component of the collider's object that implements the handler, disabled
// components included (so an area can enable itself in response); objects
// that are inactive get none.
//
// A collider that is disabled or whose object is deactivated ends its pairs
// with exit at the next step. A collider that is destroyed ends its pairs
// as it is destroyed (the other side gets exit with it while it still
// exists).

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Collider3D;
class World;

struct Contact2D {
    Ref<Collider2D> collider;       // the receiver's own collider
    Ref<Collider2D> otherCollider;
    Vector2 point;
    Vector2 normal;
};

class TriggerHandler2D {
  public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTrigger2DEnter(Collider2D& other) { (void)other; }
    virtual void OnTrigger2DStay(Collider2D& other) { (void)other; }
    virtual void OnTrigger2DExit(Collider2D& other) { (void)other; }
};

class ContactHandler2D {
  public:
    virtual ~ContactHandler2D() = default;
    virtual void OnContact2DEnter(const Contact2D& contact) { (void)contact; }
    virtual void OnContact2DStay(const Contact2D& contact) { (void)contact; }
    virtual void OnContact2DExit(const Contact2D& contact) { (void)contact; }
};

class TriggerHandler3D {
  public:
    virtual ~TriggerHandler3D() = default;
    virtual void OnTrigger3DEnter(Collider3D& other) { (void)other; }
    virtual void OnTrigger3DStay(Collider3D& other) { (void)other; }
    virtual void OnTrigger3DExit(Collider3D& other) { (void)other; }
};

class ContactTracker {
  public:
    // Makes sure the world's physics step runs the tracker (colliders call
    // it as they wake).
    static void Install(World& world);
    // One physics step for the world (the frame-loop hook calls it).
    static void Step(World& world);
    // Ends the pairs of a collider being destroyed (its destroy hook).
    static void ColliderDestroyed(Collider2D& collider);
    static void ColliderDestroyed(Collider3D& collider);
    // Pairs currently tracked (tests).
    static int PairCount(const World& world);
};

}  // namespace engine
