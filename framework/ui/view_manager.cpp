/*
 * Switches the single current view: closes the old showing, prepares the new one and shows it now
 * or when its template arrives. _currentView ties the methods together: ChangeView sets it before
 * the template is there, so the queries already answer for the new screen while it loads.
 */
#include "framework/ui/view_manager.h"

#include <utility>

#include "framework/core/event_name.h"
#include "framework/core/event_process.h"

namespace VyrGame {

ViewManager::ViewManager(engine::Transform* container) : _container(container) {}

void ViewManager::ChangeView(const std::shared_ptr<VyrScreen>& ui, std::shared_ptr<BaseUIMotion> motion,
                             UIParamPtr param) {
    if (!ui) return;
    if (_currentView) _currentView->Close(true);

    std::shared_ptr<View> view = GetOrCreateView(ui);
    view->SetContainer(_container.get());
    // When ui is already the current screen, a close motion begun just above is cut short here.
    view->SetMotion(std::move(motion));
    _currentView = view;

    if (ui->IsTemplateComplete()) {
        view->Show(ui, param);
    } else {
        // Weak, so a pending load keeps neither the showing nor the screen alive; if either is
        // gone, nothing is shown.
        std::weak_ptr<View> weakView = view;
        std::weak_ptr<VyrScreen> weakUi = ui;
        EventProcess<>::Create(*ui, EventName::UI_LOAD_COMPLETE, EventHandle<>([weakView, weakUi, param] {
                                   auto v = weakView.lock();
                                   auto u = weakUi.lock();
                                   if (v && u) v->Show(u, param);
                               }),
                               true);
    }
    DispatchEvent(EventName::CHANGED);
}

void ViewManager::CloseView(const std::shared_ptr<VyrScreen>& ui) {
    if (!ui) return;
    GetOrCreateView(ui)->Close(true);
}

std::shared_ptr<VyrView> ViewManager::CurrentView() const {
    if (!_currentView) return nullptr;
    return std::dynamic_pointer_cast<VyrView>(_currentView->UI());
}

std::string ViewManager::CurrentViewSpecialKey() const {
    if (!_currentView || !_currentView->UI()) return "";
    return _currentView->UI()->specialKey;
}

bool ViewManager::IsCurrentView(const std::shared_ptr<VyrScreen>& view) const {
    return _currentView && view && _currentView->UI() == view;
}

bool ViewManager::IsCurrentView(const std::type_info& type) const {
    if (!_currentView || !_currentView->UI()) return false;
    const VyrScreen& screen = *_currentView->UI();
    // typeid on the reference gives the screen's run-time class, so asking for one of its base
    // classes doesn't match.
    return engine::TypeNameOf(typeid(screen)) == engine::TypeNameOf(type);
}

}  // namespace VyrGame
