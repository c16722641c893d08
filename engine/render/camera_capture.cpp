/*
 * Keeps one renderer for the whole program and uses it, or a plain fill, to produce the picture
 * that the image effects then change.
 */
#include "engine/render/camera_capture.h"

#include <utility>

#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/texture2d.h"

namespace engine {

namespace {

CameraCapture::Renderer& InstalledRenderer() {
    static CameraCapture::Renderer renderer;
    return renderer;
}

}  // namespace

void CameraCapture::SetRenderer(Renderer renderer) {
    InstalledRenderer() = std::move(renderer);
}

void CameraCapture::Render(const Camera& camera, Texture2D& target) {
    if (const Renderer& renderer = InstalledRenderer())
        renderer(camera, target);
    else
        target.Fill(Color8(camera.clearColor()));
    // Must come last, since effects work on the finished picture, whichever branch made it.
    ImageEffect::ApplyAll(camera, target);
}

}  // namespace engine
