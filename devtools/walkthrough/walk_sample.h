#pragma once
// A minimal launcher and button for sample content the walkthrough runner
// plays in its own tests (devtools/walkthrough/testdata), so the runner can
// be exercised on the shipped binary without the game's real launcher.
//
// SampleLauncher (scene type "Brinmor4.walk.SampleLauncher") builds the
// screen services a launcher builds: the application centre, the loader
// engine, the logic manager, the view manager on `viewLayer`, the backdrop
// ("Templates/DarkModal") and the window manager on `windowLayer`, and the
// back-key service; and the main save store, a file store named
// `storeName` in the data folder, loaded at once.
//
// SampleButton (scene type "Brinmor4.walk.SampleButton") reacts to pointer
// clicks on its object: it posts `eventName` on the program-wide event
// centre (with `eventArg` as text when not empty), then per `action`:
// "view" shows SampleView, "window" opens SampleWindow, "save" sets
// `saveKey` to `saveValue` in the main store (written by its auto-save),
// "quit" asks the application to quit.
// A drag that begins on it posts `dragEventName`.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/event_handlers.h"
#include "framework/core/base_frame_work.h"
#include "framework/ui/vyr_view.h"
#include "framework/ui/vyr_window.h"

namespace Brinmor4::walk {

class SampleView : public VyrGame::VyrView {};
class SampleWindow : public VyrGame::VyrWindow {};

class SampleLauncher : public VyrGame::BaseFrameWork {
  public:
    engine::Ref<engine::Transform> viewLayer;
    engine::Ref<engine::Transform> windowLayer;
    std::string storeName = "savedata";

  protected:
    void OnInitialized() override;
};

class SampleButton : public engine::Component,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler {
  public:
    std::string eventName;
    std::string eventArg;
    std::string action;
    std::string saveKey;
    std::string saveValue;
    std::string dragEventName;

    void HandlePointerClick(engine::PointerEventData& e) override;
    void HandleBeginDrag(engine::PointerEventData& e) override;
    // Drags are taken (so they start here) and otherwise ignored.
    void HandleDrag(engine::PointerEventData& e) override { (void)e; }
};

}  // namespace Brinmor4::walk
