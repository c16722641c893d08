/*
 * Collects layout work during a frame and carries it out in one hook at the Layout stage. Marking
 * a rectangle climbs to its layout root and queues that root once; the step then updates the
 * canvases, checks the watched groups, rebuilds the queued roots from the outside in, and lays out
 * the labels last. A rebuild completes one axis before starting the other, computing sizes from
 * the children up and applying them from the parent down. The queues and the rebuild counter live
 * in one static State, which is reset when the current world changes.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_item.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

struct State {
    World* world = nullptr;
    // Expires when the hook holding the token is destroyed, which shows that the installation is
    // gone.
    std::weak_ptr<void> installed;
    std::vector<Ref<RectTransform>> dirty;
    std::vector<Ref<Component>> labels;
    std::vector<Ref<LayoutGroup>> groups;
    // A counter and not a flag, so the end of a nested rebuild does not end the outer one.
    int rebuilding = 0;
};

State& S() {
    static State state;
    return state;
}

struct RebuildingScope {
    RebuildingScope() { ++S().rebuilding; }
    ~RebuildingScope() { --S().rebuilding; }
    RebuildingScope(const RebuildingScope&) = delete;
    RebuildingScope& operator=(const RebuildingScope&) = delete;
};

// Counts groups and not other drivers: a parent with just a SizeFitter does not extend the chain
// that LayoutRoot climbs.
bool HasLayoutRole(const SceneObject& o) {
    for (Component* c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<LayoutGroup*>(c) != nullptr) return true;
    }
    return false;
}

bool HasDriver(const SceneObject& o) {
    for (Component* c : o.components())
        if (c->enabled() && dynamic_cast<LayoutDriver*>(c) != nullptr) return true;
    return false;
}

// A child without a RectTransform ends the walk there; rectangles below it are not reached.
std::vector<RectTransform*> ActiveChildRects(const RectTransform& r) {
    std::vector<RectTransform*> out;
    for (Transform* child : r.transform().children()) {
        SceneObject& o = child->sceneObject();
        if (!o.activeInHierarchy()) continue;
        if (RectTransform* c = RectTransform::Of(o)) out.push_back(c);
    }
    return out;
}

void ComputeRec(RectTransform& r, int axis) {
    // Children go first, because a group's totals are built from the values its children report.
    for (RectTransform* c : ActiveChildRects(r)) ComputeRec(*c, axis);
    for (Component* c : r.sceneObject().components()) {
        if (!c->enabled()) continue;
        if (auto* item = dynamic_cast<LayoutItem*>(c)) {
            if (axis == 0)
                item->ComputeLayoutHorizontal();
            else
                item->ComputeLayoutVertical();
        }
    }
}

void ApplyRec(RectTransform& r, int axis) {
    // Self-sizing drivers first (a fitter sets this rectangle), then the
    // groups that place the children, then the children.
    std::vector<Component*> comps = r.sceneObject().components();
    // Pass 0 runs the drivers that are not groups, pass 1 the groups. A group shares out its
    // rectangle's size, so a fitter on the same object must have set that size already.
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : comps) {
            if (!c->enabled()) continue;
            auto* driver = dynamic_cast<LayoutDriver*>(c);
            if (driver == nullptr) continue;
            const bool group = dynamic_cast<LayoutGroup*>(c) != nullptr;
            if (group != (pass == 1)) continue;
            if (axis == 0)
                driver->ApplyLayoutHorizontal();
            else
                driver->ApplyLayoutVertical();
        }
    }
    for (RectTransform* c : ActiveChildRects(r)) ApplyRec(*c, axis);
}

void Rebuild(RectTransform& root) {
    if (!root.sceneObject().activeInHierarchy()) return;
    RebuildingScope scope;
    // Widths are final in the whole subtree before any height is computed, which lets wrapped text
    // report the height for its real width.
    for (int axis = 0; axis < 2; ++axis) {
        ComputeRec(root, axis);
        ApplyRec(root, axis);
    }
}

// The highest rectangle of the chain of layout groups above `rect`.
RectTransform* LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    // Stops at the first parent without an enabled group, so a plain panel between two groups
    // separates their layouts. Without a group directly above, the rectangle is its own root.
    for (RectTransform* p = rect.parentRect(); p != nullptr && HasLayoutRole(p->sceneObject()); p = p->parentRect())
        root = p;
    return root;
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

// Combined value of the layout items on an object: per value, the item of
// highest priority that has a say (ties: the larger value).
float Combined(const RectTransform& rect, float (LayoutItem::*get)() const, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    bool any = false;
    for (Component* c : rect.sceneObject().components()) {
        if (!c->enabled()) continue;
        auto* item = dynamic_cast<LayoutItem*>(c);
        if (item == nullptr) continue;
        const float v = (item->*get)();
        // A negative value has no say, whatever its priority. If a text reports 80 at priority 0
        // and a hint 30 at priority 1, the result is 30; with the hint at -1 it is 80.
        if (v < 0.0f) continue;
        const int p = item->layoutPriority();
        if (!any || p > bestPriority || (p == bestPriority && v > best)) {
            best = v;
            bestPriority = p;
            any = true;
        }
    }
    return best;
}

}  // namespace

bool LayoutRebuilder::rebuilding() { return S().rebuilding > 0; }

void LayoutRebuilder::EnsureInstalled() {
    World* world = World::Current();
    if (world == nullptr) return;
    State& s = S();
    // The pointer alone is not enough, since a new world could sit at the address of a destroyed
    // one. The expired token tells them apart.
    if (s.world == world && !s.installed.expired()) return;
    // Entries queued for the previous world are dropped with its installation.
    s.dirty.clear();
    s.labels.clear();
    s.groups.clear();
    auto token = std::make_shared<int>(0);
    s.world = world;
    s.installed = token;
    world->loop().AddHook(FrameStage::Layout, "LayoutRebuilder.RunLayoutStep",
                          [token] { LayoutRebuilder::RunLayoutStep(); });
}

void LayoutRebuilder::MarkForRebuild(RectTransform& rect) {
    EnsureInstalled();
    RectTransform* root = LayoutRoot(rect);
    // With neither a group nor a driver on the root there is nothing to apply, so ordinary
    // rectangles stay out of the queue.
    if (!HasLayoutRole(root->sceneObject()) && !HasDriver(root->sceneObject())) return;
    auto& dirty = S().dirty;
    Ref<RectTransform> ref(root);
    if (std::find(dirty.begin(), dirty.end(), ref) == dirty.end()) dirty.push_back(ref);
}

void LayoutRebuilder::RebuildNow(RectTransform& rect) {
    Rebuild(rect);
    auto& dirty = S().dirty;
    // Removes the entry for this rectangle alone; a queued ancestor still rebuilds at the next
    // step.
    dirty.erase(std::remove(dirty.begin(), dirty.end(), Ref<RectTransform>(&rect)), dirty.end());
}

void LayoutRebuilder::ComputeAxis(RectTransform& rect, int axis) { ComputeRec(rect, axis); }

void LayoutRebuilder::QueueLabel(Component& label) {
    EnsureInstalled();
    auto& labels = S().labels;
    Ref<Component> ref(&label);
    if (std::find(labels.begin(), labels.end(), ref) == labels.end()) labels.push_back(ref);
}

void LayoutRebuilder::WatchGroup(LayoutGroup& group) {
    EnsureInstalled();
    auto& groups = S().groups;
    Ref<LayoutGroup> ref(&group);
    if (std::find(groups.begin(), groups.end(), ref) == groups.end()) groups.push_back(ref);
}

void LayoutRebuilder::ApplyCanvasScreen(Canvas& canvas) {
    CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
    if (scaler != nullptr && scaler->enabled())
        scaler->Apply();
    else
        canvas.ApplyScreenNow();
}

void LayoutRebuilder::RunLayoutStep() {
    State& s = S();
    // 1. Root canvases follow the screen.
    for (Canvas* c : Canvas::ActiveRootCanvases()) ApplyCanvasScreen(*c);
    // 2. Groups whose children changed.
    Prune(s.groups);
    // Walks a copy, because MarkForRebuild calls EnsureInstalled, which can clear the watched
    // list.
    for (const Ref<LayoutGroup>& g : std::vector<Ref<LayoutGroup>>(s.groups)) {
        if (!g || !g->isActiveAndEnabled()) continue;
        const std::uint64_t sig = g->ChildrenSignature();
        if (sig != g->lastSignature) {
            // Stored at once, so one change marks the layout once. The mark lands in the queue
            // taken just below and is handled in this same step.
            g->lastSignature = sig;
            if (RectTransform* rt = RectTransform::Of(g->sceneObject())) MarkForRebuild(*rt);
        }
    }
    // 3. Dirty layouts, outermost first.
    std::vector<Ref<RectTransform>> dirty = std::move(s.dirty);
    // Leaves the shared queue empty after the move, so marks made from here on wait for the next
    // step.
    s.dirty.clear();
    Prune(dirty);
    auto depth = [](const RectTransform& r) {
        int d = 0;
        for (const Transform* t = r.transform().parent(); t != nullptr; t = t->parent()) ++d;
        return d;
    };
    // Dead entries must be pruned before this, as the comparison dereferences both refs. Roots of
    // equal depth keep the order in which they were marked.
    std::stable_sort(dirty.begin(), dirty.end(),
                     [&](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return depth(*a) < depth(*b); });
    for (const Ref<RectTransform>& r : dirty)
        if (r) Rebuild(*r);
    // 4. Labels lay out again.
    std::vector<Ref<Component>> labels = std::move(s.labels);
    s.labels.clear();
    // Runs after the rebuilds, so labels are laid out in the rectangles those have just set.
    for (const Ref<Component>& l : labels) {
        if (!l) continue;
        if (auto* t = dynamic_cast<Text*>(l.get()))
            t->LayoutNow();
        else if (auto* m = dynamic_cast<MeshText*>(l.get()))
            m->LayoutNow();
    }
}

float LayoutRebuilder::MinSize(const RectTransform& rect, int axis) {
    return Combined(rect, axis == 0 ? &LayoutItem::layoutMinWidth : &LayoutItem::layoutMinHeight, 0.0f);
}

float LayoutRebuilder::PreferredSize(const RectTransform& rect, int axis) {
    const float pref =
        Combined(rect, axis == 0 ? &LayoutItem::layoutPreferredWidth : &LayoutItem::layoutPreferredHeight, 0.0f);
    // The preferred size never falls below the minimum: a minimum of 50 and a preference of 30
    // give 50.
    return std::max(MinSize(rect, axis), pref);
}

float LayoutRebuilder::FlexibleSize(const RectTransform& rect, int axis) {
    return Combined(rect, axis == 0 ? &LayoutItem::layoutFlexibleWidth : &LayoutItem::layoutFlexibleHeight, 0.0f);
}

}  // namespace engine
