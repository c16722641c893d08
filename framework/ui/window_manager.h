#pragma once
// The window manager (Visitor::Window): the stack of open windows on the
// window layer, bottom first, and the shared dimming backdrop kept directly
// below the topmost modal window.
//
// A window joins the open list when it is opened (before its template has
// loaded, so IsOpened, TopWindow and the back key see it at once) and leaves
// it when its closing starts. On a showing's first "SHOW" the layer is
// restacked (UpdateWindow) and "CHANGED" posted; on its "CLOSE" the window
// leaves the list, the layer is restacked when the window is modal, and
// "CHANGED" is posted. A window that cannot be shown (its template is
// missing) leaves the list at once.
//
// UpdateWindow walks the list top-down, moving each created window to the
// front of the layer (so they end up first among the layer's children in
// list order) and taking the first modal one as the backdrop's window: the
// backdrop goes right below it, starts at alpha 0, is activated and fades to
// that window's ModalAlpha over 0.3 s. Without a modal window the backdrop
// fades to 0 over 0.3 s and is then deactivated. Each restack first stops a
// fade still running, so a fade-out can never hide the backdrop of a
// window opened meanwhile.
//
// A backdrop tap reaches the topmost modal window (Internal_ClickModal).
// CleanCache keeps every showing of the open list.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/ui/base_ui_motion.h"
#include "framework/ui/base_view_manager.h"
#include "framework/ui/dark_modal.h"
#include "framework/ui/iui_param.h"
#include "framework/ui/vyr_window.h"

namespace VyrGame {

class WindowManager : public BaseViewManager {
  public:
    static constexpr float kModalFadeSeconds = 0.3f;

    WindowManager(engine::Transform* container, std::shared_ptr<DarkModal> darkModal);
    ~WindowManager() override;

    // Nothing when the window is already open (its new motion and parameter
    // are ignored).
    void Open(const std::shared_ptr<VyrScreen>& ui, std::shared_ptr<BaseUIMotion> motion = nullptr,
              UIParamPtr param = nullptr);
    // Closes an open window; nothing otherwise.
    void Close(const std::shared_ptr<VyrScreen>& ui, bool useEffect);
    // Closes every open window, bottom first.
    void CloseAll(bool useEffect);

    bool IsOpened(const std::shared_ptr<VyrScreen>& ui) const;
    // By simple class name.
    bool IsOpened(const std::type_info& type) const;
    template <class T>
    bool IsOpened() const {
        return IsOpened(typeid(T));
    }
    // The top entry of the open list when it is a window, or none.
    std::shared_ptr<VyrWindow> TopWindow() const;
    // Its simple class name, or "".
    std::string TopWindowName() const;
    bool IsTopWindow(const std::shared_ptr<VyrScreen>& ui) const;
    // The top window's exact class is T.
    template <class T>
    bool IsTopWindow() const {
        std::shared_ptr<VyrWindow> top = TopWindow();
        if (!top) return false;
        const VyrWindow& window = *top;
        return typeid(window) == typeid(T);
    }

    // The open list, bottom first.
    const std::vector<std::shared_ptr<View>>& OpenViews() const { return _showWindowList; }
    const std::shared_ptr<DarkModal>& Backdrop() const { return _darkModal; }
    // The topmost created modal window, or none.
    std::shared_ptr<VyrWindow> ModalWindow() const { return _modalWindow.lock(); }

  protected:
    bool IsInUse(const std::shared_ptr<View>& view) const override;

  private:
    void UpdateWindow();
    void ShowWhenReady(const std::shared_ptr<View>& view, const std::shared_ptr<VyrScreen>& ui,
                       const UIParamPtr& param);
    void Leave(const std::shared_ptr<View>& view);
    void OnViewShow(const std::shared_ptr<View>& view);
    void OnViewClose(const std::shared_ptr<View>& view);
    void OnClickModal();

    engine::Ref<engine::Transform> _container;
    std::vector<std::shared_ptr<View>> _showWindowList;
    std::shared_ptr<DarkModal> _darkModal;
    std::weak_ptr<VyrWindow> _modalWindow;
    // Held weakly by delayed shows, which outlive nothing of this manager.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace VyrGame
