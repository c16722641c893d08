#pragma once
// Screenshots: the world drawn by the scene renderer and written as PNG,
// either into the window's renderer (before it presents) or, for headless
// runs, into an offscreen software target of the given size. A failure is
// logged "Screenshot not written: <path>: <reason>" and returns false.

#include <string>

struct SDL_Renderer;

namespace engine {

class World;

class SdlScreenshot {
  public:
    // Draws `world` into `renderer` (pixelWidth x pixelHeight) and writes it.
    static bool DrawAndWrite(SDL_Renderer* renderer, World& world, int pixelWidth, int pixelHeight,
                             const std::string& path);
    // Writes what `renderer` holds now (already drawn this frame).
    static bool Write(SDL_Renderer* renderer, const std::string& path);
    // Draws `world` offscreen at pixelWidth x pixelHeight and writes it.
    static bool WriteOffscreen(World& world, int pixelWidth, int pixelHeight, const std::string& path);
};

}  // namespace engine
