#include "game/screens/camera_adaption_listener.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {

void CameraAdaptionListener::OnAwake() {
    VyrGame::BaseObject::OnAwake();
    if (!_camera) {
        engine::Log::Warning("CameraAdaptionListener: no camera on " + sceneObject().name(),
                             "CameraAdaptionListener");
        return;
    }
    // Without a launcher (a scene started on its own) no size was taken; a
    // size of zero would show nothing, so the camera keeps its own.
    if (GameUtility::CameraPreferredOrthoSize <= 0.0f) return;
    _camera->SetOrthographicSize(GameUtility::CameraPreferredOrthoSize);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::CameraAdaptionListener, "Brinmor4.CameraAdaptionListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("_camera", &Brinmor4::CameraAdaptionListener::_camera);
}
