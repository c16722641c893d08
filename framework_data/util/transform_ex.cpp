/*
 * Reads the scene hierarchy without changing it: one helper hands back a child list, the other
 * climbs parent links and joins the names it meets.
 */
#include "framework_data/util/transform_ex.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace VyrGame {

std::vector<engine::Transform*> TransformEx::GetAllChilds(const engine::Transform& parent) {
    return parent.children();
}

std::string TransformEx::DebugTransform(const engine::Transform& transform) {
    std::vector<const std::string*> names;
    for (const engine::Transform* t = &transform; t != nullptr; t = t->parent()) {
        names.push_back(&t->sceneObject().name());
        if (names.back()->empty()) break;
    }
    std::string out;
    // Names were gathered from the transform upwards, so reverse iteration prints the topmost
    // first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += **it + "/";
    return out;
}

}  // namespace VyrGame
