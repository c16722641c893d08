#include "engine/render/sdl_scene_renderer.h"

#include <SDL.h>

namespace engine {

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlSceneRenderer::~SdlSceneRenderer() = default;

void SdlSceneRenderer::Draw(World& /*world*/, int /*pixelWidth*/, int /*pixelHeight*/) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

bool SaveRendererPng(SDL_Renderer* /*renderer*/, const std::string& /*path*/, std::string& error) {
    error = "screenshots are not available yet";
    return false;
}

}  // namespace engine
