/*
 * Keeps the tag rules that derived areas consult through CheckValid before they react to another
 * collider. One required tag and a list of refused tags are combined, and both are also registered
 * as reflected fields.
 */
#include "framework/area/base_collider_area.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void BaseColliderArea::SetValid(bool valid) {
    // The flag is stored before the object is switched, so anything SetActive sets off reads the
    // new value.
    isValid = valid;
    sceneObject().SetActive(valid);
}

void BaseColliderArea::AddFilterTag(const std::string& tag) {
    // Skipping duplicates lets one RemoveFilterTag undo any number of adds of the same tag.
    if (std::find(filterTags.begin(), filterTags.end(), tag) == filterTags.end()) filterTags.push_back(tag);
}

void BaseColliderArea::RemoveFilterTag(const std::string& tag) {
    auto it = std::find(filterTags.begin(), filterTags.end(), tag);
    if (it != filterTags.end()) filterTags.erase(it);
}

bool BaseColliderArea::CheckValid(const engine::Component& other) const {
    const std::string& tag = other.tag();
    if (!filterTag.empty() && tag != filterTag) return false;
    // Refusal wins over the required tag: with filterTag "Player" and "Player" also in filterTags,
    // nothing passes.
    return std::find(filterTags.begin(), filterTags.end(), tag) == filterTags.end();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseColliderArea, "VyrGame.BaseColliderArea") {
    t.Base<VyrGame::BaseObject>();
    t.Field("isValid", &VyrGame::BaseColliderArea::isValid);
    t.Field("filterTag", &VyrGame::BaseColliderArea::filterTag);
    t.Field("filterTags", &VyrGame::BaseColliderArea::filterTags);
    t.Method("SetValid", &VyrGame::BaseColliderArea::SetValid);
}
