#pragma once
// Calls by registered method name (reflect/method_table.h).
//
// Delayed calls: Component::CallLater / CancelCallLater / IsCallPending (the
// scheduler keeps them). Unknown names log
// "CallLater: <TypeName> has no method <name>" at error level.
//
// CallByName calls the method `name` on every component of an object that
// registers one, in component order (disabled components included). With
// requireReceiver and no receiver the error
// "CallByName: no receiver for <name> on <object name>" is logged; without
// it nothing happens. Exceptions in a receiver are logged
// "<TypeName>.<name>: <what>" and the next receiver runs. Returns the number
// of receivers called.

#include <string_view>

#include "engine/reflect/method_table.h"

namespace engine {

class SceneObject;

int CallByName(SceneObject& object, std::string_view name, const MethodArg& arg = {},
               bool requireReceiver = true);

}  // namespace engine
