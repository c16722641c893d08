/*
 * Works out a UI rectangle from its anchors, pivot and sizeDelta relative to the parent's
 * rectangle. The position is stored only as the Transform's local position; the anchored position
 * is derived from it by subtracting AnchorReference. A change of anchors, pivot or size would
 * therefore shift anchored positions here and in dependent children, so those setters go through
 * ChangeGeometry, which saves the positions, applies the change and writes them back. It then
 * marks the layout dirty, unless a rebuild is running or the object is inactive.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

namespace {
// Layer of new UI objects without a parent ("UI").
constexpr int kUiLayer = 5;

// Differing anchors on either axis make the size depend on the parent's size.
bool Stretched(const RectTransform& r) {
    return r.anchorMin().x != r.anchorMax().x || r.anchorMin().y != r.anchorMax().y;
}

std::vector<RectTransform*> ChildRects(const RectTransform& r) {
    std::vector<RectTransform*> out;
    // Takes direct children only; a child without a RectTransform is skipped along with everything
    // below it.
    for (Transform* child : r.transform().children())
        if (RectTransform* c = RectTransform::Of(child->sceneObject())) out.push_back(c);
    return out;
}

// Anchored positions of the rectangles whose placement depends on `r`'s
// geometry: its child rectangles, and below stretched ones their children,
// in pre-order.
void CollectDependents(const RectTransform& r, std::vector<std::pair<RectTransform*, Vector3>>& out) {
    for (RectTransform* c : ChildRects(r)) {
        out.emplace_back(c, c->anchoredPosition3D());
        // A child whose anchors coincide keeps its size and pivot, so its own rectangle does not
        // change and its children need no correction.
        if (Stretched(*c)) CollectDependents(*c, out);
    }
}
}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    SceneObject* o = World::Get().CreateObject(std::move(name), parent);
    // A new object takes its parent's layer, and falls back to the UI layer only at the root.
    o->SetLayer(parent != nullptr ? parent->sceneObject().layer() : kUiLayer);
    return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
}

RectTransform* RectTransform::Of(const SceneObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform* RectTransform::Of(const Component& component) { return Of(component.sceneObject()); }

// Looks at the direct parent only. A plain Transform in between gives null, and the rectangle is
// then treated as having no parent rectangle.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p == nullptr ? nullptr : Of(p->sceneObject());
}

Canvas* RectTransform::canvas() const {
    // The search starts at the object itself, so a canvas returns itself and nested canvases
    // resolve to the nearest.
    for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->ParentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    // With a zero parent size the anchors add nothing, and the size is sizeDelta alone.
    return p == nullptr ? Vector2::zero() : p->size();
}

Vector2 RectTransform::AnchorReference() const {
    Vector2 parentMin;
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        parentMin = pr.min();
        parentSize = pr.size();
    }
    // The reference point lies between the anchors at the pivot's fraction. In a parent 200 wide
    // with pivot 0.5, anchors 0 and 1 and pivot 0.25 give -100 + 200 * 0.25 = -50.
    const Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Vector2::Scale(parentSize, a);
}

Rect RectTransform::rect() const {
    // Parent width 200, anchors 0.25 and 0.75 and sizeDelta 10 give a width of 110. The origin is
    // the pivot, so with pivot 0.5 the rectangle runs from -55 to 55.
    const Vector2 s = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, s), s);
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(transform().localPosition()) - AnchorReference();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    const Vector2 ref = AnchorReference();
    // Depth is left as it is; SetAnchoredPosition3D is the one that replaces it.
    transform().SetLocalPosition({v.x + ref.x, v.y + ref.y, transform().localPosition().z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    const Vector2 ref = AnchorReference();
    transform().SetLocalPosition({v.x + ref.x, v.y + ref.y, v.z});
}

// All positions and the old size must be read before change() runs, since they are derived from
// the values it alters. The list holds plain pointers, so change() must not destroy or reparent
// children. Keeping the anchored position can move the rectangle: in a parent 200 wide with pivot
// 0.5, moving both anchors from 0.5 to 1 at anchored x 10 takes the local x from 10 to 110.
void RectTransform::ChangeGeometry(const std::function<void()>& change, bool keepOwnPosition) {
    const Vector3 own = anchoredPosition3D();
    std::vector<std::pair<RectTransform*, Vector3>> dependents;
    CollectDependents(*this, dependents);
    const Vector2 before = size();
    change();
    if (keepOwnPosition) SetAnchoredPosition3D(own);
    // Pre-order: each rectangle is placed after the one it depends on.
    for (auto& [rt, pos] : dependents) rt->SetAnchoredPosition3D(pos);
    // When the own position is kept, the layout is marked even if the size stayed equal, as after
    // a pivot change.
    if (size() != before || keepOwnPosition) MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
    // Geometry set during a rebuild must not queue another one. Inactive objects are skipped too;
    // OnEnabled marks them when they return.
    if (LayoutRebuilder::rebuilding()) return;
    if (!sceneObject().activeInHierarchy()) return;
    LayoutRebuilder::MarkForRebuild(*this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    ChangeGeometry([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    ChangeGeometry([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Both anchors change in one step, so positions are saved and restored once and no
    // half-changed state is used.
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    ChangeGeometry([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    // Any difference in either component counts as a change, however small.
    if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
    ChangeGeometry([&] { sizeDelta_ = v; });
}

// Distance of the lower-left corner from the lower-left anchor. With sizeDelta 100, pivot 0.5 and
// anchored position 20 it is -30, and offsetMax is 70.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and keeps the upper-right one. From offsets -50 and 50 with pivot
// 0.5, setting -30 shrinks sizeDelta from 100 to 80 and moves the anchored position from 0 to 10.
// Both offset and anchored are computed first because offsetMin depends on sizeDelta.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    // The mirror case: the size grows by the whole offset and the pivot moves by its share, so
    // offsetMin stays put.
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 d = sizeDelta_;
    // Solves the size formula of rect() for sizeDelta: a size of 150 in a parent of 200 with
    // anchors 0 and 1 needs -50.
    d[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_;
    Vector2 amax = anchorMax_;
    // Both anchors go onto the chosen edge, so sizeDelta equals the size on this axis and the
    // inset holds when the parent is resized. The other axis keeps its values.
    amin[axis] = anchor;
    amax[axis] = anchor;
    SetAnchors(amin, amax);
    Vector2 d = sizeDelta_;
    d[axis] = size;
    SetSizeDelta(d);
    Vector2 pos = anchoredPosition();
    // With inset 10, size 40 and pivot 0.5 the pivot lands at 30 from a left or bottom edge, and
    // at -30 from a right or top edge.
    pos[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchoredPosition(pos);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    // Order is lower left, upper left, upper right, lower right, relative to the pivot.
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    const Matrix4 m = transform().localToWorldMatrix();
    for (auto& v : c) v = m.MultiplyPoint(v);
    return c;
}

bool RectTransform::ScreenPointToWorld(Vector2 screenPoint, Vector3& world) const {
    return ui::ScreenPointToPlane(*this, screenPoint, world);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    Vector3 world;
    if (!ScreenPointToWorld(screenPoint, world)) return false;
    // Written only on success. The result is relative to the pivot, the same space as rect(), so
    // ContainsScreenPoint can compare the two directly.
    local = Vector2(transform().InverseTransformPoint(world));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocal(screenPoint, local)) return false;
    return ui::RectContains(rect(), local);
}

void RectTransform::OnEnabled() { MarkLayoutDirty(); }

void RectTransform::OnDisabled() {
    // This object left its parent's layout.
    if (LayoutRebuilder::rebuilding()) return;
    // The parent is marked, since its other children may have to close the gap. If the parent is
    // inactive as well, there is nothing to arrange.
    if (RectTransform* p = parentRect())
        if (p->sceneObject().activeInHierarchy()) LayoutRebuilder::MarkForRebuild(*p);
}

}  // namespace engine

ENGINE_REFLECT(engine::RectTransform, "engine.RectTransform") {
    t.SinglePerObject();
    t.Property("anchorMin", &engine::RectTransform::anchorMin, &engine::RectTransform::SetAnchorMin);
    t.Property("anchorMax", &engine::RectTransform::anchorMax, &engine::RectTransform::SetAnchorMax);
    t.Property("pivot", &engine::RectTransform::pivot, &engine::RectTransform::SetPivot);
    t.Property("sizeDelta", &engine::RectTransform::sizeDelta, &engine::RectTransform::SetSizeDelta);
    // The geometry setters keep the anchored position, so it survives whether it is written before
    // or after them.
    t.Property("anchoredPosition", &engine::RectTransform::anchoredPosition,
               &engine::RectTransform::SetAnchoredPosition);
}
