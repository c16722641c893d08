/*
 * Implements scene objects: the active flag, the layer, lookup of components by registered type,
 * and adding components. Hierarchy questions such as parent, children and scene go through the
 * object's Transform, which holds the links. Work that affects activation or attachment is handed
 * to the World, so an object outside a world can store flags but refuses new components.
 * Components already marked removed may still sit in components_, so the lookups here skip them.
 */
#include "engine/core/scene_object.h"

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace engine {

namespace {
// Component names resolve among components first, so a tree node of the same
// simple name never shadows one.
const TypeInfo* FindComponentType(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName, TypeCategory::Component);
    // The second lookup accepts any category, so AddComponent can report a known non-component
    // name as not creatable instead of unknown.
    return info != nullptr ? info : TypeRegistry::Instance().Find(typeName);
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Defined here because the header only forward-declares Component, and destroying components_
// needs the complete type.
SceneObject::~SceneObject() = default;

// The flag is stored even without a world; with one, RefreshActive then brings activeInHierarchy
// and the hooks into line. Setting the current value again returns early and triggers nothing.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || removed()) return;
    activeSelf_ = active;
    if (World* w = world()) w->RefreshActive(*this);
}

// An out-of-range layer is rejected, not clamped: 32 leaves the old value in place. Children keep
// their own layers.
void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " is outside 0..31 on " + LogName());
        return;
    }
    layer_ = layer;
}

// Climbs to the root and reads its scene_, since the field on a non-root object is not kept
// meaningful. A whole subtree therefore changes scene with its root, without visiting the
// descendants.
SceneId SceneObject::scene() const {
    const Transform* t = transform_;
    while (t->parent() != nullptr) t = t->parent();
    return t->sceneObject().scene_;
}

bool SceneObject::keptAcrossLoads() const {
    World* w = world();
    return w != nullptr && scene() == w->keptScene();
}

// Lets the header's templates test for removal while Component is still an incomplete type there.
bool SceneObject::IsGone(const Component* c) {
    return c->removed();
}

SceneObject* SceneObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->sceneObject() : nullptr;
}

// Returns a fresh vector, so VisitPreOrder loops over a snapshot and is not disturbed when a
// visitor changes the child list. The objects in it must still exist when they are reached.
std::vector<SceneObject*> SceneObject::ChildObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(transform_->children().size());
    for (Transform* t : transform_->children()) out.push_back(&t->sceneObject());
    return out;
}

// Checks the type and each of its bases for the single-per-object flag. If base B carries it and
// the object already has D derived from B, adding C, also derived from B, is refused.
bool SceneObject::CanAdd(const std::type_info& type) const {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    // An unregistered type has no flag to consult, so it may be added any number of times.
    if (info == nullptr) return true;
    for (const TypeInfo* t = info; t != nullptr; t = t->base()) {
        if (!t->singlePerObject) continue;
        for (const auto& c : components_) {
            if (c->removed()) continue;
            const TypeInfo* ci = c->typeInfo();
            if (ci != nullptr && ci->IsA(*t)) {
                Log::Error("Unable to add " + info->simpleName, LogName());
                return false;
            }
        }
    }
    return true;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    World* w = world();
    if (w == nullptr || removed()) {
        Log::Error("AddComponent: " + name_ + " is not a live object");
        return;
    }
    w->AttachComponent(*this, std::move(component));
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = FindComponentType(typeName);
    if (info == nullptr) {
        Log::Error("AddComponent: unknown type " + std::string(typeName), LogName());
        return nullptr;
    }
    return AddComponent(*info);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    // The category test matters because lookup by name can fall back to a type that is not a
    // component.
    if (type.category != TypeCategory::Component || !type.canCreate()) {
        Log::Error("AddComponent: " + type.fullName + " is not a component type that can be created",
                   LogName());
        return nullptr;
    }
    // Single-per-object check by registered type.
    for (const TypeInfo* t = &type; t != nullptr; t = t->base()) {
        if (!t->singlePerObject) continue;
        for (const auto& c : components_) {
            if (c->removed()) continue;
            const TypeInfo* ci = c->typeInfo();
            if (ci != nullptr && ci->IsA(*t)) {
                Log::Error("Unable to add " + type.simpleName, LogName());
                return nullptr;
            }
        }
    }
    std::unique_ptr<Component> c = type.Create<Component>();
    if (!c) {
        Log::Error("AddComponent: " + type.fullName + " could not be created", LogName());
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw->removed() ? nullptr : raw;
}

// An unknown name gives null without logging, unlike AddComponent, so this can be used to probe
// for a type.
Component* SceneObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* info = FindComponentType(typeName);
    return info ? GetComponent(*info) : nullptr;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (c->removed()) continue;
        const TypeInfo* ci = c->typeInfo();
        if (ci != nullptr && ci->IsA(type)) return c.get();
    }
    return nullptr;
}

std::vector<Component*> SceneObject::GetComponents(std::string_view typeName) const {
    std::vector<Component*> out;
    const TypeInfo* info = FindComponentType(typeName);
    if (info == nullptr) return out;
    for (const auto& c : components_) {
        if (c->removed()) continue;
        const TypeInfo* ci = c->typeInfo();
        if (ci != nullptr && ci->IsA(*info)) out.push_back(c.get());
    }
    return out;
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        if (!c->removed()) out.push_back(c.get());
    return out;
}

// Builds the filtered list to count it, because components_.size() would include removed entries.
// Call components() once when both list and count are needed.
int SceneObject::componentCount() const {
    return static_cast<int>(components().size());
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    return w ? w->Find(nameOrPath) : nullptr;
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

}  // namespace engine
