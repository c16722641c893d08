/*
 * Draws a world into an SDL renderer and saves what that renderer holds as a PNG. WriteOffscreen
 * makes a target of its own and passes its renderer to DrawAndWrite, which draws and then passes
 * the same renderer on to Write. Bad input and failures go through Fail, which logs the path with
 * a reason and returns false.
 */
#include "engine/app/sdl_screenshot.h"

#include "engine/log/log.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_scene_renderer.h"

namespace engine {

namespace {
bool Fail(const std::string& path, const std::string& why) {
    Log::Error("Screenshot not written: " + path + ": " + why);
    return false;
}
}  // namespace

bool SdlScreenshot::Write(SDL_Renderer* renderer, const std::string& path) {
    if (path.empty()) return Fail(path, "no file named");
    if (renderer == nullptr) return Fail(path, "no renderer");
    std::string error;
    // An error left empty on failure gets a general text, so the log line still carries a reason.
    if (!SaveRendererPng(renderer, path, error)) return Fail(path, error.empty() ? "write failed" : error);
    Log::Info("Screenshot written: " + path);
    return true;
}

bool SdlScreenshot::DrawAndWrite(SDL_Renderer* renderer, World& world, int pixelWidth, int pixelHeight,
                                 const std::string& path) {
    if (renderer == nullptr) return Fail(path, "no renderer");
    SdlSceneRenderer scene(renderer);
    scene.Draw(world, pixelWidth, pixelHeight);
    return Write(renderer, path);
}

bool SdlScreenshot::WriteOffscreen(World& world, int pixelWidth, int pixelHeight, const std::string& path) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return Fail(path, "the screen size is empty");
    SdlOffscreen target(pixelWidth, pixelHeight);
    if (target.renderer() == nullptr) return Fail(path, target.error());
    return DrawAndWrite(target.renderer(), world, pixelWidth, pixelHeight, path);
}

}  // namespace engine
