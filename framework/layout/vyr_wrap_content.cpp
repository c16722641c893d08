/*
 * Recycles a fixed set of children along one axis as the wrap view's clip window moves. On start
 * the children are collected, sorted by position and laid out itemSize apart, then a first wrap
 * pass runs and the content subscribes to onClipMove. From then on each clip move runs
 * WrapContent, which shifts items by the length of the set and has UpdateItem report their new
 * index. The sort has to come first, because it also finds the view and fills mChildren, which the
 * later steps read.
 */
#include "framework/layout/vyr_wrap_content.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "framework/layout/vyr_grid.h"
#include "framework/layout/vyr_wrap_view.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrWrapContent, "VyrGame.VyrWrapContent") {
    using C = VyrGame::VyrWrapContent;
    t.Base<VyrGame::BaseObject>();
    t.Field("itemSize", &C::itemSize);
    t.Field("cullContent", &C::cullContent);
    t.Field("hideInactive", &C::hideInactive);
    t.Field("isHorizontal", &C::isHorizontal);
}

namespace VyrGame {

void VyrWrapContent::OnStart() {
    BaseObject::OnStart();
    SortBasedOnWrapViewMovement();
    WrapContent();
    if (mWrapView) mWrapView->onClipMove.Add(engine::Delegate<VyrWrapView*>(this, &VyrWrapContent::OnMove));
    // Cleared after the first pass: while it is set, WrapContent also fills items that did not
    // have to move.
    mFirstTime = false;
}

void VyrWrapContent::OnDestroyed() {
    // Built from the same object and method as in OnStart, so that it matches the subscribed
    // delegate.
    if (mWrapView) mWrapView->onClipMove.Remove(engine::Delegate<VyrWrapView*>(this, &VyrWrapContent::OnMove));
    BaseObject::OnDestroyed();
}

void VyrWrapContent::OnMove(VyrWrapView* view) {
    (void)view;
    WrapContent();
}

bool VyrWrapContent::CollectChildren() {
    mTrans = transform();
    mWrapView = VyrTool::FindInParents<VyrWrapView>(&sceneObject());
    // Returns before clearing mChildren, so without a view the previous collection stays, and
    // WrapContent does nothing.
    if (!mWrapView) return false;
    mChildren.clear();
    // Inactive children left out here also shorten the set, and with it the distance an item jumps
    // when it wraps.
    for (engine::Transform* child : mTrans->children())
        if (!hideInactive || child->sceneObject().activeInHierarchy()) mChildren.push_back(child);
    return true;
}

void VyrWrapContent::SortBasedOnWrapViewMovement() {
    if (!CollectChildren()) return;
    auto cmp = isHorizontal ? &VyrGrid::SortHorizontal : &VyrGrid::SortVertical;
    std::sort(mChildren.begin(), mChildren.end(),
              [cmp](const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
                  // Turns a three-way result into the strict "less than" that std::sort requires;
                  // using <= would break its ordering rule.
                  return cmp(a.get(), b.get()) < 0;
              });
    ResetChildPositions();
}

void VyrWrapContent::SortAlphabetically() {
    if (!CollectChildren()) return;
    std::sort(mChildren.begin(), mChildren.end(),
              [](const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
                  return VyrGrid::SortByName(a.get(), b.get()) < 0;
              });
    ResetChildPositions();
}

void VyrWrapContent::ResetChildPositions() {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (!mChildren[i]) continue;
        const float along = itemSize * static_cast<float>(i);
        // Vertical lists grow downward, hence the minus: with itemSize 100, item 2 lands at y
        // -200.
        mChildren[i]->SetLocalPosition(isHorizontal ? engine::Vector3(along, 0, 0) : engine::Vector3(0, -along, 0));
        UpdateItem(*mChildren[i], static_cast<int>(i));
    }
}

void VyrWrapContent::WrapContent() {
    if (!mWrapView || !mTrans) return;
    const int axis = isHorizontal ? 0 : 1;
    // Half the length of the set. Five items of size 100 give an extent of 250 and a span of 500.
    const float extent = itemSize * static_cast<float>(mChildren.size()) / 2.0f;
    const float span = extent * 2.0f;
    const engine::Vector3(&world)[4] = mWrapView->WorldCorners();
    engine::Vector3 local[4];
    // Corners are brought into the content's space so they can be compared with the items' local
    // positions.
    for (int i = 0; i < 4; ++i) local[i] = mTrans->InverseTransformPoint(world[i]);
    const float centre = (local[0][axis] + local[2][axis]) / 2.0f;
    const float min = local[0][axis] - itemSize;
    const float max = local[2][axis] + itemSize;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (!mChildren[i]) continue;  // destroyed elsewhere since the last collection
        engine::Transform* item = mChildren[i].get();
        engine::Vector3 p = item->localPosition();
        float d = p[axis] - centre;
        // With the centre at 260 and an extent of 250, an item at 0 has d = -260, so it moves by
        // 500 to position 500 and d becomes 240. An item exactly at the extent stays put, and one
        // pass moves an item by at most one span.
        if (d < -extent) {
            p[axis] += span;
            item->SetLocalPosition(p);
            d = p[axis] - centre;
            UpdateItem(*item, static_cast<int>(i));
        } else if (d > extent) {
            p[axis] -= span;
            item->SetLocalPosition(p);
            d = p[axis] - centre;
            UpdateItem(*item, static_cast<int>(i));
        } else if (mFirstTime) {
            UpdateItem(*item, static_cast<int>(i));
        }
        if (cullContent) {
            d += mWrapView->ClipOffset()[axis] - mTrans->localPosition()[axis];
            item->sceneObject().SetActive(min < d && d < max);
        }
    }
}

void VyrWrapContent::UpdateItem(engine::Transform& item, int index) {
    // Without a callback the items still move; they just are not refilled.
    if (!onInitializeItem) return;
    const int axis = isHorizontal ? 0 : 1;
    // Rounding absorbs float drift in the position: 500 / 100 gives 5, and a vertical item at -200
    // gives -2. itemSize must not be zero. The index passed along is the slot in mChildren, which
    // stays the same when the item wraps.
    const int realIndex = static_cast<int>(std::nearbyint(item.localPosition()[axis] / itemSize));
    onInitializeItem(&item.sceneObject(), index, realIndex);
}

}  // namespace VyrGame
