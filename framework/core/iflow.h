#pragma once
// The interface of one stage of the program (a flow), kept by the flow
// manager: OnInit once when registered, OnEnter when it becomes current,
// OnLeave when another flow becomes current, OnShutDown when removed or when
// the manager shuts down.

namespace VyrGame {

class IFlow {
  public:
    virtual ~IFlow() = default;
    virtual void OnInit() = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnShutDown() = 0;
};

}  // namespace VyrGame
