#pragma once
// A window: a screen that stacks over the current view (WindowManager).
//   isModal (true)              wants the dimming backdrop below it
//   modalAlpha (0.6)            backdrop opacity while it is the topmost modal window
//   closeIfTouchOutside (false) a tap on the backdrop closes it
// Subclasses set the fields in their constructors or override the
// properties. The base window takes the back key (IsUseEsc) and closes
// itself with its motion on it.
//
// Close, OnBack and the backdrop tap act through the owning showing; a
// window without one (not open, or its closing has started) ignores them.

#include "framework/ui/vyr_screen.h"

namespace VyrGame {

class VyrWindow : public VyrScreen {
  public:
    bool isModal = true;
    float modalAlpha = 0.6f;
    bool closeIfTouchOutside = false;

    virtual bool IsModal() const { return isModal; }
    virtual float ModalAlpha() const { return modalAlpha; }
    virtual bool CloseIfTouchOutside() const { return closeIfTouchOutside; }
    virtual bool IsUseEsc() const { return true; }

    // Closes through the owning showing (nothing without one).
    void Close(bool useEffect);
    // Called by the window manager when the backdrop is tapped while this is
    // the topmost modal window.
    void Internal_ClickModal();

    // Sibling index of the bound object when it carries a RectTransform;
    // otherwise reads 0 and ignores writes.
    int Depth() const;
    void SetDepth(int depth);

  protected:
    virtual void OnClickModalHandle();
    void OnBack() override;
};

}  // namespace VyrGame
