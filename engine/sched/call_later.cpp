/*
 * Calls a method by name on the components of one object, looking it up in the type registry and
 * checking the argument kind before each call.
 */
#include "engine/sched/call_later.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace engine {

int CallByName(SceneObject& object, std::string_view name, const MethodArg& arg, bool requireReceiver) {
    // Refs are gathered first because a called method may add or destroy components during the
    // loop; one that is gone reads as null and is skipped.
    std::vector<Ref<Component>> comps;
    for (Component* c : object.components()) comps.emplace_back(c);
    int receivers = 0;
    bool found = false;
    for (const Ref<Component>& cr : comps) {
        Component* c = cr.get();
        if (c == nullptr) continue;
        const TypeInfo* t = c->typeInfo();
        const MethodInfo* m = t ? t->FindMethod(name) : nullptr;
        if (m == nullptr) continue;
        // Set before the kind check, so a mismatch logs its own error without a second "no
        // receiver" line.
        found = true;
        if (m->arg != KindOf(arg)) {
            Log::Error("CallByName: " + t->simpleName + "." + std::string(name) + " takes " +
                           std::string(ToString(m->arg)) + ", not " + std::string(ToString(KindOf(arg))),
                       object.name());
            continue;
        }
        CallMethod(*c, name, arg);
        ++receivers;
    }
    if (!found && requireReceiver) {
        Log::Error("CallByName: no receiver for " + std::string(name) + " on " + object.name(),
                   object.name());
    }
    return receivers;
}

}  // namespace engine
