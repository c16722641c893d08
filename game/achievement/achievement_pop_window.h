#pragma once
// The achievement banner window ("View/AchievementPopWindow", not modal,
// never takes the back key). ShowAchievement queues a table row; the rows are
// shown one after another, each banner sliding in over 0.5 s, staying 2 s and
// sliding out over 0.5 s (scaled time, a routine on the persistent driver);
// the window closes once the queue is empty.

#include <deque>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/sched/routine.h"
#include "framework_data/config/achievement_cfg.h"
#include "game/achievement/achievement_bar.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

class AchievementPopWindow : public WindowBase {
  public:
    static constexpr const char* kResource = "View/AchievementPopWindow";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.0f;

    static std::shared_ptr<AchievementPopWindow> Instance();

    AchievementPopWindow() { isModal = false; }
    bool IsUseEsc() const override { return false; }

    void ShowAchievement(const VyrGame::AchievementVO& row);
    void Check();

    bool IsBusy() const { return _busy; }
    std::size_t QueuedCount() const { return _queue.size(); }
    engine::Vector2 ShowPos() const { return _showPos; }
    engine::Vector2 HidePos() const { return _hidePos; }
    AchievementBar* Bar() const { return _achievementBar.get(); }

  protected:
    void OnInitialize() override;

  private:
    static engine::Routine ShowRoutine(std::shared_ptr<AchievementPopWindow> self, std::string title);

    engine::Ref<AchievementBar> _achievementBar;
    engine::Vector2 _showPos;
    engine::Vector2 _hidePos;
    bool _busy = false;
    bool _initialized = false;
    std::deque<VyrGame::AchievementVO> _queue;
};

}  // namespace Brinmor4
