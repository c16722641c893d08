/*
 * Creates, replaces and tears down the one current flow, running Init before a flow is stored so
 * that CurrentLoginFlow() does not return it uninitialised.
 */
#include "framework_data/login/login_flow.h"

#include "framework_data/login/default_login_flow.h"

namespace VyrGame {

std::shared_ptr<BaseLoginFlow> LoginFlow::SmartLoginFlow() {
    if (!_loginFlow) {
        auto flow = std::make_shared<DefaultLoginFlow>();
        flow->Init(true);
        _loginFlow = std::move(flow);
    }
    return _loginFlow;
}

void LoginFlow::InitLoginFlow(std::shared_ptr<BaseLoginFlow> loginFlow, bool enableSlot) {
    if (loginFlow) loginFlow->Init(enableSlot);
    _loginFlow = std::move(loginFlow);
}

void LoginFlow::Clean() {
    // Emptied before Destroy runs, so code called from there finds no current flow.
    std::shared_ptr<BaseLoginFlow> flow = std::move(_loginFlow);
    _loginFlow.reset();
    if (flow) flow->Destroy();
}

}  // namespace VyrGame
