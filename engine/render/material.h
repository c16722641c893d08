#pragma once
// Material: a shader (by name) with named texture and float parameters.
// Blit copies an image through the material: the shader registered under
// the material's shader name transforms it; a shader nobody registered
// copies the image unchanged. Shaders are CPU functions here (the same in
// headless and windowed runs), registered once by the module that owns them.
#include <functional>
#include <map>
#include <string>

namespace engine {

class Texture2D;

class Material {
  public:
    using Shader = std::function<void(const Material& material, const Texture2D& source, Texture2D& destination)>;

    explicit Material(std::string shaderName = "");

    const std::string& shaderName() const { return shaderName_; }

    // Textures are not owned: the caller keeps them alive while the material
    // refers to them (an effect sets its source image for one blit).
    void SetTexture(const std::string& name, const Texture2D* texture);
    const Texture2D* GetTexture(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    // Copies source into destination through the shader (sizes must match;
    // otherwise the destination is left unchanged and false returned).
    bool Blit(const Texture2D& source, Texture2D& destination) const;
    int blitCount() const { return blitCount_; }

    static void RegisterShader(const std::string& name, Shader shader);

  private:
    std::string shaderName_;
    std::map<std::string, const Texture2D*> textures_;
    std::map<std::string, float> floats_;
    mutable int blitCount_ = 0;
};

}  // namespace engine
