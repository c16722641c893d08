#pragma once
// Base of the game's flows. Registering a flow adds its OnUpdate to the
// driver's per-frame list; leaving it removes it, so OnUpdate runs from
// registration until the flow is first left and never after, even when the
// flow is entered again.

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/core/driver_manager.h"
#include "framework/core/iflow.h"

namespace Brinmor4 {

class Flow : public VyrGame::IFlow {
  public:
    Flow();
    ~Flow() override;
    void OnInit() override;
    void OnEnter() override {}
    void OnLeave() override;
    void OnShutDown() override {}

  protected:
    virtual void OnUpdate() {}

  private:
    engine::Delegate<> _update;
    // The driver the update is listed on (null when not listed).
    engine::Ref<VyrGame::DriverManager> _driver;
};

}  // namespace Brinmor4
