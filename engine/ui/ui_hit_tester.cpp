/*
 * Finds the graphics under a screen point by walking canvas trees in reverse draw order. Enabled
 * testers sit in one process-wide list, filled by OnEnabled and emptied by OnDisabled. The static
 * queries take Active(), keep the testers whose canvas has the wanted camera or none, and pass
 * them to Merge. Merge orders the testers and lets each append its hits to one vector, so hits of
 * different canvases are not interleaved by distance.
 */
#include "engine/ui/ui_hit_tester.h"

#include <algorithm>
#include <array>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

namespace {
// Built on the first call, so a tester can register whatever the order of static initialisation.
// It holds Ref, and Active() drops the entries whose tester is gone.
std::vector<Ref<UiHitTester>>& Registered() {
    static std::vector<Ref<UiHitTester>> list;
    return list;
}

bool IsOverlay(const Canvas& c) { return c.eventCamera() == nullptr; }

// Testers' hits concatenated, canvases by sorting order (higher first),
// later-created first among equals.
std::vector<UiHit> Merge(std::vector<UiHitTester*> testers, Vector2 screenPoint) {
    // Three testers with sorting orders 0, 5, 0, created in that sequence, are asked as second,
    // third, first.
    std::stable_sort(testers.begin(), testers.end(), [](UiHitTester* a, UiHitTester* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->creationSeq() > b->creationSeq();
    });
    std::vector<UiHit> out;
    for (UiHitTester* t : testers) t->Raycast(screenPoint, out);
    return out;
}
}  // namespace

UiHitTester::UiHitTester() = default;
UiHitTester::~UiHitTester() = default;

Canvas* UiHitTester::canvas() const { return GetComponent<Canvas>(); }

Camera* UiHitTester::eventCamera() const {
    Canvas* c = canvas();
    return c != nullptr ? c->eventCamera() : nullptr;
}

int UiHitTester::sortingOrder() const {
    Canvas* c = canvas();
    return c != nullptr ? c->sortingOrder() : 0;
}

namespace {
// A rectangle of no width or height in the world (an element hidden by
// scale zero): its inverse transform would map every point into it.
bool CoversNothing(const RectTransform& rt) {
    // Corners 1 and 3 are the neighbours of corner 0, so these are two adjacent edges; the limit
    // is on the squared length, which makes it about 1e-6 units.
    const std::array<Vector3, 4> c = rt.GetWorldCorners();
    constexpr float kNoLength = 1e-12f;
    return (c[1] - c[0]).sqrMagnitude() < kNoLength || (c[3] - c[0]).sqrMagnitude() < kNoLength;
}
}  // namespace

void UiHitTester::Raycast(Vector2 screenPoint, std::vector<UiHit>& out) const {
    if (!isActiveAndEnabled()) return;
    Canvas* c = canvas();
    if (c == nullptr || !c->isActiveAndEnabled() || !c->isRootCanvas()) return;
    Camera* cam = c->eventCamera();
    // A point outside the viewport would still give a ray, so it is turned away before any graphic
    // is tried.
    if (cam != nullptr && !ui::RectContains(cam->pixelRect(), screenPoint)) return;
    // Graphics in draw order: pre-order of the tree, components in order.
    std::vector<Graphic*> graphics;
    c->sceneObject().VisitPreOrder(false, [&](const SceneObject& o) {
        for (Graphic* g : o.GetComponents<Graphic>()) graphics.push_back(g);
        return true;
    });
    // The test reads i before the decrement, so three graphics give 2, 1, 0 and an empty list
    // gives no pass.
    for (std::size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i];
        if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr || CoversNothing(*rt)) continue;
        Vector3 world;
        if (!ui::ScreenPointToPlane(*rt, cam, screenPoint, world)) continue;
        // The point lies on the rectangle's plane, so its local z is about 0 and can be dropped.
        const Vector2 local(rt->transform().InverseTransformPoint(world));
        if (!g->ContainsLocalPoint(local)) continue;
        const SceneObject& o = g->sceneObject();
        if (!ClipRect::PassesAll(o, screenPoint)) continue;
        if (!CanvasGroup::AllowsRaycasts(o)) continue;
        UiHit hit;
        hit.graphic = g;
        hit.object = const_cast<SceneObject*>(&o);
        hit.worldPosition = world;
        // Depth along the camera's view axis (0 for overlay canvases).
        hit.distance =
            cam != nullptr ? Vector3::Dot(world - cam->transform().position(), cam->transform().forward()) : 0.0f;
        // The index counts skipped graphics too: with B of A, B, C not a raycast target, C gets 2
        // and A gets 0.
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = c->sortingOrder();
        out.push_back(hit);
    }
}

std::vector<UiHit> UiHitTester::Raycast(Vector2 screenPoint) const {
    std::vector<UiHit> out;
    Raycast(screenPoint, out);
    return out;
}

std::vector<UiHitTester*> UiHitTester::Active() {
    auto& list = Registered();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<UiHitTester>& t) { return !t; }), list.end());
    std::vector<UiHitTester*> out;
    // The list spans worlds, hence the world test. The canvas test lets the two static queries
    // dereference canvas() unchecked.
    for (const Ref<UiHitTester>& t : list)
        if (t->world() == World::Current() && t->isActiveAndEnabled() && t->canvas() != nullptr)
            out.push_back(t.get());
    std::sort(out.begin(), out.end(),
              [](UiHitTester* a, UiHitTester* b) { return a->creationSeq() < b->creationSeq(); });
    return out;
}

std::vector<UiHit> UiHitTester::RaycastOverlays(Vector2 screenPoint) {
    std::vector<UiHitTester*> testers;
    for (UiHitTester* t : Active())
        if (IsOverlay(*t->canvas())) testers.push_back(t);
    return Merge(std::move(testers), screenPoint);
}

std::vector<UiHit> UiHitTester::RaycastForCamera(const Camera& camera, Vector2 screenPoint) {
    std::vector<UiHitTester*> testers;
    for (UiHitTester* t : Active())
        if (t->canvas()->eventCamera() == &camera) testers.push_back(t);
    return Merge(std::move(testers), screenPoint);
}

void UiHitTester::OnEnabled() {
    auto& list = Registered();
    // A second entry for the same tester would report its hits twice.
    if (std::find(list.begin(), list.end(), Ref<UiHitTester>(this)) == list.end()) list.emplace_back(this);
}

void UiHitTester::OnDisabled() {
    auto& list = Registered();
    list.erase(std::remove(list.begin(), list.end(), Ref<UiHitTester>(this)), list.end());
}

}  // namespace engine

ENGINE_REFLECT(engine::UiHitTester, "engine.UiHitTester") {}
