#pragma once
// A task that writes one line to the engine log and completes at once
// (inside Start).

#include <string>

#include "framework/behaviour/node_action.h"

namespace VyrGame {

class LogAction : public NodeAction {
  public:
    enum class ErrorType { Log = 0, Warning = 1, Error = 2 };

    LogAction(std::string log, ErrorType errorType) : _log(std::move(log)), _errorType(errorType) {}

    const std::string& Text() const { return _log; }
    ErrorType Type() const { return _errorType; }

  protected:
    void OnStartImplement() override;

  private:
    const std::string _log;
    const ErrorType _errorType;
};

}  // namespace VyrGame
