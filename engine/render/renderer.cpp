/*
 * Works out which renderers the cameras see and tells the handlers on their objects when that
 * changes. Each renderer enters a shared list in OnCreate and makes sure its world has the frame
 * hook. The hook runs SendVisibilityNotices, which keeps the camera views of the previous run and
 * tests a renderer again only if the views, its layer or its bounds differ. isVisible and
 * IsVisibleFrom work the answer out afresh and leave that kept state alone.
 */
#include "engine/render/renderer.h"

#include "engine/core/guarded.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/live_components.h"

namespace engine {

namespace {

LiveComponents<Renderer>& Renderers() {
    static LiveComponents<Renderer> list;
    return list;
}

FrameHookOnce& VisibilityHook() {
    static FrameHookOnce hook(FrameStage::Layout, "Renderer.SendVisibilityNotices",
                              [](World&) { Renderer::SendVisibilityNotices(); });
    return hook;
}

// The views of the last frame's notices, and a number that changes whenever
// the views of a frame differ from those of the frame before.
struct KeptViews {
    std::vector<Camera::View> views;
    // Starts at 1 while a renderer's seenViews_ starts at 0, so a new renderer cannot match before
    // its first test.
    std::uint64_t generation = 1;
};

KeptViews& LastViews() {
    static KeptViews kept;
    return kept;
}

bool SameBounds(const Bounds& a, const Bounds& b) {
    // Exact comparison on purpose: the smallest move must lead to a new test, as it may cross the
    // edge of a view.
    return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
}

}  // namespace

int SortingLayerOrder(const std::string& name) {
    const ProjectSettings& settings = ProjectSettings::Current();
    int index = settings.SortingLayerIndex(name);
    if (index >= 0) return index;
    index = settings.SortingLayerIndex("Default");
    return index >= 0 ? index : 0;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::OnCreate() {
    Renderers().Add(*this);
    if (World* w = world()) VisibilityHook().Ensure(*w);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    if (ProjectSettings::Current().SortingLayerIndex(name) < 0)
        Log::Error("Unknown sorting layer \"" + name + "\"", LogName());
    sortingLayerName_ = name;
}

int Renderer::sortingLayerIndex() const {
    return SortingLayerOrder(sortingLayerName_);
}

Bounds Renderer::bounds() const {
    // A box without extent, so a renderer that does not override this is tested as a single point.
    return Bounds(transform().position(), Vector3::zero());
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    if (!isActiveAndEnabled() || !hasContent()) return false;
    if (!camera.isActiveAndEnabled() || !camera.SeesLayer(sceneObject().layer())) return false;
    return camera.Sees(bounds());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled() || !hasContent()) return false;
    Bounds b = bounds();
    for (Camera* camera : Camera::ActiveCameras())
        if (camera->SeesLayer(sceneObject().layer()) && camera->Sees(b)) return true;
    return false;
}

void Renderer::SendVisibilityNotices() {
    World* world = World::Current();
    if (world == nullptr) return;
    // The cameras and their view volumes once for the frame; notices sent
    // meanwhile take effect on the next frame's visibility.
    std::vector<Camera::View> views;
    for (Camera* camera : Camera::ActiveCameras()) views.emplace_back(*camera);
    KeptViews& last = LastViews();
    // Sizes are compared first, which keeps last.views[i] in range below. The comparison goes by
    // position, so the same cameras in another order also count as a change.
    bool same = views.size() == last.views.size();
    for (std::size_t i = 0; same && i < views.size(); ++i) same = views[i].SameAs(last.views[i]);
    if (!same) {
        ++last.generation;
        last.views = views;
    }
    // Disabled and inactive renderers are collected too: one that was visible and has just been
    // disabled must still be found here to have its change noticed.
    for (Renderer* r : Renderers().Collect(world, false)) {
        Ref<Renderer> self(r);
        bool visible = false;
        if (r->isActiveAndEnabled() && r->hasContent()) {
            const int layer = r->sceneObject().layer();
            // When no view shows the layer, the answer is false without calling the virtual
            // bounds(), and the remembered answer stays as it was.
            bool anyView = false;
            for (const Camera::View& view : views) anyView = anyView || view.SeesLayer(layer);
            if (anyView) {
                const Bounds b = r->bounds();
                // For example, with generation 5 remembered and no camera, layer or bounds
                // changed, the stored answer is used. Once a camera moves the generation is 6 and
                // the views are asked again.
                if (r->seenViews_ == last.generation && r->seenLayer_ == layer && SameBounds(r->seenBounds_, b)) {
                    visible = r->seenVisible_;
                } else {
                    for (const Camera::View& view : views) {
                        if (view.SeesLayer(layer) && view.Sees(b)) {
                            visible = true;
                            break;
                        }
                    }
                    r->seenViews_ = last.generation;
                    r->seenLayer_ = layer;
                    r->seenBounds_ = b;
                    r->seenVisible_ = visible;
                }
            }
        }
        if (visible == r->reportedVisible_) continue;
        // Recorded before handlers run and before the activity check. An object deactivated while
        // visible thus goes back to false without a notice, and gets OnBecameVisible if it is seen
        // again later.
        r->reportedVisible_ = visible;
        if (!r->sceneObject().activeInHierarchy()) continue;
        // The handlers are gathered as references first, because a notice may add or remove
        // components while the loop runs.
        std::vector<Ref<Component>> receivers;
        for (Component* c : r->sceneObject().components())
            if (dynamic_cast<VisibilityHandler*>(c) != nullptr) receivers.emplace_back(c);
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            // Checked right before each call, since an earlier handler may have destroyed or
            // disabled this one.
            if (c == nullptr || !c->isActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<VisibilityHandler*>(c);
            RunGuarded(c->typeName() + (visible ? ".OnBecameVisible" : ".OnBecameInvisible"), [&] {
                if (visible) {
                    handler->OnBecameVisible();
                } else {
                    handler->OnBecameInvisible();
                }
            });
        }
    }
}

}  // namespace engine

ENGINE_REFLECT(engine::Renderer, "engine.Renderer") {
    using engine::Renderer;
    // Set through the setter, so a name that arrives by reflection gets the same check against the
    // project settings.
    t.Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName);
    t.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
}
