#pragma once
// The back-key manager the launchers register: runs the back action
// whenever the back key (Escape, which the Android back button also
// produces) went down this frame.

#include "framework/core/base_back_manager.h"

namespace VyrGame {

class ExampleBackManager : public BaseBackManager {
  protected:
    void OnUpdate() override;
};

}  // namespace VyrGame
