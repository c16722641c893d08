#pragma once
// The launcher base: the first scene holds one component derived from it.
// When created it keeps its scene object across scene loads, sets
// Visitor::IsReady and runs OnInitialized, where the subclass builds and
// registers the services (the application centre first, since every
// notice goes to it); before its first frame it runs OnLaunch, where the
// subclass starts the program. It forwards the application's pause, focus
// and quit notices to Visitor::GameCenter (ignored while that is not set).

#include "engine/core/component.h"

namespace VyrGame {

class BaseFrameWork : public engine::Component {
  protected:
    virtual void OnInitialized() {}
    virtual void OnLaunch() {}

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;

  private:
    // Posts "LOW_MEMORY" on the application centre without unloading
    // anything (a developer aid; nothing calls it).
    void FakeLowMemory();
};

}  // namespace VyrGame
