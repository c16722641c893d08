/*
 * Slides a camera's picture sideways with a pixel pass run on the CPU. OnRenderImage puts the
 * source picture and the strength into the material and blits; the pass reads both back by name,
 * so the names used on the two sides must match. The pass is registered during static
 * initialisation under "Shake", which is also the default of ShakeShader.
 */
#include "framework/effect/shake.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_registry.h"
#include "engine/render/texture2d.h"

ENGINE_REFLECT(VyrGame::Shake, "VyrGame.Shake") {
    t.Base<engine::ImageEffect>();
    t.Field("ShakeShader", &VyrGame::Shake::ShakeShader);
    t.Field("intensity", &VyrGame::Shake::intensity);
}

namespace VyrGame {

namespace {

// The "Shake" shader: every row moves right by intensity percent of the
// width, the left edge column filling the gap.
void ShakeShaderPass(const engine::Material& material, const engine::Texture2D& source,
                     engine::Texture2D& destination) {
    const engine::Texture2D* image = material.GetTexture("iChannel0");
    const engine::Texture2D& input = image != nullptr ? *image : source;
    const int w = input.width();
    const int h = input.height();
    // The shift is rounded to whole pixels: width 1920 at intensity 1 gives 19.2, so dx is 19. A
    // negative intensity gives a negative dx and moves the picture left.
    const int dx = static_cast<int>(std::nearbyint(material.GetFloat("intensity") * static_cast<float>(w) / 100.0f));
    std::vector<engine::Color8> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Each output pixel reads from x - dx. With dx 19, columns 0 to 19 all read column 0 and
    // column 20 reads column 1; with a negative dx the right edge column is repeated instead.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                input.GetPixel(std::clamp(x - dx, 0, std::max(w - 1, 0)), y);
    destination.SetPixels32(out);
}

// The comma expression runs the registration for its side effect and then yields true, so a
// constant can carry it.
[[maybe_unused]] const bool kShaderRegistered = (engine::Material::RegisterShader("Shake", ShakeShaderPass), true);

}  // namespace

engine::Material& Shake::Mat() {
    // The shader name is read only here, so changing ShakeShader after the first call leaves the
    // existing material as it is.
    if (!_material) _material = std::make_shared<engine::Material>(ShakeShader);
    return *_material;
}

void Shake::OnRenderImage(const engine::Texture2D& source, engine::Texture2D& destination) {
    engine::Material& m = Mat();
    m.SetTexture("iChannel0", &source);
    m.SetFloat("intensity", intensity);
    m.Blit(source, destination);
    m.SetTexture("iChannel0", nullptr);  // the source lives only for this pass
}

}  // namespace VyrGame
