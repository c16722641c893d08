/*
 * Moves the object at start by the world-space gap between rightPoint and the right edge that the
 * scene camera shows. The test of canvas mode and width comes first, so a screen that needs no
 * shift returns before the camera or rightPoint is looked at, and logs no warning.
 */
#include "game/screens/align_right_position_on_start.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_utils.h"

namespace Brinmor4 {

void AlignRightPositionOnStart::OnStart() {
    VyrGame::BaseObject::OnStart();
    const int width = engine::Screen::width();
    if (VyrGame::VyrUtils::CanvasMatchMode() == 1 && width >= kDesignWidth) return;
    engine::Camera* camera = VyrGame::Visitor::SceneCamera();
    if (camera == nullptr || !rightPoint) {
        engine::Log::Warning(
            "AlignRightPositionOnStart: no scene camera or no rightPoint on " + sceneObject().name(),
            "AlignRightPositionOnStart");
        return;
    }
    // A camera that draws only the middle of the screen (bars beside a
    // level) ends at its own picture's edge: beyond it nothing is drawn.
    const float screenEdgeX =
        camera
            ->ScreenToWorld(engine::Vector3(static_cast<float>(width), engine::Screen::height() * 0.5f, 0.0f))
            .x;
    // The smaller x wins: bars at the sides put the viewport's edge left of the screen's.
    const float edgeX = std::min(screenEdgeX, camera->ViewportToWorld(engine::Vector3(1.0f, 0.5f, 0.0f)).x);
    engine::Vector3 p = transform().position();
    // Moves the whole object by the gap: with the edge at 9 and rightPoint at 7 it moves by 2,
    // which brings a rightPoint that moves with it to 9.
    p.x += edgeX - rightPoint->position().x;
    transform().SetPosition(p);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::AlignRightPositionOnStart, "Brinmor4.AlignRightPositionOnStart") {
    t.Base<VyrGame::BaseObject>();
    t.Field("rightPoint", &Brinmor4::AlignRightPositionOnStart::rightPoint);
}
