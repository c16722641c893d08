#pragma once
// The health-advice step between login and logo: FlowAntiAddiction loads
// "AntiAddictionScene" and shows this view ("View/AntiAddictionView");
// showing it uncovers the screen over 0.2 s and hands over to the logo flow
// after 5 s of scaled game time (held while the time scale is 0).

#include <memory>

#include "engine/sched/routine.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class AntiAddictionView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/AntiAddictionView";
    static constexpr float kAdviceSeconds = 5.0f;
    static std::shared_ptr<AntiAddictionView> Instance();

  protected:
    void OnShowed() override;
    void OnClosed() override;

  private:
    engine::RoutineHandle handOver_;
};

}  // namespace Brinmor4
