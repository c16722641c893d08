#pragma once
// Shake: a full-screen image effect on a camera. After the camera renders,
// the picture goes through a material of the "Shake" shader with the picture
// as "iChannel0" and `intensity` as "intensity"; the shader offsets the image
// sideways by intensity percent of its width (0: unchanged). The camera-shake
// tree node drives it through `intensity` and the enabled flag.
#include <memory>
#include <string>

#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace VyrGame {

class Shake : public engine::ImageEffect {
  public:
    std::string ShakeShader = "Shake";
    float intensity = 1.0f;

    // The material, made from ShakeShader on first use.
    engine::Material& Mat();
    void SetIntensity(float value) { intensity = value; }
    float GetIntensity() const { return intensity; }

  protected:
    void OnRenderImage(const engine::Texture2D& source, engine::Texture2D& destination) override;

  private:
    std::shared_ptr<engine::Material> _material;
};

}  // namespace VyrGame
