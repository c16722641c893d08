#include "game/achievement/achievement_pop_window.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/window_manager.h"
#include "game/windows/banner_slide.h"

namespace Brinmor4 {

std::shared_ptr<AchievementPopWindow> AchievementPopWindow::Instance() {
    return VyrGame::Visitor::Logic->Singleton<AchievementPopWindow>(kResource, false, nullptr);
}

void AchievementPopWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    _achievementBar = collector != nullptr ? collector->Get<AchievementBar>("AchievementBar") : nullptr;
    engine::RectTransform* rect = _achievementBar ? _achievementBar->Rect() : nullptr;
    if (rect == nullptr) {
        engine::Log::Error("AchievementPopWindow: the template has no AchievementBar with a rectangle",
                           "AchievementPopWindow");
    } else {
        _showPos = rect->anchoredPosition();
        _hidePos = engine::Vector2(_showPos.x, std::fabs(_showPos.y) + rect->size().y);
        rect->SetAnchoredPosition(_hidePos);
    }
    _initialized = true;
}

void AchievementPopWindow::ShowAchievement(const VyrGame::AchievementVO& row) {
    _queue.push_back(row);
    Check();
}

void AchievementPopWindow::Check() {
    if (_busy) return;
    if (_queue.empty()) {
        VyrGame::Visitor::Window->Close(Instance(), true);
        return;
    }
    std::string title = _queue.front().title;
    _queue.pop_front();
    auto self = std::static_pointer_cast<AchievementPopWindow>(shared_from_this());
    VyrGame::Visitor::Driver()->StartOneRoutine(ShowRoutine(std::move(self), std::move(title)));
}

engine::Routine AchievementPopWindow::ShowRoutine(std::shared_ptr<AchievementPopWindow> self, std::string title) {
    self->_busy = true;
    VyrGame::Visitor::Window->Open(self);
    if (!self->_initialized) {
        AchievementPopWindow* window = self.get();
        engine::detail::WaitAwaiter ready =
            engine::WaitUntil([window] { return window->_initialized || window->IsDistroyed(); });
        co_await ready;
    }
    if (self->IsDistroyed()) {
        self->_busy = false;
        co_return;
    }
    if (self->_achievementBar) self->_achievementBar->SetLabel(title);
    AchievementPopWindow* window = self.get();
    auto bar = [window] { return window->_achievementBar ? window->_achievementBar->Rect() : nullptr; };
    engine::Routine slide = SlideBannerInAndOut(bar, self->_showPos.y, self->_hidePos.y, kSlideSeconds, kStaySeconds);
    co_await slide;
    self->_busy = false;
    if (!self->IsDistroyed()) self->Check();
}

}  // namespace Brinmor4
