/*
 * Gives concrete layout groups their common parts: choosing the children, aligning the content,
 * placing a child on one axis and storing the totals. Setting changes go through SetDirty(), which
 * queues a rebuild with LayoutRebuilder. Changes among the children are found differently: an
 * enabled group is put on a watch list, and its ChildrenSignature() is compared with lastSignature
 * at each layout step.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/layout_hint.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LayoutGroup::LayoutGroup() = default;
LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::SetPadding(const LayoutPadding& p) {
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(LayoutAlign a) {
    childAlignment_ = a;
    SetDirty();
}

RectTransform* LayoutGroup::rect() const { return RectTransform::Of(sceneObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        SceneObject& o = child->sceneObject();
        // Tests the object's own flag, so switching off an ancestor changes neither this list nor
        // the signature built from it.
        if (!o.activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(o);
        if (rt == nullptr) continue;
        bool ignored = false;
        for (LayoutHint* h : o.GetComponents<LayoutHint>())
            if (h->enabled() && h->ignoreLayout()) ignored = true;
        if (!ignored) out.push_back(rt);
    }
    return out;
}

std::uint64_t LayoutGroup::ChildrenSignature() const {
    // FNV-1a over the ids of the children taking part, in order.
    std::uint64_t h = 1469598103934665603ull;
    // Feeds the id in byte by byte, lowest first. Each step depends on the hash so far, so
    // swapping two children gives another signature.
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (RectTransform* rt : LayoutChildren()) mix(static_cast<std::uint64_t>(rt->sceneObject().instanceId()));
    mix(0x9e3779b97f4a7c15ull);
    return h;
}

void LayoutGroup::SetDirty() {
    // Marks are dropped during a rebuild, because the sizes it sets would otherwise queue the same
    // layout again.
    if (LayoutRebuilder::rebuilding() || !isAwoken() || !sceneObject().activeInHierarchy()) return;
    if (RectTransform* rt = rect()) LayoutRebuilder::MarkForRebuild(*rt);
}

void LayoutGroup::OnEnabled() {
    // The rectangle has to exist before SetDirty(), which does nothing without one.
    if (rect() == nullptr) sceneObject().AddComponent<RectTransform>();
    LayoutRebuilder::WatchGroup(*this);
    // Forgets the signature from an earlier enabled period, so the next layout step compares
    // against 0 and not against an old list.
    lastSignature = 0;
    SetDirty();
}

void LayoutGroup::OnDisabled() {
    if (LayoutRebuilder::rebuilding()) return;
    if (RectTransform* rt = rect())
        if (sceneObject().activeInHierarchy()) LayoutRebuilder::MarkForRebuild(*rt);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The enum runs row by row, three to a row. LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, 7 /
    // 3 = 2 gives 1.0 down.
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const RectTransform* rt = rect();
    const float available = rt != nullptr ? rt->size()[axis] : 0.0f;
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // With 300 available, padding 10 on both sides and 100 required, the surplus is 180, and
    // centring starts at 10 + 90 = 100. Content that is too large makes the surplus negative, so
    // centred or far-aligned content starts before the padding edge.
    const float surplus = available - (required + pad);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Anchored to the top-left corner, `pos` from that edge inwards.
    Vector2 amin = child.anchorMin();
    Vector2 amax = child.anchorMax();
    amin[axis] = axis == 0 ? 0.0f : 1.0f;
    amax[axis] = amin[axis];
    child.SetAnchors(amin, amax);
    Vector2 d = child.sizeDelta();
    d[axis] = size;
    child.SetSizeDelta(d);
    Vector2 p = child.anchoredPosition();
    const float pivot = child.pivot()[axis];
    // Positions refer to the pivot, and y points up while `pos` counts downwards. For pos 10, size
    // 40 and pivot 0.25, x becomes 10 + 10 = 20 and y becomes -10 - 30 = -40.
    p[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    child.SetAnchoredPosition(p);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    // The layout getters return these stored values, so they stay as they are until the next call
    // for the axis.
    total_[axis] = {min, preferred, flexible};
}

}  // namespace engine

ENGINE_REFLECT(engine::LayoutAlign, "engine.LayoutAlign") {
    t.Value("UpperLeft", engine::LayoutAlign::UpperLeft);
    t.Value("UpperCenter", engine::LayoutAlign::UpperCenter);
    t.Value("UpperRight", engine::LayoutAlign::UpperRight);
    t.Value("MiddleLeft", engine::LayoutAlign::MiddleLeft);
    t.Value("MiddleCenter", engine::LayoutAlign::MiddleCenter);
    t.Value("MiddleRight", engine::LayoutAlign::MiddleRight);
    t.Value("LowerLeft", engine::LayoutAlign::LowerLeft);
    t.Value("LowerCenter", engine::LayoutAlign::LowerCenter);
    t.Value("LowerRight", engine::LayoutAlign::LowerRight);
}

ENGINE_REFLECT(engine::LayoutPadding, "engine.LayoutPadding") {
    t.Field("left", &engine::LayoutPadding::left);
    t.Field("right", &engine::LayoutPadding::right);
    t.Field("top", &engine::LayoutPadding::top);
    t.Field("bottom", &engine::LayoutPadding::bottom);
}

ENGINE_REFLECT(engine::LayoutGroup, "engine.LayoutGroup") {
    t.Property("padding", &engine::LayoutGroup::padding, &engine::LayoutGroup::SetPadding);
    t.Property("childAlignment", &engine::LayoutGroup::childAlignment, &engine::LayoutGroup::SetChildAlignment);
}
