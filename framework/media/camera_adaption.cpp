/*
 * Turns the design size and the screen's aspect into an orthographic size. Binding caches the
 * camera and adapts at once; Adapt picks the rule, and both rules end in ApplySize, which skips a
 * camera that is gone.
 */
#include "framework/media/camera_adaption.h"

#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_utils.h"

namespace VyrGame {

void CameraAdaption::OnInitialize() {
    VyrComponent::OnInitialize();
    _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (!_camera) {
        engine::Log::Error("CameraAdaption: the root camera object has no camera", transform().sceneObject().name());
        return;
    }
    Adapt();
}

void CameraAdaption::Adapt() {
    if (VyrUtils::IsAdaptHeight()) {
        AdaptByHeight();
    } else {
        AdaptByWidth();
    }
}

void CameraAdaption::AdaptByHeight() {
    ApplySize(Visitor::Settings().designHeight * 0.5f * 0.01f);
}

void CameraAdaption::AdaptByWidth() {
    // The casts keep the fraction: 1440x1080 gives 1.333, where integer division would give 1 and
    // a design width of 1920 would yield 9.6 instead of 7.2.
    float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    ApplySize(Visitor::Settings().designWidth / (2.0f * aspect) * 0.01f);
}

void CameraAdaption::ApplySize(float size) {
    if (_camera) _camera->SetOrthographicSize(size);
    if (Visitor::TopCamera) Visitor::TopCamera->SetOrthographicSize(size);
}

}  // namespace VyrGame
