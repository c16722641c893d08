/*
 * Guards the call of a hook, since calling an empty std::function would throw
 * std::bad_function_call.
 */
#include "game/views/view_hooks.h"

#include <string>

#include "engine/log/log.h"

namespace Brinmor4 {

bool ViewHooks::Run(const Action& action, std::string_view what) {
    if (!action) {
        engine::Log::Info(std::string(what) + ": not available", "ViewHooks");
        return false;
    }
    action();
    return true;
}

}  // namespace Brinmor4
