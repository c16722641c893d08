/*
 * Shifts a UI rectangle on waking by the root canvas's width at that moment; later changes of the
 * canvas are not followed. Without a canvas or a rectangle of its own it warns and moves nothing.
 */
#include "game/screens/fix_ui_pos_by_width.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

void FixUIPosByWidth::OnAwake() {
    VyrGame::BaseObject::OnAwake();
    engine::RectTransform* canvas = VyrGame::Visitor::CanvasRect.get();
    engine::RectTransform* own = engine::RectTransform::Of(*this);
    if (canvas == nullptr || own == nullptr) {
        engine::Log::Warning(
            "FixUIPosByWidth: no canvas rectangle or no own rectangle on " + sceneObject().name(),
            "FixUIPosByWidth");
        return;
    }
    const float width = canvas->size().x;
    if (width <= kDesignWidth) return;
    engine::Vector2 p = own->anchoredPosition();
    // A canvas 2640 wide is 300 over the design, so direction 1 adds 150 and -1 takes 150 away.
    p.x += (width - kDesignWidth) * static_cast<float>(direction) * 0.5f;
    own->SetAnchoredPosition(p);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::FixUIPosByWidth, "Brinmor4.FixUIPosByWidth") {
    t.Base<VyrGame::BaseObject>();
    t.Field("direction", &Brinmor4::FixUIPosByWidth::direction);
}
