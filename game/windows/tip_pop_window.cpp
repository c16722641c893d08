#include "game/windows/tip_pop_window.h"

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

std::shared_ptr<TipPopWindow> TipPopWindow::Instance() {
    return VyrGame::Visitor::Logic->Singleton<TipPopWindow>(kResource, false, nullptr);
}

void TipPopWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    _tipBar = collector != nullptr ? collector->Get<TipBar>("TipBar") : nullptr;
    engine::RectTransform* rect = _tipBar ? _tipBar->Rect() : nullptr;
    if (rect == nullptr) {
        // The tips still run their course (and the window still closes);
        // there is only nothing to move.
        engine::Log::Error("TipPopWindow: the template has no TipBar with a rectangle", "TipPopWindow");
    } else {
        _showPos = rect->anchoredPosition();
        _hidePos = engine::Vector2(_showPos.x, std::fabs(_showPos.y) + rect->size().y);
        rect->SetAnchoredPosition(_hidePos);
    }
    _initialized = true;
}

void TipPopWindow::ShowTip(std::string_view key) {
    _queue.emplace_back(key);
    Check();
}

void TipPopWindow::Check() {
    if (_busy) return;
    if (_queue.empty()) {
        VyrGame::Visitor::Window->Close(Instance(), true);
        return;
    }
    std::string key = std::move(_queue.front());
    _queue.pop_front();
    auto self = std::static_pointer_cast<TipPopWindow>(shared_from_this());
    VyrGame::Visitor::Driver()->StartOneRoutine(ShowRoutine(std::move(self), std::move(key)));
}

engine::Routine TipPopWindow::ShowRoutine(std::shared_ptr<TipPopWindow> self, std::string key) {
    self->_busy = true;
    VyrGame::Visitor::Window->Open(self);
    if (!self->_initialized) {
        // The condition holds a raw pointer (self keeps the window alive) and
        // the awaiter is a named local: no temporary owning a reference is
        // made inside the co_await expression.
        TipPopWindow* window = self.get();
        engine::detail::WaitAwaiter ready =
            engine::WaitUntil([window] { return window->_initialized || window->IsDistroyed(); });
        co_await ready;
    }
    if (self->IsDistroyed()) {
        self->_busy = false;
        co_return;
    }
    if (self->_tipBar) self->_tipBar->SetLabel(key);
    TipPopWindow* window = self.get();
    auto bar = [window] { return window->_tipBar ? window->_tipBar->Rect() : nullptr; };
    engine::Routine slide = SlideBannerInAndOut(bar, self->_showPos.y, self->_hidePos.y, kSlideSeconds, kStaySeconds);
    co_await slide;
    self->_busy = false;
    if (!self->IsDistroyed()) self->Check();
}

}  // namespace Brinmor4
