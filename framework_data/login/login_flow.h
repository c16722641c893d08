#pragma once
// Holder of the current login flow. The launcher obtains the game's flow
// through SmartLoginFlow() once and registers it as Visitor::LoginFlow.

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/programming_error.h"
#include "framework_data/login/base_login_flow.h"

namespace VyrGame {

class LoginFlow {
  public:
    LoginFlow() = delete;

    // The current flow; when there is none, a DefaultLoginFlow initialised
    // with slots enabled becomes current.
    static std::shared_ptr<BaseLoginFlow> SmartLoginFlow();
    // The current flow or none.
    static std::shared_ptr<BaseLoginFlow> CurrentLoginFlow() { return _loginFlow; }
    // Runs Init(enableSlot) on the flow when it is not none, then makes it
    // current (also when it is none).
    static void InitLoginFlow(std::shared_ptr<BaseLoginFlow> loginFlow, bool enableSlot);
    // The current flow when it is a T; a current flow of another class is a
    // programming error (engine::ProgrammingError); with none, a new T
    // initialised with enableSlot becomes current.
    template <class T>
    static std::shared_ptr<T> CreateCustomLoginFlow(bool enableSlot) {
        if (_loginFlow) {
            auto flow = std::dynamic_pointer_cast<T>(_loginFlow);
            if (!flow) {
                const BaseLoginFlow& current = *_loginFlow;
                throw engine::ProgrammingError(
                    std::string("LoginFlow.CreateCustomLoginFlow: the current login flow is a ") +
                    typeid(current).name() + ", not a " + typeid(T).name());
            }
            return flow;
        }
        auto flow = std::make_shared<T>();
        InitLoginFlow(flow, enableSlot);
        return flow;
    }
    // Destroys the current flow, when there is one, and forgets it.
    static void Clean();

  private:
    static inline std::shared_ptr<BaseLoginFlow> _loginFlow;
};

}  // namespace VyrGame
