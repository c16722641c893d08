/*
 * Changes or reads a single axis of a transform's position, angles or scale. Each setter reads the
 * whole current vector, passes it through With to swap one component, and writes the whole vector
 * back. No state is kept here, so setting two axes in a row is two full writes, the second
 * starting from the result of the first.
 */
#include "framework_data/util/transform_extension.h"

#include "engine/core/transform.h"

namespace VyrGame {

namespace {

// Takes the vector by value, so the caller's copy stays as it was. Axis must be 0, 1 or 2 for x, y
// or z: With((1, 2, 3), 1, 9) gives (1, 9, 3).
engine::Vector3 With(engine::Vector3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

}  // namespace

void TransformExtension::SetX(engine::Transform& t, float x) { t.SetPosition(With(t.position(), 0, x)); }
void TransformExtension::SetY(engine::Transform& t, float y) { t.SetPosition(With(t.position(), 1, y)); }
void TransformExtension::SetZ(engine::Transform& t, float z) { t.SetPosition(With(t.position(), 2, z)); }
float TransformExtension::GetX(const engine::Transform& t) { return t.position().x; }
float TransformExtension::GetY(const engine::Transform& t) { return t.position().y; }
float TransformExtension::GetZ(const engine::Transform& t) { return t.position().z; }

void TransformExtension::SetLocalX(engine::Transform& t, float x) { t.SetLocalPosition(With(t.localPosition(), 0, x)); }
void TransformExtension::SetLocalY(engine::Transform& t, float y) { t.SetLocalPosition(With(t.localPosition(), 1, y)); }
void TransformExtension::SetLocalZ(engine::Transform& t, float z) { t.SetLocalPosition(With(t.localPosition(), 2, z)); }
float TransformExtension::GetLocalX(const engine::Transform& t) { return t.localPosition().x; }
float TransformExtension::GetLocalY(const engine::Transform& t) { return t.localPosition().y; }
float TransformExtension::GetLocalZ(const engine::Transform& t) { return t.localPosition().z; }

// The two other angles are written back as they were read, not as they were once set: after
// setting X to -30, a call that sets Y to 10 reads X as 330 and writes (330, 10, z).
void TransformExtension::SetLocalAngleX(engine::Transform& t, float d) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), 0, d));
}
void TransformExtension::SetLocalAngleY(engine::Transform& t, float d) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), 1, d));
}
void TransformExtension::SetLocalAngleZ(engine::Transform& t, float d) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), 2, d));
}

void TransformExtension::SetAngleX(engine::Transform& t, float d) { t.SetEulerAngles(With(t.eulerAngles(), 0, d)); }
void TransformExtension::SetAngleY(engine::Transform& t, float d) { t.SetEulerAngles(With(t.eulerAngles(), 1, d)); }
void TransformExtension::SetAngleZ(engine::Transform& t, float d) { t.SetEulerAngles(With(t.eulerAngles(), 2, d)); }

void TransformExtension::SetLocalScaleX(engine::Transform& t, float x) { t.SetLocalScale(With(t.localScale(), 0, x)); }
void TransformExtension::SetLocalScaleY(engine::Transform& t, float y) { t.SetLocalScale(With(t.localScale(), 1, y)); }
void TransformExtension::SetLocalScaleZ(engine::Transform& t, float z) { t.SetLocalScale(With(t.localScale(), 2, z)); }

}  // namespace VyrGame
