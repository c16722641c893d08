#pragma once
// An offscreen drawing target: a software SDL renderer over a surface of a
// fixed pixel size, for screenshots of headless runs (no window, no display).

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlOffscreen {
  public:
    SdlOffscreen(int pixelWidth, int pixelHeight);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // Null when the surface or renderer could not be made (see error()).
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace engine
