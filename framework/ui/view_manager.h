#pragma once
// The view manager (Visitor::View): holds the one current full-screen view
// on the view layer and changes it.
//
// ChangeView(ui, motion, param): closes the current showing with its own
// motion; fetches or makes the showing of `ui` (on the view layer, with
// `motion`); makes it current; shows it at once when its template is there,
// else when the screen posts "UI_LOAD_COMPLETE"; posts "CHANGED" (before a
// delayed show). Changing to the current view closes it and shows it again.
//
// CleanCache keeps the current view's showing even while it waits for its
// template, so a low-memory notice never leaves the game without a view.

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "framework/ui/base_ui_motion.h"
#include "framework/ui/base_view_manager.h"
#include "framework/ui/iui_param.h"
#include "framework/ui/vyr_view.h"

namespace VyrGame {

class ViewManager : public BaseViewManager {
  public:
    explicit ViewManager(engine::Transform* container);

    void ChangeView(const std::shared_ptr<VyrScreen>& ui, std::shared_ptr<BaseUIMotion> motion = nullptr,
                    UIParamPtr param = nullptr);
    // Closes the screen's showing with its motion; the current view stays.
    void CloseView(const std::shared_ptr<VyrScreen>& ui);

    // The screen of the current showing when it is a view, or none.
    std::shared_ptr<VyrView> CurrentView() const;
    // specialKey of the current screen; "" without one.
    std::string CurrentViewSpecialKey() const;
    bool IsCurrentView(const std::shared_ptr<VyrScreen>& view) const;
    // By simple class name.
    bool IsCurrentView(const std::type_info& type) const;
    template <class T>
    bool IsCurrentView() const {
        return IsCurrentView(typeid(T));
    }

    engine::Transform* Container() const { return _container.get(); }

  protected:
    bool IsInUse(const std::shared_ptr<View>& view) const override { return view && view == _currentView; }

  private:
    engine::Ref<engine::Transform> _container;
    std::shared_ptr<View> _currentView;
};

}  // namespace VyrGame
