#pragma once
// The queued tip banner ("View/TipPopWindow", not modal): ShowTip queues a
// localization key; the keys are shown one after another, each sliding in
// from beyond the top edge over 0.5 s, staying 4 s and sliding out over
// 0.5 s, and the window closes once the queue is empty. The routines run on
// the persistent driver in scaled time.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/windows/banner_queue_window.h"
#include "game/windows/tip_bar.h"

namespace Brinmor4 {

class TipPopWindow : public BannerQueueWindow {
  public:
    static constexpr const char* kResource = "View/TipPopWindow";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 4.0f;

    static std::shared_ptr<TipPopWindow> Instance();

    TipPopWindow() : BannerQueueWindow("TipPopWindow", kSlideSeconds, kStaySeconds) {}

    // Queues `key` and shows it when no tip is showing.
    void ShowTip(std::string_view key) { Queue(std::string(key)); }

    TipBar* Bar() const { return _tipBar.get(); }

  protected:
    // Takes the "TipBar" child, keeps its place as the shown place and moves
    // it just beyond the top edge.
    void OnInitialize() override;
    engine::RectTransform* BannerRect() override { return _tipBar ? _tipBar->Rect() : nullptr; }
    void SetBannerText(const std::string& key) override {
        if (_tipBar) _tipBar->SetLabel(key);
    }

  private:
    engine::Ref<TipBar> _tipBar;
};

}  // namespace Brinmor4
