/*
 * Computes world poses from local ones, keeps a lazily rebuilt world matrix, and edits the
 * hierarchy. Point, vector and rotation queries climb the parent chain directly, while matrix
 * queries use the kept matrix. Changes to pose or parent must end in Touch, which marks the
 * matrices of the whole subtree out of date. SetParent passes to World::Reparent, which relinks
 * the nodes, restores the world pose if asked, and refreshes activation last.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/find.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::Normalize(q);
    Touch();
}

namespace {
// Shared by all transforms, so two rebuilds do not get the same stamp. It is incremented before
// use: the first stamp is 1, leaving 0 for "not made".
std::uint64_t g_worldStamps = 0;
}  // namespace

// The parent's WorldMatrix() rebuilds out-of-date ancestors first, so a matrix is marked current
// only when those above it are. MarkWorldDirty relies on that rule to stop early.
const Matrix4& Transform::MakeWorldMatrix() const {
    Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    worldMatrix_ = parent_ != nullptr ? parent_->WorldMatrix() * local : local;
    worldDirty_ = false;
    worldStamp_ = ++g_worldStamps;
    return worldMatrix_;
}

// A child already marked is skipped because everything below it is marked too. Repeated changes
// between two reads therefore do not walk the subtree again.
void Transform::MarkWorldDirty() {
    worldDirty_ = true;
    for (Transform* child : children_)
        if (!child->worldDirty_) child->MarkWorldDirty();
}

Matrix4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// The world point is converted into the parent's space, since only local values are stored. On an
// axis where the parent's scale is zero, the local coordinate becomes 0.
void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local part is the inverse parent times q. With
    // the parent at 90 degrees about Y and q at 120 about Y, the local rotation is 30.
    localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
    Touch();
}

Vector3 Transform::lossyScale() const {
    // Take the world rotation out of the world matrix; the diagonal left is
    // the scale (exact when no parent combines rotation with uneven scale).
    Matrix4 m = Matrix4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
    return {m(0, 0), m(1, 1), m(2, 2)};
}

// Scales, rotates, then translates, and repeats this in each ancestor. With scale 2, no rotation
// and position (1,0,0), the point (3,0,0) becomes (7,0,0) in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

namespace {
// Gives 0 for a vanishing scale, so a flattened axis maps back to 0 instead of infinity or NaN.
float SafeInv(float s) {
    return std::abs(s) < 1e-20f ? 0.0f : 1.0f / s;
}
Vector3 InvScale(const Vector3& s, const Vector3& v) {
    return {v.x * SafeInv(s.x), v.y * SafeInv(s.y), v.z * SafeInv(s.z)};
}
}  // namespace

// Undoes TransformPoint in reverse order, outermost ancestor first: subtract position, unrotate,
// unscale. With scale 2 and position 1 on x, 7 returns to (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return InvScale(localScale_, Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return InvScale(localScale_, Quaternion::Inverse(localRotation_) * inParent);
}

// Uses TransformDirection, which ignores scale, so a self-relative delta of (0,0,1) moves one
// world unit even on a scaled object.
void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, bool relativeToSelf) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // the world rotation on the left to turn about world axes.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    World* w = world();
    if (w == nullptr || removed()) return;
    w->Reparent(*this, newParent, worldPositionStays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        auto& sib = parent_->children_;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    World* w = world();
    if (w == nullptr) return 0;
    auto roots = w->RootObjects(sceneObject().scene());
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == &sceneObject()) return static_cast<int>(i);
    return 0;
}

// The object is taken out before the index is clamped, so the index is its final place. Moving A
// to 2 in A,B,C,D leaves B,C,D and then gives B,C,A,D. Roots follow the same steps through the
// World's root list.
void Transform::SetSiblingIndex(int index) {
    if (parent_ != nullptr) {
        auto& sib = parent_->children_;
        auto it = std::find(sib.begin(), sib.end(), this);
        if (it == sib.end()) return;
        sib.erase(it);
        index = std::clamp(index, 0, static_cast<int>(sib.size()));
        sib.insert(sib.begin() + index, this);
        return;
    }
    World* w = world();
    if (w == nullptr) return;
    SceneId scene = sceneObject().scene();
    w->RemoveRoot(sceneObject());
    auto count = static_cast<int>(w->RootObjects(scene).size());
    w->AddRoot(sceneObject(), scene, std::clamp(index, 0, count));
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn this large index into the last place.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    return FindByPath(*this, path);
}

void Transform::DetachChildren() {
    // Works on a copy because each SetParent call erases the child from children_ during the loop.
    std::vector<Transform*> kids = children_;
    for (Transform* k : kids) k->SetParent(nullptr, true);
}

// --- World's side of re-parenting ---

void World::Reparent(Transform& t, Transform* newParent, bool worldPositionStays) {
    // Same parent means nothing to do: sibling order stays and no activation hooks run.
    if (newParent == t.parent_) return;
    // IsChildOf counts the object itself, so parenting to itself is refused too. A cycle would
    // make every climb to the root endless.
    if (newParent != nullptr && newParent->IsChildOf(t)) {
        Log::Error("SetParent: " + t.name() + " cannot be placed under its own descendant " +
                   newParent->name());
        return;
    }
    if (newParent != nullptr && (newParent->removed() || newParent->world() != this)) {
        Log::Error("SetParent: the new parent of " + t.name() + " is not a live object");
        return;
    }
    // The world pose must be read while the old parent is still linked.
    Vector3 pos, scale;
    Quaternion rot;
    if (worldPositionStays) {
        pos = t.position();
        rot = t.rotation();
        scale = t.lossyScale();
    }
    SceneObject& o = t.sceneObject();
    // Also read before unlinking, because the scene comes from the old root. An object detached to
    // root stays in that scene.
    SceneId scene = o.scene();
    if (t.parent_ != nullptr) {
        auto& sib = t.parent_->children_;
        auto it = std::find(sib.begin(), sib.end(), &t);
        if (it != sib.end()) sib.erase(it);
    } else {
        RemoveRoot(o);
    }
    t.parent_ = newParent;
    t.Touch();
    ++structureVersion_;
    if (newParent != nullptr) {
        newParent->children_.push_back(&t);
    } else {
        AddRoot(o, scene);
    }
    if (worldPositionStays) {
        t.localPosition_ = newParent ? newParent->InverseTransformPoint(pos) : pos;
        t.localRotation_ =
            Quaternion::Normalize(newParent ? Quaternion::Inverse(newParent->rotation()) * rot : rot);
        if (newParent != nullptr) {
            Vector3 ps = newParent->lossyScale();
            // Divides world scale by the parent's: 6 under a parent of 2 gives 3. For a parent
            // scale near zero the world value is kept as it is.
            auto div = [](float a, float b) { return std::abs(b) < 1e-20f ? a : a / b; };
            t.localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            t.localScale_ = scale;
        }
        // The local fields were written directly, without the setters that call Touch.
        t.Touch();
    }
    // Runs after links and pose are final, so activation hooks see the object in its new place.
    RefreshActive(o);
}

}  // namespace engine
