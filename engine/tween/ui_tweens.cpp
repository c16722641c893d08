/*
 * Builds tweens on UI components by giving TweenProperty a getter and a setter for one property.
 * The component is handed to both as an argument, so they capture nothing. Where the property is
 * part of a larger value, the setter reads the whole value, changes that part and writes it back.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/component_tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::shared_ptr<ValueTween<float>> TweenAlpha(CanvasGroup& group, float to, float duration) {
    return TweenProperty<float>(
        group, to, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, const float& a) { g.SetAlpha(a); });
}

std::shared_ptr<ValueTween<Color>> TweenColor(Graphic& graphic, const Color& to, float duration) {
    return TweenProperty<Color>(
        graphic, to, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& c) { g.SetColor(c); });
}

std::shared_ptr<ValueTween<float>> TweenAlpha(Graphic& graphic, float to, float duration) {
    // A graphic's alpha lives in its colour, so a TweenColor started later on the same graphic
    // overwrites this alpha each frame.
    return TweenProperty<float>(
        graphic, to, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, const float& a) { g.SetColor(g.color().WithAlpha(a)); });
}

std::shared_ptr<ValueTween<Vector2>> TweenAnchoredPosition(RectTransform& rect, const Vector2& to,
                                                           float duration) {
    return TweenProperty<Vector2>(
        rect, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
}

std::shared_ptr<ValueTween<float>> TweenAnchoredPositionY(RectTransform& rect, float to, float duration) {
    return TweenProperty<float>(
        rect, to, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, const float& y) {
            // Read again at each step: if other code sets x to 30 meanwhile, 30 is written back
            // with the new y.
            Vector2 p = r.anchoredPosition();
            p.y = y;
            r.SetAnchoredPosition(p);
        });
}

}  // namespace engine
