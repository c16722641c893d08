/*
 * Keeps a duplicate-free list of references to scene objects and drops dead references whenever it
 * is changed through Add or Remove.
 */
#include "framework/area/inside_list.h"

#include <algorithm>

namespace VyrGame {

void InsideList::Prune() {
    std::erase_if(objects_, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
}

bool InsideList::Add(engine::SceneObject& o) {
    Prune();
    // Objects are compared by address, so two different objects with equal contents both get
    // listed.
    for (const auto& r : objects_)
        if (r.get() == &o) return false;
    objects_.emplace_back(&o);
    return true;
}

void InsideList::Remove(const engine::SceneObject& o) {
    Prune();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&o](const auto& r) { return r.get() == &o; });
    if (it != objects_.end()) objects_.erase(it);
}

bool InsideList::empty() const {
    // A const method cannot prune, so it looks for a live reference: a list holding two dead ones
    // counts as empty.
    return std::none_of(objects_.begin(), objects_.end(), [](const auto& r) { return static_cast<bool>(r); });
}

}  // namespace VyrGame
