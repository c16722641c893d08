#pragma once
// Transform: position, rotation and scale of a SceneObject relative to its
// parent, and the hierarchy itself (ordered children). Every object has
// exactly one, as its first component. World values are computed from the
// chain of parents on request.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform : public Component {
  public:
    Transform();
    ~Transform() override;

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    // Degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale with the rotation taken out (exact without skew).
    Vector3 lossyScale() const;

    // Kept from the last call until this transform or one above it
    // changes (pose or parent).
    Matrix4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4 worldToLocalMatrix() const;
    // The kept world matrix, and a number that changes whenever it is made
    // again: what is derived from the matrix may be kept while it holds.
    const Matrix4& WorldMatrix() const {
        if (!worldDirty_) return worldMatrix_;
        return MakeWorldMatrix();
    }
    std::uint64_t worldMatrixStamp() const {
        WorldMatrix();
        return worldStamp_;
    }

    // Local point -> world point, and back.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions: rotation only.
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    // Vectors: rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    Vector3 right() const { return TransformDirection(Vector3::right()); }
    Vector3 up() const { return TransformDirection(Vector3::up()); }
    Vector3 forward() const { return TransformDirection(Vector3::forward()); }

    // Moves in world space (relativeToSelf: in local axes).
    void Translate(const Vector3& delta, bool relativeToSelf = false);
    // Euler rotation in degrees (relativeToSelf: about local axes).
    void Rotate(const Vector3& eulerDeg, bool relativeToSelf = true);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (null: becomes a root of its current scene). With
    // worldPositionStays the world pose is kept, else the local pose. The
    // object goes last among its new siblings. A parent inside the object's
    // own subtree is refused with an error. Activation hooks run when
    // activeInHierarchy changes.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // self counts
    // Child by name or slash path ("a/b"), inactive objects included; null
    // when none.
    Transform* Find(std::string_view path) const;
    // Detaches every child to the root of the scene (tools).
    void DetachChildren();

  private:
    friend class World;
    friend class SceneObject;

    const Matrix4& MakeWorldMatrix() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // A change of the local pose or parent marks the kept world matrices of
    // the transform and of everything below it as out of date. A transform
    // marked so has every transform below it marked too, so marking stops
    // there; one made again has its parents made again first.
    void Touch() {
        if (!worldDirty_) MarkWorldDirty();
    }
    void MarkWorldDirty();
    // The kept world matrix: out of date while worldDirty_.
    mutable bool worldDirty_ = true;
    mutable std::uint64_t worldStamp_ = 0;  // 0: not made
    mutable Matrix4 worldMatrix_;
};

}  // namespace engine
