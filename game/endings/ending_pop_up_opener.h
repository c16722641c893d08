#pragma once
// EndingPopUpOpener<Pop>: the scene component of an ending scene that opens
// its pop-up on a tree event. When created it subscribes Open to
// Self::kOpenEvent and PopUpClosed to "PopUpClosed" on the global event centre;
// when destroyed it unsubscribes. Open shows the pop-up and remembers that
// this component opened it; PopUpClosed hides the live pop-up only then, so a
// "PopUpClosed" in a scene whose component never opened one hides nothing
// through it (an open pop-up still hides itself).

#include "framework/core/base_object.h"
#include "game/event_const.h"
#include "game/screens/global_listeners.h"

namespace Brinmor4 {

template <class Self, class Pop>
class EndingPopUpOpener : public VyrGame::BaseObject {
  public:
    void Open() {
        Pop::Show();
        _opened = true;
    }
    void PopUpClosed() {
        if (!_opened) return;
        if (Pop* pop = Pop::Current()) pop->PopUpClosed();
    }

    bool IsInitialized() const { return _initialized; }
    bool IsOpened() const { return _opened; }

  protected:
    void OnAwake() override {
        VyrGame::BaseObject::OnAwake();
        _listeners.Add(Self::kOpenEvent, VyrGame::EventHandle<>(this, &EndingPopUpOpener::Open));
        _listeners.Add(EventConst::PopUpClosed, VyrGame::EventHandle<>(this, &EndingPopUpOpener::PopUpClosed));
        _initialized = true;
    }
    void OnDestroyed() override {
        if (_initialized) _listeners.RemoveAll();
        VyrGame::BaseObject::OnDestroyed();
    }

  private:
    GlobalListeners _listeners;
    bool _initialized = false;
    bool _opened = false;
};

}  // namespace Brinmor4
