/*
 * Keeps one program-wide table from shader name to function and runs image copies through it. Blit
 * looks the name up on each call, so a shader registered after the material was made still takes
 * effect.
 */
#include "engine/render/material.h"

#include "engine/render/texture2d.h"

namespace engine {

namespace {

std::map<std::string, Material::Shader>& Shaders() {
    // Built on first use, so a shader may be registered during static initialization in any order.
    static std::map<std::string, Material::Shader> shaders;
    return shaders;
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

void Material::SetTexture(const std::string& name, const Texture2D* texture) { textures_[name] = texture; }

const Texture2D* Material::GetTexture(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetFloat(const std::string& name, float value) { floats_[name] = value; }

float Material::GetFloat(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::Blit(const Texture2D& source, Texture2D& destination) const {
    if (source.width() != destination.width() || source.height() != destination.height()) return false;
    // Counted once the sizes match, so plain copies count and refused blits do not.
    ++blitCount_;
    const auto it = Shaders().find(shaderName_);
    if (it != Shaders().end() && it->second) {
        it->second(*this, source, destination);
    } else if (&source != &destination) {
        destination.SetPixels32(source.GetPixels32());
    }
    return true;
}

// Registering a name again replaces its shader.
void Material::RegisterShader(const std::string& name, Shader shader) { Shaders()[name] = std::move(shader); }

}  // namespace engine
