/*
 * Lets UI items find their neighbours for focus movement. Enabled items sit in one shared static
 * list, added on enable and taken out on disable. The four direction getters pass through
 * Neighbour, which takes a usable explicit link or else lets Search score the items of the same
 * group. Hover state is held by VyrNavigationControl, so the hover calls here only forward to it,
 * and Internal_HoverStateChanged is the way back.
 */
#include "framework/ui/vyr_navigation_item.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "framework/ui/vyr_navigation_control.h"

ENGINE_REFLECT(VyrGame::VyrNavigationItem::Constraint, "VyrGame.VyrNavigationItem.Constraint") {
    t.Value("None", VyrGame::VyrNavigationItem::Constraint::None);
    t.Value("Vertical", VyrGame::VyrNavigationItem::Constraint::Vertical);
    t.Value("Horizontal", VyrGame::VyrNavigationItem::Constraint::Horizontal);
    t.Value("Explicit", VyrGame::VyrNavigationItem::Constraint::Explicit);
}

ENGINE_REFLECT(VyrGame::VyrNavigationItem, "VyrGame.VyrNavigationItem") {
    using I = VyrGame::VyrNavigationItem;
    t.Base<VyrGame::BaseObject>();
    t.Field("constraint", &I::constraint);
    t.Field("group", &I::group);
    t.Field("left", &I::left);
    t.Field("right", &I::right);
    t.Field("up", &I::up);
    t.Field("down", &I::down);
    t.Method("HoverThis", &I::HoverThis);
}

namespace VyrGame {

namespace {
// Cosine of the search cone's half angle (about 45 degrees).
constexpr float kConeCos = 0.707f;
}  // namespace

// A function-local static is built on first use, so no initialisation order between source files
// matters. It outlives any single world.
std::vector<engine::Ref<VyrNavigationItem>>& VyrNavigationItem::List() {
    static std::vector<engine::Ref<VyrNavigationItem>> list;
    return list;
}

void VyrNavigationItem::OnEnabled() {
    BaseObject::OnEnabled();
    // Appending keeps the list in enabling order, which the tie rule in Search relies on.
    List().emplace_back(this);
}

void VyrNavigationItem::OnDisabled() {
    BaseObject::OnDisabled();
    auto& list = List();
    // Entries of destroyed items go too (a world torn down without hooks).
    std::erase_if(list, [this](const engine::Ref<VyrNavigationItem>& r) { return !r || r.get() == this; });
    // By now the item is off the list, so a search made from here on cannot return it.
    VyrNavigationControl::Instance()->ExitItem(this);
}

void VyrNavigationItem::HoverThis() {
    VyrNavigationControl::Instance()->SetHover(this);
}

bool VyrNavigationItem::IsHover() const {
    return VyrNavigationControl::Instance()->IsHover(this);
}

bool VyrNavigationItem::IsActive(const VyrNavigationItem* item) {
    // The order matters: null and destroyed are ruled out before the scene object is touched.
    return item != nullptr && !item->IsDestroyed() && item->sceneObject().activeInHierarchy() && item->enabled();
}

engine::Vector3 VyrNavigationItem::GetCenter(const engine::SceneObject& go) {
    return go.transform().position();
}

std::vector<VyrNavigationItem*> VyrNavigationItem::GetList(int group) {
    // Builds a separate vector, so enabling or disabling items while a caller loops does not upset
    // its iteration.
    std::vector<VyrNavigationItem*> out;
    for (const auto& ref : List())
        if (ref && ref->group == group) out.push_back(ref.get());
    return out;
}

void VyrNavigationItem::Internal_HoverStateChanged() {
    auto snapshot = OnNavigationChanged.Get();
    if (snapshot) {
        for (const auto& handler : *snapshot)
            engine::RunGuarded("VyrNavigationItem.OnNavigationChanged", [&] { handler(); });
    }
    OnHoverChangedHandle(true);
}

VyrNavigationItem* VyrNavigationItem::GetLeft() { return Neighbour(left, true, engine::Vector3::left()); }
VyrNavigationItem* VyrNavigationItem::GetRight() { return Neighbour(right, true, engine::Vector3::right()); }
VyrNavigationItem* VyrNavigationItem::GetUp() { return Neighbour(up, false, engine::Vector3::up()); }
VyrNavigationItem* VyrNavigationItem::GetDown() { return Neighbour(down, false, engine::Vector3::down()); }

VyrNavigationItem* VyrNavigationItem::Neighbour(const engine::Ref<VyrNavigationItem>& explicitItem, bool horizontal,
                                                const engine::Vector3& localDir) {
    // The link is tried before the constraint, so a Vertical item with an active left link still
    // moves left. An inactive link falls through to the search.
    if (IsActive(explicitItem.get())) return explicitItem.get();
    if (constraint == Constraint::Explicit) return nullptr;
    if (horizontal && constraint == Constraint::Vertical) return nullptr;
    if (!horizontal && constraint == Constraint::Horizontal) return nullptr;
    // The cross axis counts double. Moving right, an item at local (3, 2) scores 9 + 16 = 25 and
    // loses to one at (4, 0) with 16, though it is nearer in a straight line.
    return horizontal ? Search(localDir, 1.0f, 2.0f) : Search(localDir, 2.0f, 1.0f);
}

VyrNavigationItem* VyrNavigationItem::Search(const engine::Vector3& localDir, float xWeight, float yWeight) {
    const engine::Transform& self = transform();
    engine::Vector3 worldDir = self.TransformDirection(localDir);
    engine::Vector3 center = self.position();
    VyrNavigationItem* best = nullptr;
    float bestDistance = 0.0f;
    for (VyrNavigationItem* candidate : GetList(group)) {
        // Explicit items are never found by searching; they are reached through links only.
        if (candidate == this || candidate->constraint == Constraint::Explicit) continue;
        engine::Vector3 toCandidate = GetCenter(candidate->sceneObject()) - center;
        // The dot product is a cosine only while worldDir has unit length. A z offset lowers it
        // too.
        if (engine::Vector3::Dot(worldDir, toCandidate.normalized()) < kConeCos) continue;
        engine::Vector3 local = self.InverseTransformDirection(toCandidate);
        local.x *= xWeight;
        local.y *= yWeight;
        float distance = local.sqrMagnitude();
        // bestDistance starts at 0, so the null test is what admits the first candidate; <= lets a
        // later entry take a tie.
        if (best == nullptr || distance <= bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace VyrGame
