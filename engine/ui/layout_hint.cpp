/*
 * Stores the size overrides and tells the layout system when one of them changes. Setters and the
 * enable and disable hooks all end in Changed(), which marks the layout the object belongs to; the
 * new values take effect when that layout rebuilds.
 */
#include "engine/ui/layout_hint.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LayoutHint::LayoutHint() = default;
LayoutHint::~LayoutHint() = default;

void LayoutHint::Changed() {
    // Values set before awakening or while inactive are stored without a mark.
    if (LayoutRebuilder::rebuilding() || !isAwoken() || !sceneObject().activeInHierarchy()) return;
    // MarkForRebuild climbs to the layout root, so a hint on a child reaches the group that places
    // it.
    if (RectTransform* rt = RectTransform::Of(sceneObject())) LayoutRebuilder::MarkForRebuild(*rt);
}

void LayoutHint::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    Changed();
}
void LayoutHint::SetMinWidth(float v) {
    minWidth_ = v;
    Changed();
}
void LayoutHint::SetMinHeight(float v) {
    minHeight_ = v;
    Changed();
}
void LayoutHint::SetPreferredWidth(float v) {
    preferredWidth_ = v;
    Changed();
}
void LayoutHint::SetPreferredHeight(float v) {
    preferredHeight_ = v;
    Changed();
}
void LayoutHint::SetFlexibleWidth(float v) {
    flexibleWidth_ = v;
    Changed();
}
void LayoutHint::SetFlexibleHeight(float v) {
    flexibleHeight_ = v;
    Changed();
}
void LayoutHint::SetPriority(int p) {
    priority_ = p;
    Changed();
}

// Disabled hints are skipped when sizes are combined and when ignoreLayout is checked, so
// switching one on or off can change the layout without a changed value.
void LayoutHint::OnEnabled() { Changed(); }
void LayoutHint::OnDisabled() { Changed(); }

}  // namespace engine

// The properties are bound to the setters, so writing one by name marks the layout as well.
ENGINE_REFLECT(engine::LayoutHint, "engine.LayoutHint") {
    t.Property("ignoreLayout", &engine::LayoutHint::ignoreLayout, &engine::LayoutHint::SetIgnoreLayout);
    t.Property("minWidth", &engine::LayoutHint::minWidth, &engine::LayoutHint::SetMinWidth);
    t.Property("minHeight", &engine::LayoutHint::minHeight, &engine::LayoutHint::SetMinHeight);
    t.Property("preferredWidth", &engine::LayoutHint::preferredWidth, &engine::LayoutHint::SetPreferredWidth);
    t.Property("preferredHeight", &engine::LayoutHint::preferredHeight, &engine::LayoutHint::SetPreferredHeight);
    t.Property("flexibleWidth", &engine::LayoutHint::flexibleWidth, &engine::LayoutHint::SetFlexibleWidth);
    t.Property("flexibleHeight", &engine::LayoutHint::flexibleHeight, &engine::LayoutHint::SetFlexibleHeight);
    t.Property("layoutPriority", &engine::LayoutHint::priority, &engine::LayoutHint::SetPriority);
}
