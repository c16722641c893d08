/*
 * Stores one record per registered C++ type and finds it by name, category or type_index. Each
 * record links to its base through the registry, and walks along that chain answer casts,
 * inheritance tests and field or method lookups. FieldsOf joins the two halves: it pairs each
 * field with the address of the part of the object that declares it, and the JSON, copy and
 * reference functions then run the field's own callbacks on those pairs. The Object overloads
 * start from the object's typeInfo() and its most derived address.
 */
#include "engine/reflect/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"

namespace engine {

namespace {
// Holds plain pointers to records owned by the registry's types_, so a record that is replaced
// must be taken out of these maps before it is destroyed.
struct Index {
    std::unordered_map<std::string, TypeInfo*> byName;  // full and simple names
    std::unordered_map<std::string, std::vector<TypeInfo*>> bySimpleName;  // registration order
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Index& TheIndex() {
    static Index index;
    return index;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates the result with malloc, hence the free below, which also accepts the
    // null of a failed call. On failure the mangled name is returned.
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = (status == 0 && out != nullptr) ? std::string(out) : std::string(mangled);
    std::free(out);
    return s;
}

// "ns::Foo<ns::Bar>" -> "Foo<Bar>": drops namespace qualifiers everywhere.
std::string StripNamespaces(std::string full) {
    // Removed first because its parentheses and space are not identifier characters and would be
    // copied to the output by the loop below.
    const std::string anon = "(anonymous namespace)::";
    for (auto pos = full.find(anon); pos != std::string::npos; pos = full.find(anon))
        full.erase(pos, anon.size());
    std::string out;
    std::string word;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char ch = full[i];
        if (ch == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // The word just collected was a qualifier. In "ns::Foo<ns::Bar>" both "ns" words are
            // dropped here, while "Foo" and "Bar" are written out when '<' and '>' arrive.
            word.clear();
            ++i;
            continue;
        }
        bool ident =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
        if (ident) {
            word += ch;
        } else {
            out += word;
            word.clear();
            out += ch;
        }
    }
    // A name that ends in an identifier, such as "ns::Foo", still has its last word pending.
    out += word;
    return out;
}
}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    // Never destroyed: records held by static caches (a settings asset kept
    // by its class's Instance()) are destroyed through their type at exit,
    // which may come after this function's statics are gone.
    static TypeRegistry* const registry = new TypeRegistry;
    return *registry;
}

// Registering a C++ type again replaces its record in place, so its position in types_ stays the
// same but references to the old record become invalid.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Index& idx = TheIndex();
    TypeInfo* raw = info.get();
    auto old = idx.byType.find(raw->cppType);
    if (old != idx.byType.end()) {
        TypeInfo* prev = old->second;
        // Matches by record and not by key, since the new record may carry other names than the
        // old one.
        for (auto it = idx.byName.begin(); it != idx.byName.end();) {
            if (it->second == prev) {
                it = idx.byName.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [simple, list] : idx.bySimpleName) std::erase(list, prev);
        // This assignment destroys the old record, so the index entries that point to it have to
        // be gone by now.
        for (auto& t : types_)
            if (t.get() == prev) t = std::move(info);
        // Derived types may have cached the old record as their base; clearing the caches makes
        // base() look it up again.
        for (auto& t : types_) t->baseCache = nullptr;
    } else {
        types_.push_back(std::move(info));
    }
    idx.byType[raw->cppType] = raw;
    // A full name overwrites the entry, while the simple name below only fills a free one. After
    // a::Door and then b::Door, "Door" still finds a::Door and "b::Door" finds the second.
    idx.byName[raw->fullName] = raw;
    idx.byName.emplace(raw->simpleName, raw);  // the first type of a simple name keeps it
    idx.bySimpleName[raw->simpleName].push_back(raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    Index& idx = TheIndex();
    auto it = idx.byName.find(std::string(name));
    return it == idx.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name, TypeCategory category) const {
    Index& idx = TheIndex();
    const std::string key(name);
    // An exact full name settles the search: with the wrong category the result is null, and
    // simple names are not tried. Otherwise the earliest listed type with that simple name and
    // category wins.
    if (auto it = idx.byName.find(key); it != idx.byName.end() && it->second->fullName == key)
        return it->second->category == category ? it->second : nullptr;
    auto simple = idx.bySimpleName.find(key);
    if (simple == idx.bySimpleName.end()) return nullptr;
    for (TypeInfo* t : simple->second)
        if (t->category == category) return t;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    Index& idx = TheIndex();
    auto it = idx.byType.find(type);
    return it == idx.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

// The result includes base itself, because IsA is true for the type it is called on.
std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base) const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_)
        if (t->IsA(base)) out.push_back(t.get());
    return out;
}

// A baseType of void marks the root of a chain. A base that is not registered yet gives null,
// which is not cached, so a later call finds it once it has been added.
const TypeInfo* TypeInfo::base() const {
    if (baseType == typeid(void)) return nullptr;
    if (baseCache == nullptr) baseCache = TypeRegistry::Instance().Find(baseType);
    return baseCache;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base())
        if (t == &other) return true;
    return false;
}

