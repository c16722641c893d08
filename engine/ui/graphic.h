#pragma once
// Graphic: the base of everything a canvas draws and hits (Image, RawImage,
// Text, MeshText). It needs a RectTransform on its object (one is added when
// missing as the graphic wakes).
//
//   color          the authored colour
//   raycastTarget  false: never hit
// The colour drawn is color x tint (set by a widget's colour tint) with the
// alpha multiplied by the effective group alpha above it (canvas_group.h).
// Graphics are hit by UiHitTester (ui_hit_tester.h); alpha does not matter.

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Graphic();
    ~Graphic() override;

    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c);
    // Keeps the colour and sets its alpha.
    void SetAlpha(float a);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Multiplier set by widget colour tints (white when none).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    // color x tint, alpha times the effective group alpha.
    Color drawColor() const;

    RectTransform* rectTransform() const;
    // The root canvas this graphic is drawn on, or null.
    Canvas* canvas() const;

    // Hit test against the graphic's own shape at a point in its local space
    // (inside its rectangle by default). Masks, groups and flags are checked
    // by the hit tester.
    virtual bool ContainsLocalPoint(Vector2 local) const;

    // Marks the graphic's layout (and that of layouts above it) for rebuild.
    void SetLayoutDirty();
    // Marks its drawing as changed (drawn state only; no layout effect).
    void SetVerticesDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }
    void ClearVerticesDirty() { verticesDirty_ = false; }

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    mutable CanvasGroupChain groups_;
};

}  // namespace engine
