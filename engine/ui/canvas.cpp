/*
 * Keeps root canvases sized and placed for the current screen, and keeps a list of enabled
 * canvases to be queried. Enabling a canvas registers it and, for a root, applies the screen
 * through LayoutRebuilder; disabling takes it out again. ApplyScreenNow first sets the rectangle
 * in canvas units, then places and scales the transform either in screen pixels or in front of a
 * camera. Setters that change the mode or camera reset appliedSize_, which forces the next apply
 * to write the rectangle again.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// One list serves all worlds, so readers must filter by world; entries can also turn empty and are
// pruned in ActiveRootCanvases.
std::vector<Ref<Canvas>>& Registered() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    // No screen gives a negative size, so this value never matches and the rectangle is rewritten
    // on the next apply.
    appliedSize_ = {-1.0f, -1.0f};
    if (isActiveAndEnabled()) ApplyScreenNow();
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
    worldCamera_ = camera;
    appliedSize_ = {-1.0f, -1.0f};
}

// No reset of appliedSize_ is needed, because the camera placement is recomputed on every apply.
void Canvas::SetPlaneDistance(float d) { planeDistance_ = d; }

void Canvas::SetScaleFactor(float factor) {
    // The negated test also catches NaN. ApplyScreenNow divides by the factor, so it must stay
    // positive and finite.
    if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
    scaleFactor_ = factor;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on to the top instead of stopping at the first canvas found, so the outermost
    // one wins.
    for (const SceneObject* o = sceneObject().ParentObject(); o != nullptr; o = o->ParentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(sceneObject()); }

Camera* Canvas::eventCamera() const {
    switch (renderMode_) {
        case CanvasRenderMode::Overlay:
            return nullptr;
        case CanvasRenderMode::Camera:
            // May be null, which ApplyScreenNow then treats like an overlay.
            return worldCamera_.get();
        case CanvasRenderMode::World:
            return worldCamera_ ? worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::ApplyScreenNow() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    if (renderMode_ == CanvasRenderMode::World) return;  // authored in the world
    const float f = scaleFactor_;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Canvas units: a 1920 x 1080 screen at factor 2 gives 960 x 540, which the overlay scale of 2
    // brings back to full pixels.
    const Vector2 size(w / f, h / f);
    // Anchors and pivot are compared too, so a change made to them elsewhere is undone even when
    // the size is the same.
    if (size != appliedSize_ || rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero() ||
        rt->pivot() != Vector2(0.5f, 0.5f)) {
        appliedSize_ = size;
        rt->ChangeGeometry(
            [&] {
                rt->anchorMin_ = Vector2::zero();
                rt->anchorMax_ = Vector2::zero();
                rt->pivot_ = Vector2(0.5f, 0.5f);
                rt->sizeDelta_ = size;
            },
            false);
    }
    Transform& t = transform();
    Camera* cam = eventCamera();
    if (cam == nullptr) {
        // Overlay: world space is screen pixels, the root at the centre.
        t.SetPosition(Vector3(w / 2.0f, h / 2.0f, 0.0f));
        t.SetRotation(Quaternion::identity());
        t.SetLocalScale(Vector3(f, f, f));
        return;
    }
    // Camera: facing the camera at planeDistance, filling its view.
    const Transform& ct = cam->transform();
    t.SetPosition(ct.position() + ct.forward() * planeDistance_);
    t.SetRotation(ct.rotation());
    // Height visible at the plane: a 60 degree field of view at distance 100 shows about 115.5
    // world units, so a canvas 1080 units high is scaled by about 0.107.
    const float viewHeight = cam->orthographic() ? 2.0f * cam->orthographicSize()
                                                 : 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * kDegToRad);
    const float s = size.y > 0.0f ? viewHeight / size.y : 1.0f;
    t.SetLocalScale(Vector3(s, s, s));
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    auto& list = Registered();
    // Empty references must go first, since the loop below dereferences every entry.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& c) { return !c; }), list.end());
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : list)
        if (c->world() == World::Current() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    // Re-enabling a canvas appends it at the end of the list, so list order is not creation order.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->creationSeq() < b->creationSeq(); });
    return out;
}

void Canvas::OnCreate() {
    if (RectTransform::Of(sceneObject()) == nullptr) sceneObject().AddComponent<RectTransform>();
}

void Canvas::OnEnabled() {
    LayoutRebuilder::EnsureInstalled();
    auto& list = Registered();
    if (std::find(list.begin(), list.end(), Ref<Canvas>(this)) == list.end()) list.emplace_back(this);
    appliedSize_ = {-1.0f, -1.0f};
    // Nested canvases are registered as well, because whether one is a root is asked again at each
    // query.
    if (isRootCanvas()) LayoutRebuilder::ApplyCanvasScreen(*this);
}

void Canvas::OnDisabled() {
    auto& list = Registered();
    list.erase(std::remove(list.begin(), list.end(), Ref<Canvas>(this)), list.end());
}

}  // namespace engine

ENGINE_REFLECT(engine::CanvasRenderMode, "engine.CanvasRenderMode") {
    t.Value("Overlay", engine::CanvasRenderMode::Overlay);
    t.Value("Camera", engine::CanvasRenderMode::Camera);
    t.Value("World", engine::CanvasRenderMode::World);
}

ENGINE_REFLECT(engine::Canvas, "engine.Canvas") {
    t.SinglePerObject();
    t.Property("renderMode", &engine::Canvas::renderMode, &engine::Canvas::SetRenderMode);
    t.Property("worldCamera", &engine::Canvas::worldCamera, &engine::Canvas::SetWorldCamera);
    t.Property("planeDistance", &engine::Canvas::planeDistance, &engine::Canvas::SetPlaneDistance);
    t.Property("sortingOrder", &engine::Canvas::sortingOrder, &engine::Canvas::SetSortingOrder);
}
