/*
 * Prepares a scene camera on waking: first its orthographic size, then a viewport of the design's
 * aspect, which a screen size listener works out again on later changes. Waking and listener share
 * FitViewport, which reads the design size from the settings on each call and leaves the
 * arithmetic to the static DesignViewport. The listener's id is held from OnAwake to OnDestroyed,
 * with -1 for none.
 */
#include "game/screens/camera_adaption_listener.h"

#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_setting.h"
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
    if (GameUtility::CameraPreferredOrthoSize > 0.0f) _camera->SetOrthographicSize(GameUtility::CameraPreferredOrthoSize);
    FitViewport(engine::Screen::width(), engine::Screen::height());
    if (_sizeListener < 0) {
        engine::Ref<CameraAdaptionListener> self(this);
        _sizeListener = engine::Screen::AddSizeListener([self](int width, int height) {
            // The reference is tested on each call, so a size change that finds it empty does
            // nothing.
            if (self) self->FitViewport(width, height);
        });
    }
}

void CameraAdaptionListener::OnDestroyed() {
    if (_sizeListener >= 0) engine::Screen::RemoveSizeListener(_sizeListener);
    _sizeListener = -1;
    VyrGame::BaseObject::OnDestroyed();
}

engine::Rect CameraAdaptionListener::DesignViewport(int screenWidth, int screenHeight, float designAspect) {
    // Without a usable screen or design the whole screen is used, which also avoids a division by
    // zero; the negated test catches a NaN aspect too.
    if (screenWidth <= 0 || screenHeight <= 0 || !(designAspect > 0.0f)) return engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (aspect > designAspect) {
        // For 1600x500 the aspect is 3.2 against a design of 1.778, so the width is 0.556 and x is
        // 0.222.
        const float width = designAspect / aspect;
        return engine::Rect((1.0f - width) * 0.5f, 0.0f, width, 1.0f);
    }
    // For 1080x1920 the aspect is 0.5625, so the height is 0.316 and y is 0.342; an equal aspect
    // gives the full screen.
    const float height = aspect / designAspect;
    return engine::Rect(0.0f, (1.0f - height) * 0.5f, 1.0f, height);
}

void CameraAdaptionListener::FitViewport(int screenWidth, int screenHeight) {
    if (!_camera) return;
    const VyrGame::VyrSetting& settings = VyrGame::Visitor::Settings();
    // A design height of zero or less becomes aspect 0, which DesignViewport answers with the full
    // viewport.
    const float designAspect = settings.designHeight > 0.0f ? settings.designWidth / settings.designHeight : 0.0f;
    _camera->SetRect(DesignViewport(screenWidth, screenHeight, designAspect));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::CameraAdaptionListener, "Brinmor4.CameraAdaptionListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("_camera", &Brinmor4::CameraAdaptionListener::_camera);
}
