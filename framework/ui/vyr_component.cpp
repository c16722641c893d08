/*
 * Forwards lookups to the scene object that a logic object is bound to, or to a child of it found
 * by path, and treats the sibling index as a UI depth. Path lookups go through GetChild and pass a
 * missing child on as null; the depth functions go through UIRectOwner and do nothing without a
 * RectTransform.
 */
#include "framework/ui/vyr_component.h"

#include "engine/ui/rect_transform.h"

namespace VyrGame {

engine::Component* VyrComponent::GetComponent(const engine::TypeInfo& type) const {
    return BoundObject().GetComponent(type);
}

std::vector<engine::Component*> VyrComponent::GetComponents(const engine::TypeInfo& type) const {
    std::vector<engine::Component*> out;
    for (engine::Component* c : BoundObject().components()) {
        const engine::TypeInfo* info = c->typeInfo();
        // A component without type information cannot be matched and is left out.
        if (info != nullptr && info->IsA(type)) out.push_back(c);
    }
    return out;
}

engine::Component* VyrComponent::GetComponent(std::string_view path, const engine::TypeInfo& type) const {
    engine::Transform* child = GetChild(path);
    return child != nullptr ? child->sceneObject().GetComponent(type) : nullptr;
}

engine::Component* VyrComponent::GetComponent(std::string_view path, std::string_view typeName) const {
    engine::Transform* child = GetChild(path);
    return child != nullptr ? child->sceneObject().GetComponent(typeName) : nullptr;
}

engine::Transform* VyrComponent::GetChild(std::string_view path) const {
    return transform().Find(path);
}

engine::Transform* VyrComponent::UIRectOwner() const {
    engine::SceneObject* go = Asset();
    // The null test lets the depth functions run on an unbound object, where the lookups above
    // raise an error.
    if (go == nullptr || engine::RectTransform::Of(*go) == nullptr) return nullptr;
    return &go->transform();
}

int VyrComponent::UIDepth() const {
    engine::Transform* t = UIRectOwner();
    // 0 is also the index of a first child, so the value alone does not tell the two cases apart.
    return t != nullptr ? t->GetSiblingIndex() : 0;
}

void VyrComponent::SetUIDepth(int depth) {
    if (engine::Transform* t = UIRectOwner()) t->SetSiblingIndex(depth);
}

}  // namespace VyrGame
