/*
 * Writes the stored text at the level picked by the task's type, then finishes inside Start, so a
 * listener added after Start misses the completion event.
 */
#include "framework/behaviour/log_action.h"

#include "engine/log/log.h"

namespace VyrGame {

void LogAction::OnStartImplement() {
    switch (_errorType) {
        case ErrorType::Log:
            engine::Log::Info(_log);
            break;
        case ErrorType::Warning:
            engine::Log::Warning(_log);
            break;
        case ErrorType::Error:
            engine::Log::Error(_log);
            break;
        default:
            // A value outside the three levels writes nothing.
            break;
    }
    FinishCallBack();
}

}  // namespace VyrGame
