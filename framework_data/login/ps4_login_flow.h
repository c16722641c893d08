#pragma once
// Console login that succeeds at once without stores. Nothing in the game
// creates it.

#include "framework_data/login/default_login_flow.h"

namespace VyrGame {

class PS4LoginFlow : public DefaultLoginFlow {
  protected:
    void OnLoginHandle() override { LoginSuccessHandle(); }
};

}  // namespace VyrGame
