/*
 * Holds the registry of variable types, the lookup and copying of a tree's variables, and the
 * binding of node fields to them. While a tree is read, fields that name a variable note
 * themselves with the current collector. Bind later looks the name up in a VariableSet and keeps
 * the variable if its type fits. Field and tree then share one variable object, so a write through
 * either is seen by both.
 */
#include "engine/bt/shared_variable.h"

#include <algorithm>

namespace engine::bt {
namespace {

std::vector<SharedVariableTypes::Entry>& Entries() {
    // Built on first use, so registrations from static initialisers in other files work whatever
    // order they run in.
    static std::vector<SharedVariableTypes::Entry> entries;
    return entries;
}

// One per thread, so trees read on different threads do not collect each other's fields.
thread_local SharedBindingCollector* currentCollector = nullptr;

struct BuiltInTypes {
    BuiltInTypes() {
        SharedVariableTypes::Register<bool>("SharedBool");
        SharedVariableTypes::Register<int>("SharedInt");
        SharedVariableTypes::Register<float>("SharedFloat");
        SharedVariableTypes::Register<std::string>("SharedString");
        SharedVariableTypes::Register<Vector3>("SharedVector3");
        SharedVariableTypes::Register<Ref<Transform>>("SharedTransform");
        SharedVariableTypes::Register<Ref<SceneObject>>("SharedSceneObject");
        SharedVariableTypes::Register<Any>("SharedAny");
    }
};
const BuiltInTypes builtIns;

}  // namespace

bool VariableValueCodec<Any>::Read(Any& v, const Json& j, JsonReadContext& ctx) {
    if (j.is_null()) {
        v = Any();
    } else if (j.is_boolean()) {
        v = Any(j.get<bool>());
    } else if (j.is_number_integer()) {
        // Must come before is_number, which is true for integers too: 3 is stored as an int, 3.5
        // as a float.
        v = Any(j.get<int>());
    } else if (j.is_number()) {
        v = Any(j.get<float>());
    } else if (j.is_string()) {
        v = Any(j.get<std::string>());
    } else {
        ctx.Error("expected null, a boolean, a number or a string");
        return false;
    }
    return true;
}

// A known name is replaced in place and keeps its position. A new one may reallocate the vector,
// so pointers from Find should not be kept across registrations.
void SharedVariableTypes::Add(Entry entry) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == entry.name; });
    if (it != entries.end())
        *it = std::move(entry);
    else
        entries.push_back(std::move(entry));
}

const SharedVariableTypes::Entry* SharedVariableTypes::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    // Full names were tried first, so a type registered as "Int" wins over "SharedInt". The size
    // check runs before substr, which throws when the name is shorter than the prefix.
    for (const Entry& e : Entries())
        if (e.name.size() > 6 && std::string_view(e.name).substr(6) == name && e.name.starts_with("Shared"))
            return &e;
    return nullptr;
}

std::vector<std::string> SharedVariableTypes::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

const SharedVariableTypes::Entry* SharedVariableTypes::FindByValue(std::type_index valueType) {
    for (const Entry& e : Entries())
        if (e.valueType == valueType) return &e;
    return nullptr;
}

SharedVariableBase* VariableSet::Find(std::string_view name) const {
    for (const auto& v : vars_)
        if (v->name() == name) return v.get();
    return nullptr;
}

std::shared_ptr<SharedVariableBase> VariableSet::FindShared(std::string_view name) const {
    for (const auto& v : vars_)
        if (v->name() == name) return v;
    return nullptr;
}

VariableSet VariableSet::Clone() const {
    VariableSet out;
    // The copies are separate objects, so writes to them leave this set unchanged.
    for (const auto& v : vars_) out.Add(v->Clone());
    return out;
}

void VariableSet::ResetFrom(const VariableSet& from) {
    // Values are copied into the existing objects, so bound fields stay bound. A variable with no
    // namesake in from, or one of another type, keeps its value.
    for (const auto& v : vars_)
        if (SharedVariableBase* src = from.Find(v->name())) v->CopyValueFrom(*src);
}

// Collectors nest like a stack: each restores the one before it, so they must be destroyed in
// reverse order on the same thread.
SharedBindingCollector::SharedBindingCollector() : previous_(currentCollector) { currentCollector = this; }
SharedBindingCollector::~SharedBindingCollector() { currentCollector = previous_; }
SharedBindingCollector* SharedBindingCollector::Current() { return currentCollector; }

bool SharedFieldBase::Bind(const VariableSet& vars, std::string& error) {
    // An empty name means the field uses its local value, so there is nothing to bind.
    if (variableName_.empty()) return true;
    auto v = vars.FindShared(variableName_);
    if (!v) {
        error = "no shared variable \"" + variableName_ + "\"";
        return false;
    }
    if (!BindTo(v)) {
        // Null when the field's type is not registered; the message then falls back to a readable
        // C++ type name.
        const auto* wanted = SharedVariableTypes::FindByValue(valueType());
        error = "shared variable \"" + variableName_ + "\" is a " + v->typeName() + ", the field needs a " +
                (wanted ? wanted->name : ReadableTypeName(valueType()));
        return false;
    }
    return true;
}

}  // namespace engine::bt
