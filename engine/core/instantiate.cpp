/*
 * Copies object subtrees in separate passes: the originals are listed, every object and component
 * is created, fields are copied and references remapped, and then the loaded hooks run. The map
 * from original to copy, filled during creation, drives the remapping and also lets
 * InstantiateComponent find its result. Templates take another route and are built from their
 * document by SceneFile::Build.
 */
#include "engine/core/instantiate.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/batch_scope.h"
#include "engine/core/guarded.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/fields_loaded_hook.h"
#include "engine/res/scene_file.h"

namespace engine {
namespace {


struct Node {
    const SceneObject* original;
    int parent;  // index into the node list, -1 for the copied root
};

// The subtree in pre-order, taken before anything is created, so a copy
// placed inside its own original is not copied again.
void Collect(const SceneObject& o, int parent, std::vector<Node>& out) {
    // The node's own position, taken before the push so the children can name it as their parent.
    // Item with a child Knob gives {Item, -1} and {Knob, 0}.
    int index = static_cast<int>(out.size());
    out.push_back({&o, parent});
    for (const SceneObject* child : o.ChildObjects()) Collect(*child, index, out);
}

using CopyMap = std::unordered_map<const Object*, Object*>;

SceneObject* CopyTree(const SceneObject& original, Transform* parent, CopyMap& copies) {
    World& world = World::Get();
    std::vector<Node> nodes;
    Collect(original, -1, nodes);

    std::vector<std::pair<const Component*, Component*>> pairs;
    // Parallel to nodes: made[i] is the copy of nodes[i]. Pre-order puts a parent before its
    // children, so the parent's entry is already filled when a child is created.
    std::vector<SceneObject*> made(nodes.size(), nullptr);
    {
        // Holds back the create and enable hooks of the new components until this block ends, so
        // they see copied fields and remapped references instead of defaults.
        BatchScope batch(world);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const SceneObject& o = *nodes[i].original;
            Transform* under = nodes[i].parent < 0 ? parent : &made[nodes[i].parent]->transform();
            SceneObject* copy = world.CreateObject(o.name(), under);
            made[i] = copy;
            if (!o.activeSelf()) copy->SetActive(false);
            copy->SetLayer(o.layer());
            copy->SetTag(o.tag());
            copy->hideInHierarchy = o.hideInHierarchy;
            const Transform& from = o.transform();
            Transform& to = copy->transform();
            to.SetLocalPosition(from.localPosition());
            to.SetLocalRotation(from.localRotation());
            to.SetLocalScale(from.localScale());
            copies[&o] = copy;
            copies[&from] = &to;
            for (const Component* c : o.components()) {
                // The new object already has a transform, and its pose was set above.
                if (dynamic_cast<const Transform*>(c) != nullptr) continue;
                const TypeInfo* type = c->typeInfo();
                if (type == nullptr || !type->canCreate()) {
                    Log::Error("Instantiate: " + c->LogName() + " is not a registered component type; not copied");
                    continue;
                }
                Component* added = copy->AddComponent(*type);
                if (added == nullptr) continue;
                if (!c->enabled()) added->SetEnabled(false);
                copies[c] = added;
                pairs.emplace_back(c, added);
            }
        }
        // Starts only when all copies exist, because a reference may point at a component created
        // later. If a.peer is b, CopyFields leaves the copy pointing at the original b, and the
        // lookup then swaps in b's copy. A target without an entry lies outside the subtree and
        // stays as it is.
        for (auto& [from, to] : pairs) {
            CopyFields(*to, *from);
            VisitRefs(*to, [&copies](RefSlot& slot) {
                Ref<Object> current = slot.Get();
                if (!current) return;
                auto it = copies.find(current.get());
                if (it != copies.end()) slot.Set(Ref<Object>(it->second));
            });
        }
        // A separate loop, so a hook that follows a reference to another copied component finds
        // that component's fields already filled.
        for (auto& [from, to] : pairs) {
            auto* hook = dynamic_cast<FieldsLoadedHook*>(to);
            if (hook == nullptr) continue;
            RunGuarded(to->typeName() + ".OnFieldsLoaded", [hook] { hook->OnFieldsLoaded(); });
        }
    }
    return made.front();
}

}  // namespace

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    CopyMap copies;
    return CopyTree(*original, parent, copies);
}

SceneObject* Instantiate(const Ref<SceneObject>& original, Transform* parent) {
    return Instantiate(original.get(), parent);
}

SceneObject* Instantiate(const Template* original, Transform* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    auto roots = SceneFile::Build(original->document(), parent);
    return roots.empty() ? nullptr : roots.front();
}

SceneObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
    return Instantiate(original.get(), parent);
}

Component* InstantiateComponent(const Component* original, Transform* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    CopyMap copies;
    CopyTree(original->sceneObject(), parent, copies);
    auto it = copies.find(original);
    // A component that could not be added has no entry in the map, which gives null here.
    return it == copies.end() ? nullptr : static_cast<Component*>(it->second);
}

}  // namespace engine
