/*
 * Runs a camera object's enabled effects as a chain over one image, each starting from the result
 * before it.
 */
#include "engine/render/image_effect.h"

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"

ENGINE_REFLECT(engine::ImageEffect, "engine.ImageEffect") {}

namespace engine {

void ImageEffect::ApplyAll(const Camera& camera, Texture2D& image) {
    if (!camera.sceneObject().activeInHierarchy()) return;
    for (ImageEffect* effect : camera.sceneObject().GetComponents<ImageEffect>()) {
        if (!effect->isActiveAndEnabled()) continue;
        // A separate source object lets the effect read the previous result while it writes to
        // image, which is its destination.
        const Texture2D source = image;
        // The type name tells which effect the guarded call belongs to.
        RunGuarded(effect->typeName() + ".OnRenderImage", [&] { effect->OnRenderImage(source, image); });
    }
}

void ImageEffect::OnRenderImage(const Texture2D& source, Texture2D& destination) {
    destination.SetPixels32(source.GetPixels32());
}

}  // namespace engine
