#pragma once
// Draws a world through SDL2's 2D renderer: every active camera in depth
// order (lower first), each clearing its viewport to its clear colour, then
// the sprites and skeleton slots it sees by sorting layer and order, then the
// canvases it renders (overlay canvases last, over every camera): images,
// text labels and group alpha. The renderer is given, not owned, so the same
// drawing serves the window and the offscreen target of screenshots.

#include <string>

struct SDL_Renderer;

namespace engine {

class World;

class SdlSceneRenderer {
  public:
    explicit SdlSceneRenderer(SDL_Renderer* renderer);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    // Draws one frame of `world` into the renderer's target, whose size in
    // pixels is pixelWidth by pixelHeight. Does not present.
    void Draw(World& world, int pixelWidth, int pixelHeight);

  private:
    SDL_Renderer* renderer_;
};

// Writes what the renderer's target holds as a PNG file. False, with the
// reason in `error`, when reading the pixels or writing the file failed.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine
