#pragma once
// BannerQueueWindow: a window that shows queued texts one at a time on a
// banner that slides in, stays and slides out (SlideBannerInAndOut), and
// closes once the queue is empty. The tip window and the achievement window
// are its two kinds; each names its banner and how a text is put on it.
//
//   class TipPopWindow : public BannerQueueWindow {
//     TipPopWindow() : BannerQueueWindow("TipPopWindow", 0.5f, 4.0f) {}
//     void OnInitialize() override { ...find the bar...; PlaceBanner(bar->Rect(), "TipBar"); }
//     engine::RectTransform* BannerRect() override;
//     void SetBannerText(const std::string& text) override;
//   };
//
// The banner is placed on initialization: its place in the template is
// where it shows, and it waits just beyond the top edge. A text queued
// before the template has loaded waits for it. Without a banner the course
// still runs its length (and the window still closes); there is only
// nothing to move. The routines run on the persistent driver, in scaled
// time.

#include <deque>
#include <memory>
#include <string>

#include "engine/math/vector2.h"
#include "engine/sched/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

class BannerQueueWindow : public WindowBase {
  public:
    // Nothing while a banner shows; closes the window when the queue is
    // empty; else starts showing the oldest queued text.
    void Check();

    bool IsBusy() const { return _busy; }
    bool IsInitialized() const { return _initialized; }
    std::size_t QueuedCount() const { return _queue.size(); }
    engine::Vector2 ShowPos() const { return _showPos; }
    engine::Vector2 HidePos() const { return _hidePos; }

  protected:
    // `logName` names the window in its log lines.
    BannerQueueWindow(std::string logName, float slideSeconds, float staySeconds);

    // Queues `text` and shows it when no banner is showing.
    void Queue(std::string text);
    // Called by the kind's OnInitialize once it has found its banner (or
    // not: null logs the missing `bannerName` as an error).
    void PlaceBanner(engine::RectTransform* rect, const std::string& bannerName);

    virtual engine::RectTransform* BannerRect() = 0;
    virtual void SetBannerText(const std::string& text) = 0;

  private:
    static engine::Routine ShowRoutine(std::shared_ptr<BannerQueueWindow> self, std::string text);

    std::string _logName;
    float _slideSeconds;
    float _staySeconds;
    engine::Vector2 _showPos;
    engine::Vector2 _hidePos;
    bool _busy = false;
    bool _initialized = false;
    std::deque<std::string> _queue;
};

}  // namespace Brinmor4
