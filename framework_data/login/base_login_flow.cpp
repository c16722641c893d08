/*
 * Keeps the state and callbacks of one login at a time, while derived classes do the work and
 * report its end. StartLogin makes the flow busy, and exactly one report should follow to free it.
 */
#include "framework_data/login/base_login_flow.h"

#include <utility>

namespace VyrGame {

void BaseLoginFlow::Init(bool enableSlot) {
    if (isInit) return;
    isInit = true;
    isEnableSlot = enableSlot;
    OnInitHandle();
}

void BaseLoginFlow::StartLogin(SuccessHandle successHandle, FailHandle failHandle_) {
    if (isBusy) return;
    successHnadle = std::move(successHandle);
    failHandle = std::move(failHandle_);
    isBusy = true;
    OnLoginHandle();
}

void BaseLoginFlow::LoginSuccessHandle() {
    isSuccess = true;
    // Cleared before the callback runs, or a StartLogin made from inside it would be ignored.
    isBusy = false;
    SuccessHandle taken = std::move(successHnadle);
    successHnadle = nullptr;
    failHandle = nullptr;
    taken();
}

void BaseLoginFlow::LoginFailHandle(const std::string& reason) {
    isSuccess = false;
    isBusy = false;
    FailHandle taken = std::move(failHandle);
    successHnadle = nullptr;
    failHandle = nullptr;
    taken(reason);
}

void BaseLoginFlow::Destroy() {
    OnDestroyHandle();
}

}  // namespace VyrGame
