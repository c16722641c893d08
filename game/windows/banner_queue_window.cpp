/*
 * Plays queued texts through a cycle between Check and ShowRoutine. Check takes the oldest text
 * and starts the routine, which marks the window busy, opens it, waits for PlaceBanner, runs the
 * slide and calls Check again. That last call shows the next text or closes the window.
 */
#include "game/windows/banner_queue_window.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/ui/window_manager.h"
#include "game/windows/banner_slide.h"

namespace Brinmor4 {

BannerQueueWindow::BannerQueueWindow(std::string logName, float slideSeconds, float staySeconds)
    : _logName(std::move(logName)), _slideSeconds(slideSeconds), _staySeconds(staySeconds) {
    isModal = false;
}

void BannerQueueWindow::PlaceBanner(engine::RectTransform* rect, const std::string& bannerName) {
    if (rect == nullptr) {
        engine::Log::Error(_logName + ": the template has no " + bannerName + " with a rectangle", _logName);
    } else {
        _showPos = rect->anchoredPosition();
        // With y at -40 and a height of 80 the hidden y is 40 + 80 = 120; x stays the same.
        _hidePos = engine::Vector2(_showPos.x, std::fabs(_showPos.y) + rect->size().y);
        rect->SetAnchoredPosition(_hidePos);
    }
    // Set even without a rectangle, because ShowRoutine waits for this flag and would otherwise
    // not go on.
    _initialized = true;
}

void BannerQueueWindow::Queue(std::string text) {
    _queue.push_back(std::move(text));
    Check();
}

void BannerQueueWindow::Check() {
    // A text queued meanwhile is not lost: the running routine calls Check when it ends.
    if (_busy) return;
    auto self = std::static_pointer_cast<BannerQueueWindow>(shared_from_this());
    if (_queue.empty()) {
        VyrGame::Visitor::Window->Close(self, true);
        return;
    }
    std::string text = std::move(_queue.front());
    _queue.pop_front();
    VyrGame::Visitor::Driver()->StartOneRoutine(ShowRoutine(std::move(self), std::move(text)));
}

engine::Routine BannerQueueWindow::ShowRoutine(std::shared_ptr<BannerQueueWindow> self, std::string text) {
    // Set before Open, so a Check made during the opening cannot start a second banner.
    self->_busy = true;
    VyrGame::Visitor::Window->Open(self);
    BannerQueueWindow* window = self.get();
    if (!self->_initialized) {
        // The condition holds a raw pointer (self keeps the window alive) and
        // the awaiter is a named local: no temporary owning a reference is
        // made inside the co_await expression.
        engine::detail::WaitAwaiter ready =
            engine::WaitUntil([window] { return window->_initialized || window->IsDistroyed(); });
        co_await ready;
    }
    if (self->IsDistroyed()) {
        self->_busy = false;
        co_return;
    }
    self->SetBannerText(text);
    auto bar = [window] { return window->BannerRect(); };
    engine::Routine slide =
        SlideBannerInAndOut(bar, self->_showPos.y, self->_hidePos.y, self->_slideSeconds, self->_staySeconds);
    co_await slide;
    self->_busy = false;
    if (!self->IsDistroyed()) self->Check();
}

}  // namespace Brinmor4
