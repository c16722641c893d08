#pragma once
// One showing of a screen: the controller that the view and window managers
// keep per screen object. It runs the open and close steps in a fixed
// order, plays the screen motion when one is set, and posts its own events
// "SHOW", "SHOWED", "CLOSE", "CLOSED" with itself as the argument
// (EventHandle<std::shared_ptr<View>>).
//
// Show(ui, param): open; on first show the screen's template is built under
// the container and bound (OnInitialize runs then); activate; OnShowing and
// the screen's "SHOW"; the View's "SHOW"; then the motion forward (or at
// once) to OnShowed, "SHOWED" and the View's "SHOWED". A close asked for
// before the screen was open is carried out right after.
//
// Close(useEffect): when not open only remembered; else OnClosing, "CLOSE"
// (the screen loses its owner), the View's "CLOSE", then the motion backward
// (with effect) or at once to: not open, deactivated, OnClosed, "CLOSED",
// the View's "CLOSED"; a screen that is not cached is then destroyed with
// its showing emptied.
//
// A motion still running when a new show or close starts is cut short
// (Finish): the interrupted show or close never reaches its completion step.
//
// A screen whose template is missing gets no bound object: its show stops
// there, with no hook run and no event posted, and the showing stays closed
// (the window manager then drops it from its open list).
//
// Views live in std::shared_ptr.

#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/core/event_dispatcher.h"
#include "framework/ui/base_ui_motion.h"
#include "framework/ui/iui_param.h"
#include "framework/ui/vyr_screen.h"

namespace VyrGame {

class View : public EventDispatcher, public std::enable_shared_from_this<View> {
  public:
    View();
    ~View() override;

    // Makes this the screen's owning showing.
    void Bind(const std::shared_ptr<VyrScreen>& ui);
    void SetContainer(engine::Transform* container) { _container = engine::Ref<engine::Transform>(container); }
    // Cleans up the old motion first.
    void SetMotion(std::shared_ptr<BaseUIMotion> motion);

    void Show(const std::shared_ptr<VyrScreen>& ui, const UIParamPtr& param);
    void Close(bool useEffect);
    // Cleans up the motion, drops every listener, the motion, container and
    // parameter, and destroys the screen.
    void Destroy();

    bool IsOpen() const { return _isShow; }
    bool IsShowed() const { return _isShowed; }
    const std::shared_ptr<VyrScreen>& UI() const { return _ui; }
    const std::shared_ptr<BaseUIMotion>& Motion() const { return _motion; }
    engine::Transform* Container() const { return _container.get(); }

  private:
    void ShowComplete();
    void CloseComplete();
    void CleanMotion();
    void Post(std::string_view name);
    EventHandle<> ShowCompleteHandle();
    EventHandle<> CloseCompleteHandle();

    engine::Ref<engine::Transform> _container;
    std::shared_ptr<BaseUIMotion> _motion;
    bool _isShow = false;
    bool _isShowed = false;
    std::shared_ptr<VyrScreen> _ui;
    UIParamPtr _uiParam;
    bool _isAbort = false;
    bool _useEffectWhenClose = false;

    // Identities of the two motion listeners (they hold this View weakly).
    engine::DelegateToken showToken_;
    engine::DelegateToken closeToken_;
};

}  // namespace VyrGame
