/*
 * Keeps a list of screen and showing pairs, searched in order by screen pointer. Showings enter
 * through GetOrCreateView and leave through CleanView, which CleanCache also uses. The low-memory
 * event of the application centre starts that clean-up, and the subscription lasts as long as the
 * manager.
 */
#include "framework/ui/base_view_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "framework/core/event_name.h"
#include "framework/core/game_center.h"
#include "framework/core/visitor.h"

namespace VyrGame {

BaseViewManager::BaseViewManager() {
    if (!Visitor::GameCenter) {
        engine::Log::Error("Screen manager made before Visitor.GameCenter: low-memory clean-up is off");
        return;
    }
    gameCenter_ = Visitor::GameCenter;
    Visitor::GameCenter->AddListener(EventName::LOW_MEMORY, EventHandle<>(this, &BaseViewManager::OnLowMemory));
}

BaseViewManager::~BaseViewManager() {
    // The weak pointer covers a centre that is destroyed first or was absent at construction;
    // there is then nothing to unsubscribe from.
    if (auto center = gameCenter_.lock())
        center->RemoveListener(EventName::LOW_MEMORY, EventHandle<>(this, &BaseViewManager::OnLowMemory));
}

std::shared_ptr<View> BaseViewManager::FindView(const std::shared_ptr<VyrScreen>& ui) const {
    for (const auto& [screen, view] : _cacheViews)
        if (screen == ui) return view;
    return nullptr;
}

std::shared_ptr<View> BaseViewManager::GetOrCreateView(const std::shared_ptr<VyrScreen>& ui) {
    std::shared_ptr<View> view = FindView(ui);
    if (!view) {
        view = std::make_shared<View>();
        _cacheViews.emplace_back(ui, view);
    }
    view->Bind(ui);
    return view;
}

void BaseViewManager::CleanView(const std::shared_ptr<VyrScreen>& ui) {
    auto it = std::find_if(_cacheViews.begin(), _cacheViews.end(), [&](const auto& e) { return e.first == ui; });
    if (it == _cacheViews.end()) return;
    // This copy keeps the showing alive past the erase. Erasing first means code run by Destroy no
    // longer finds it in the cache.
    std::shared_ptr<View> view = it->second;
    _cacheViews.erase(it);
    view->Destroy();
}

void BaseViewManager::CleanCache() {
    // Gathered first because CleanView erases from the list, which would break a loop running over
    // it.
    std::vector<std::shared_ptr<VyrScreen>> collected;
    for (const auto& [screen, view] : _cacheViews)
        if (!view->IsOpen() && !IsInUse(view)) collected.push_back(screen);
    for (const auto& screen : collected) CleanView(screen);
}

}  // namespace VyrGame
