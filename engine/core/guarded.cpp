/*
 * Turns a captured exception into one error line by rethrowing it locally to read its text; null
 * or non-standard exceptions log as unknown.
 */
#include "engine/core/guarded.h"

#include "engine/log/log.h"

namespace engine {

void LogException(std::string_view where, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string text(where);
    text += ": ";
    text += what;
    Log::Error(text);
}

}  // namespace engine
