/*
 * Opens the window, ties it to a world and serves the run loop with events, idle waits and
 * drawing. The services, the pump's size query and the scene renderer all borrow from the window,
 * so it is created first and released last. Sizes go from the window into the pump, and drawing
 * reads them there. The world is held by plain pointer and must outlive the front end.
 */
#include "engine/app/sdl_front_end.h"

#include <SDL.h>

#include "engine/app/sdl_screenshot.h"
#include "engine/core/world.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "engine/render/sdl_overlay.h"
#include "engine/render/sdl_scene_renderer.h"

namespace engine {

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(World& world, const SdlWindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
    if (!window) return nullptr;
    std::unique_ptr<SdlFrontEnd> f(new SdlFrontEnd());
    f->world_ = &world;
    f->window_ = std::move(window);
    f->services_ = std::make_unique<SdlPlatformServices>(f->window_->window());
    f->services_->ReadDisplay();
    f->pump_ = std::make_unique<SdlEventPump>(world.input());
    SdlWindow* w = f->window_.get();
    // The captured pointer stays valid because the destructor releases the pump before the window.
    f->pump_->SetPixelSizeQuery([w](int& width, int& height) { w->PixelSize(width, height); });
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    w->WindowSize(ww, wh);
    w->PixelSize(pw, ph);
    f->pump_->SetSizes(ww, wh, pw, ph);
    // Comes after SetSizes, because until then the pump reports a 1 x 1 drawing area.
    Screen::SetSize(f->pump_->pixelWidth(), f->pump_->pixelHeight());
    f->scene_ = std::make_unique<SdlSceneRenderer>(w->renderer());
    SystemInfo::SetGraphicsStrings(w->rendererName(), "SDL", "SDL " + json::IntToText(SDL_MAJOR_VERSION) + "." +
                                                                   json::IntToText(SDL_MINOR_VERSION) + "." +
                                                                   json::IntToText(SDL_PATCHLEVEL));
    Log::Info("Window " + json::IntToText(ww) + "x" + json::IntToText(wh) + " (drawing area " + json::IntToText(pw) +
              "x" + json::IntToText(ph) + "), renderer " + w->rendererName() +
              (w->vsync() && w->accelerated() ? ", vsync" : ", no vsync"));
    return f;
}

SdlFrontEnd::~SdlFrontEnd() {
    scene_.reset();
    pump_.reset();
    services_.reset();
    window_.reset();
}

void SdlFrontEnd::PumpEvents() { pump_->PumpAll(); }

bool SdlFrontEnd::ShouldIdle() const {
    return pump_->minimized() || (!pump_->focused() && !Application::runInBackground());
}

void SdlFrontEnd::WaitForEvents(int milliseconds) {
    SDL_Event event;
    // Takes at most one event; others stay queued for the next call. On a timeout the result is 0
    // and `event` is not filled in.
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) pump_->Handle(event);
    if (pump_->TakeRedraw()) DrawFrame();
}

bool SdlFrontEnd::DrawFrame(const std::string& screenshotPath) {
    // This draw meets any pending redraw request, so the next idle wait does not draw again for
    // it.
    pump_->TakeRedraw();
    scene_->Draw(*world_, pump_->pixelWidth(), pump_->pixelHeight());
    SdlOverlays::PaintAll(window_->renderer(), pump_->pixelWidth(), pump_->pixelHeight());
    // An empty path counts as success. A failed write still lets the frame be presented.
    const bool written = screenshotPath.empty() || SdlScreenshot::Write(window_->renderer(), screenshotPath);
    SDL_RenderPresent(window_->renderer());
    return written;
}

}  // namespace engine
