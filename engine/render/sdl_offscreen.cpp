/*
 * Creates a 32-bit RGBA surface and a software renderer that draws into it; if either step fails,
 * renderer() stays null and error() holds SDL's message.
 */
#include "engine/render/sdl_offscreen.h"

#include <SDL.h>

namespace engine {

SdlOffscreen::SdlOffscreen(int pixelWidth, int pixelHeight) : width_(pixelWidth), height_(pixelHeight) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        error_ = std::string("offscreen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) error_ = std::string("offscreen renderer: ") + SDL_GetError();
}

SdlOffscreen::~SdlOffscreen() {
    // The renderer goes first, since it draws into the surface.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

}  // namespace engine
