#pragma once
// Console login that succeeds at once without stores. Nothing in the game
// creates it.

#include "framework_data/login/base_login_flow.h"

namespace VyrGame {

class XBoxLoginFlow : public BaseLoginFlow {
  protected:
    void OnLoginHandle() override { LoginSuccessHandle(); }
};

}  // namespace VyrGame
