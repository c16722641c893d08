#pragma once
// The achievement banner window ("View/AchievementPopWindow", not modal,
// never takes the back key). ShowAchievement queues a table row; the rows are
// shown one after another, each banner sliding in over 0.5 s, staying 2 s and
// sliding out over 0.5 s (scaled time, a routine on the persistent driver);
// the window closes once the queue is empty.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework_data/config/achievement_cfg.h"
#include "game/achievement/achievement_bar.h"
#include "game/windows/banner_queue_window.h"

namespace Brinmor4 {

class AchievementPopWindow : public BannerQueueWindow {
  public:
    static constexpr const char* kResource = "View/AchievementPopWindow";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.0f;

    static std::shared_ptr<AchievementPopWindow> Instance();

    AchievementPopWindow() : BannerQueueWindow("AchievementPopWindow", kSlideSeconds, kStaySeconds) {}
    bool IsUseEsc() const override { return false; }

    // Queues the row's title.
    void ShowAchievement(const VyrGame::AchievementVO& row) { Queue(row.title); }

    AchievementBar* Bar() const { return _achievementBar.get(); }

  protected:
    void OnInitialize() override;
    engine::RectTransform* BannerRect() override { return _achievementBar ? _achievementBar->Rect() : nullptr; }
    void SetBannerText(const std::string& title) override {
        if (_achievementBar) _achievementBar->SetLabel(title);
    }

  private:
    engine::Ref<AchievementBar> _achievementBar;
};

}  // namespace Brinmor4