// obj must be the address of an object of this very type. Each toBase step may shift the pointer,
// as a base need not lie at offset zero. Null means that target is not on the registered chain.
void* TypeInfo::CastTo(void* obj, std::type_index target) const {
    void* p = obj;
    for (const TypeInfo* t = this; t != nullptr; t = t->base()) {
        if (t->cppType == target) return p;
        if (t->toBase == nullptr) return nullptr;
        p = t->toBase(p);
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t != nullptr; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain was collected from derived to base, so walking it backwards puts base fields
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

// The search starts at the most derived type, so a field there hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base())
        for (const FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

// On failure declaring is left untouched, so read it only after a non-null result.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, const TypeInfo** declaring) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base())
        for (const MethodInfo& m : t->methods)
            if (m.name == name) {
                if (declaring != nullptr) *declaring = t;
                return &m;
            }
    return nullptr;
}

// Searches the whole chain for the exact kind first: with Set(string) in the derived type and
// Set(int) in its base, an int finds the base method. The fallback by name can return a method of
// another kind, so callers must compare m->arg.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, ArgKind arg, const TypeInfo** declaring) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base())
        for (const MethodInfo& m : t->methods)
            if (m.name == name && m.arg == arg) {
                if (declaring != nullptr) *declaring = t;
                return &m;
            }
    return FindMethod(name, declaring);
}

// When several names share a value, the first one listed is returned; an unknown value gives an
// empty view.
std::string_view TypeInfo::EnumName(std::int64_t value) const {
    for (const EnumValue& v : enumValues)
        if (v.value == value) return v.name;
    return {};
}

bool TypeInfo::EnumValueOf(std::string_view name, std::int64_t& out) const {
    for (const EnumValue& v : enumValues)
        if (v.name == name) {
            out = v.value;
            return true;
        }
    return false;
}

std::string TypeNameOf(const std::type_info& type) {
    if (const TypeInfo* t = TypeRegistry::Instance().Find(type)) return t->simpleName;
    return StripNamespaces(Demangle(type.name()));
}

// --- field tables of objects ---

std::vector<FieldView> FieldsOf(const TypeInfo& type, void* obj) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t != nullptr; t = t->base()) chain.push_back(t);
    std::vector<FieldView> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The field callbacks expect the address of the declaring type's part, so each level of
        // the chain gets its own owner pointer.
        void* owner = type.CastTo(obj, (*it)->cppType);
        if (owner == nullptr) continue;
        for (const FieldInfo& f : (*it)->fields) out.push_back({&f, owner});
    }
    return out;
}

std::vector<FieldView> FieldsOf(Object& obj) {
    const TypeInfo* t = obj.typeInfo();
    if (t == nullptr) return {};
    // A dynamic_cast to void* yields the start of the most derived object, which can differ from
    // &obj under multiple inheritance.
    return FieldsOf(*t, dynamic_cast<void*>(&obj));
}

Json FieldsToJson(const TypeInfo& type, const void* obj, const JsonWriteContext& ctx) {
    Json out = Json::object();
    // The const_cast is needed because FieldsOf serves readers and writers alike and takes a
    // mutable pointer.
    for (const FieldView& v : FieldsOf(type, const_cast<void*>(obj)))
        out[v.field->name] = v.field->toJson(v.owner, ctx);
    return out;
}

bool FieldsFromJson(const TypeInfo& type, void* obj, const Json& j, JsonReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return false;
    }
    bool ok = true;
    for (const FieldView& v : FieldsOf(type, obj)) {
        auto it = j.find(v.field->name);
        // A field without a key keeps its current value, and keys that match no field are ignored.
        if (it == j.end()) continue;
        detail::PathScope scope(ctx, v.field->name);
        // A failed field does not stop the loop; later fields are still read, and the result only
        // records that something failed.
        if (!v.field->fromJson(v.owner, *it, ctx)) ok = false;
    }
    return ok;
}

void CopyFields(const TypeInfo& type, void* dst, const void* src) {
    auto to = FieldsOf(type, dst);
    auto from = FieldsOf(type, const_cast<void*>(src));
    // Both lists come from the same type, so equal positions mean the same field.
    for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
        to[i].field->copy(to[i].owner, from[i].owner);
}

void VisitRefs(const TypeInfo& type, void* obj, const RefVisitor& visit) {
    for (const FieldView& v : FieldsOf(type, obj))
        if (v.field->mayHoldRefs) v.field->visitRefs(v.owner, visit);
}

Json FieldsToJson(const Object& obj, const JsonWriteContext& ctx) {
    const TypeInfo* t = obj.typeInfo();
    if (t == nullptr) return Json::object();
    return FieldsToJson(*t, dynamic_cast<const void*>(&obj), ctx);
}

bool FieldsFromJson(Object& obj, const Json& j, JsonReadContext& ctx) {
    const TypeInfo* t = obj.typeInfo();
    // An object without a registered type has no fields to read, which counts as success.
    if (t == nullptr) return true;
    return FieldsFromJson(*t, dynamic_cast<void*>(&obj), j, ctx);
}

void CopyFields(Object& dst, const Object& src) {
    const TypeInfo* t = dst.typeInfo();
    // The records must be identical: copying between a derived object and one of its base type is
    // refused, and dst stays unchanged.
    if (t == nullptr || t != src.typeInfo()) {
        Log::Error("CopyFields: " + dst.LogName() + " and " + src.LogName() +
                   " are not of one registered type");
        return;
    }
    CopyFields(*t, dynamic_cast<void*>(&dst), dynamic_cast<const void*>(&src));
}

void VisitRefs(Object& obj, const RefVisitor& visit) {
    const TypeInfo* t = obj.typeInfo();
    if (t == nullptr) return;
    VisitRefs(*t, dynamic_cast<void*>(&obj), visit);
}

}  // namespace engine
