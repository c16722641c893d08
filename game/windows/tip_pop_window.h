#pragma once
// The queued tip banner ("View/TipPopWindow", not modal): ShowTip queues a
// localization key; the keys are shown one after another, each sliding in
// from beyond the top edge over 0.5 s, staying 4 s and sliding out over
// 0.5 s, and the window closes once the queue is empty. The routines run on
// the persistent driver in scaled time.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/sched/routine.h"
#include "game/windows/tip_bar.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

class TipPopWindow : public WindowBase {
  public:
    static constexpr const char* kResource = "View/TipPopWindow";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 4.0f;

    static std::shared_ptr<TipPopWindow> Instance();

    TipPopWindow() { isModal = false; }

    // Queues `key` and shows it when no tip is showing.
    void ShowTip(std::string_view key);
    // Nothing while a tip shows; closes the window when the queue is empty;
    // else starts showing the oldest queued key.
    void Check();

    bool IsBusy() const { return _busy; }
    bool IsInitialized() const { return _initialized; }
    std::size_t QueuedCount() const { return _queue.size(); }
    engine::Vector2 ShowPos() const { return _showPos; }
    engine::Vector2 HidePos() const { return _hidePos; }
    TipBar* Bar() const { return _tipBar.get(); }

  protected:
    // Takes the "TipBar" child, keeps its place as the shown place and moves
    // it just beyond the top edge.
    void OnInitialize() override;

  private:
    static engine::Routine ShowRoutine(std::shared_ptr<TipPopWindow> self, std::string key);

    engine::Ref<TipBar> _tipBar;
    engine::Vector2 _showPos;
    engine::Vector2 _hidePos;
    bool _busy = false;
    bool _initialized = false;
    std::deque<std::string> _queue;
};

}  // namespace Brinmor4
