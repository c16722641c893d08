#pragma once
// The login: the program's first step after start-up, which loads the save
// stores and reports success or failure to its caller. A flow is idle, then
// busy from StartLogin until it reports; a login can be started again after
// it ended.
//
// The pending callbacks are taken and cleared before the one that applies is
// called, so a callback may start the next login.

#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace VyrGame {

class BaseLoginFlow : public std::enable_shared_from_this<BaseLoginFlow> {
  public:
    using SuccessHandle = engine::Delegate<>;
    // (reason)
    using FailHandle = engine::Delegate<std::string>;

    BaseLoginFlow() = default;
    virtual ~BaseLoginFlow() = default;
    BaseLoginFlow(const BaseLoginFlow&) = delete;
    BaseLoginFlow& operator=(const BaseLoginFlow&) = delete;

    // Only the first call counts: keeps enableSlot and runs OnInitHandle().
    void Init(bool enableSlot);
    // Ignored while a login runs; otherwise keeps both callbacks, becomes
    // busy and runs OnLoginHandle(). Init is not required.
    void StartLogin(SuccessHandle successHnadle, FailHandle failHandle);
    // Runs OnDestroyHandle().
    void Destroy();

    bool IsEnableSlot() const { return isEnableSlot; }
    // The last login succeeded.
    bool IsSuccess() const { return isSuccess; }
    bool IsBusy() const { return isBusy; }
    bool IsInit() const { return isInit; }

  protected:
    virtual void OnInitHandle() {}
    virtual void OnLoginHandle() = 0;
    virtual void OnDestroyHandle() {}

    void LoginSuccessHandle();
    void LoginFailHandle(const std::string& reason);

  private:
    SuccessHandle successHnadle;
    FailHandle failHandle;
    bool isBusy = false;
    bool isInit = false;
    bool isEnableSlot = false;
    bool isSuccess = false;
};

}  // namespace VyrGame
