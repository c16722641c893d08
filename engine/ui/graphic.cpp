/*
 * Holds the state shared by drawable UI elements: colour, rectangle lookup, hit shape and the flag
 * for changed drawing. Changes that affect layout also mark the RectTransform for a rebuild by
 * LayoutRebuilder, while colour changes set only the drawing flag.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& c) {
    color_ = c;
    verticesDirty_ = true;
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

Color Graphic::drawColor() const {
    Color c = color_ * tint_;
    // Only the alpha takes the group factor: a colour alpha of 0.8, a tint alpha of 1 and a group
    // alpha of 0.5 give 0.4.
    c.a *= groups_.EffectiveAlpha(sceneObject());
    return c;
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    Canvas* c = rt != nullptr ? rt->canvas() : nullptr;
    return c != nullptr ? c->rootCanvas() : nullptr;
}

bool Graphic::ContainsLocalPoint(Vector2 local) const {
    RectTransform* rt = rectTransform();
    return rt != nullptr && ui::RectContains(rt->rect(), local);
}

void Graphic::SetLayoutDirty() {
    verticesDirty_ = true;
    // The drawing flag is set even when this returns early. No mark is made during a rebuild, so
    // changes made by the running layout do not queue another one.
    if (LayoutRebuilder::rebuilding() || !isAwoken()) return;
    if (RectTransform* rt = rectTransform())
        if (sceneObject().activeInHierarchy()) LayoutRebuilder::MarkForRebuild(*rt);
}

void Graphic::OnCreate() {
    // Runs at creation so that the layout calls made later on enabling find a rectangle.
    if (rectTransform() == nullptr) sceneObject().AddComponent<RectTransform>();
}

void Graphic::OnEnabled() {
    LayoutRebuilder::EnsureInstalled();
    SetLayoutDirty();
}

void Graphic::OnDisabled() {
    verticesDirty_ = true;
    if (LayoutRebuilder::rebuilding()) return;
    // Marks only while the object is still active, that is, when this component alone was switched
    // off.
    if (RectTransform* rt = rectTransform())
        if (sceneObject().activeInHierarchy()) LayoutRebuilder::MarkForRebuild(*rt);
}

}  // namespace engine

ENGINE_REFLECT(engine::Graphic, "engine.Graphic") {
    t.Property("color", &engine::Graphic::color, &engine::Graphic::SetColor);
    t.Property("raycastTarget", &engine::Graphic::raycastTarget, &engine::Graphic::SetRaycastTarget);
}
