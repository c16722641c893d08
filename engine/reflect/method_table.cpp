/*
 * Turns a method name and a variant argument into a guarded call on a registered object. The
 * argument's kind steers the lookup, and the object pointer is moved to the declaring type before
 * the call.
 */
#include "engine/reflect/method_table.h"

#include "engine/core/guarded.h"
#include "engine/reflect/type_registry.h"

namespace engine {

std::string_view ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "nothing";
}

ArgKind KindOf(const MethodArg& arg) {
    // The case numbers follow the order of the alternatives in MethodArg, so the two must change
    // together.
    switch (arg.index()) {
        case 1:
            return ArgKind::Bool;
        case 2:
            return ArgKind::Int;
        case 3:
            return ArgKind::Float;
        case 4:
            return ArgKind::String;
        case 5:
            return ArgKind::Object;
        default:
            return ArgKind::None;
    }
}

CallResult CallMethod(Object& obj, std::string_view name, const MethodArg& arg) {
    const TypeInfo* t = obj.typeInfo();
    if (t == nullptr) return CallResult::NotFound;
    const TypeInfo* declaring = nullptr;
    const MethodInfo* m = t->FindMethod(name, KindOf(arg), &declaring);
    if (m == nullptr) return CallResult::NotFound;
    // FindMethod falls back to a match by name alone, so a string passed to a method registered
    // for int ends here instead of in NotFound.
    if (KindOf(arg) != m->arg) return CallResult::WrongArgument;
    // invoke casts its void pointer straight to the declaring type, so the address must already be
    // that of the base part.
    void* self = t->CastTo(dynamic_cast<void*>(&obj), declaring->cppType);
    if (self == nullptr) return CallResult::NotFound;
    bool ok = RunGuarded(t->simpleName + "." + std::string(name), [&] { m->invoke(self, arg); });
    return ok ? CallResult::Ok : CallResult::Threw;
}

}  // namespace engine
