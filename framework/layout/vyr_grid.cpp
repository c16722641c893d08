/*
 * Computes local positions for a parent's children in two passes. GetChildList filters and orders
 * the children; ResetPosition gives each listed one a cell, then shifts the whole block by its
 * pivot. Reposition wraps both with one-time Init and the onReposition callback, while AddChild
 * and RemoveChild go straight to ResetPosition and so skip those two. OnFirstFrame and OnUpdate
 * each run one layout and disable the component, which SetRepositionNow enables again.
 */
#include "framework/layout/vyr_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/reflect/type_registry.h"
#include "framework/layout/spring_position.h"

ENGINE_REFLECT_ENUM(VyrGame::VyrPivot, "VyrGame.VyrPivot") {
    using P = VyrGame::VyrPivot;
    t.Value("TopLeft", P::TopLeft);
    t.Value("Top", P::Top);
    t.Value("TopRight", P::TopRight);
    t.Value("Left", P::Left);
    t.Value("Center", P::Center);
    t.Value("Right", P::Right);
    t.Value("BottomLeft", P::BottomLeft);
    t.Value("Bottom", P::Bottom);
    t.Value("BottomRight", P::BottomRight);
}

ENGINE_REFLECT_ENUM(VyrGame::VyrGrid::Arrangement, "VyrGame.VyrGrid.Arrangement") {
    using A = VyrGame::VyrGrid::Arrangement;
    t.Value("Horizontal", A::Horizontal);
    t.Value("Vertical", A::Vertical);
    t.Value("CellSnap", A::CellSnap);
}

ENGINE_REFLECT_ENUM(VyrGame::VyrGrid::Sorting, "VyrGame.VyrGrid.Sorting") {
    using S = VyrGame::VyrGrid::Sorting;
    t.Value("None", S::None);
    t.Value("Alphabetic", S::Alphabetic);
    t.Value("Horizontal", S::Horizontal);
    t.Value("Vertical", S::Vertical);
    t.Value("Custom", S::Custom);
}

ENGINE_REFLECT(VyrGame::VyrGrid, "VyrGame.VyrGrid") {
    using C = VyrGame::VyrGrid;
    t.Field("offset", &C::offset);
    t.Field("arrangement", &C::arrangement);
    t.Field("sorting", &C::sorting);
    t.Field("pivot", &C::pivot);
    t.Field("maxPerLine", &C::maxPerLine);
    t.Field("cellWidth", &C::cellWidth);
    t.Field("cellHeight", &C::cellHeight);
    t.Field("animateSmoothly", &C::animateSmoothly);
    t.Field("hideInactive", &C::hideInactive);
    // The cast picks the overload without arguments, since the name alone is ambiguous.
    t.Method("Reposition", static_cast<void (C::*)()>(&C::Reposition));
}

namespace VyrGame {

namespace {

int Sign(float d) { return d < 0.0f ? -1 : (d > 0.0f ? 1 : 0); }

// Turns a three-way comparison into the less-than test std::sort needs. Equal elements may end in
// either order, as std::sort is not stable, and cmp must be consistent or the behaviour is
// undefined.
void SortBy(std::vector<engine::Transform*>& list, const std::function<int(engine::Transform*, engine::Transform*)>& cmp) {
    std::sort(list.begin(), list.end(), [&](engine::Transform* a, engine::Transform* b) { return cmp(a, b) < 0; });
}

}  // namespace

int VyrGrid::SortByName(engine::Transform* a, engine::Transform* b) {
    const int c = a->sceneObject().name().compare(b->sceneObject().name());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int VyrGrid::SortHorizontal(engine::Transform* a, engine::Transform* b) {
    return Sign(a->localPosition().x - b->localPosition().x);
}

// Operands are swapped against SortHorizontal so that higher children come first: y 9 against y 5
// gives -1.
int VyrGrid::SortVertical(engine::Transform* a, engine::Transform* b) {
    return Sign(b->localPosition().y - a->localPosition().y);
}

void VyrGrid::SetRepositionNow(bool value) {
    if (!value) return;
    mReposition = true;
    SetEnabled(true);
}

std::vector<engine::Transform*> VyrGrid::GetChildList() {
    std::vector<engine::Transform*> list;
    for (engine::Transform* child : transform().children())
        if (!hideInactive || (child != nullptr && child->sceneObject().activeInHierarchy())) list.push_back(child);
    if (sorting == Sorting::None || arrangement == Arrangement::CellSnap) return list;
    switch (sorting) {
        case Sorting::Alphabetic: SortBy(list, &VyrGrid::SortByName); break;
        case Sorting::Horizontal: SortBy(list, &VyrGrid::SortHorizontal); break;
        case Sorting::Vertical: SortBy(list, &VyrGrid::SortVertical); break;
        case Sorting::Custom:
            // An assigned onCustomSort wins over the virtual Sort, whose base version leaves the
            // order unchanged.
            if (onCustomSort)
                SortBy(list, onCustomSort);
            else
                Sort(list);
            break;
        case Sorting::None: break;
    }
    return list;
}

// The index counts the filtered, sorted list, so it can differ from the child's place under the
// transform.
engine::Transform* VyrGrid::GetChild(int index) {
    const std::vector<engine::Transform*> list = GetChildList();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

int VyrGrid::GetIndex(engine::Transform* transform) {
    const std::vector<engine::Transform*> list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), transform);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void VyrGrid::AddChild(engine::Transform* transform) { AddChild(transform, true); }

void VyrGrid::AddChild(engine::Transform* child, bool sort) {
    (void)sort;  // the list is ordered by `sorting` either way
    if (child == nullptr) return;
    child->SetParent(&transform());
    ResetPosition(GetChildList());
}

bool VyrGrid::RemoveChild(engine::Transform* child) {
    std::vector<engine::Transform*> list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), child);
    if (it == list.end()) return false;
    // Only this local copy loses the child. It stays parented to the grid, so the next
    // GetChildList can return it again.
    list.erase(it);
    ResetPosition(list);
    return true;
}

void VyrGrid::Reposition() {
    if (engine::Application::InPlayMode() && !mInitDone && sceneObject().activeInHierarchy()) Init();
    ResetPosition(GetChildList());
    if (onReposition) onReposition();
}

void VyrGrid::Reposition(bool useSmoothAnim) {
    const bool saved = animateSmoothly;
    // ResetPosition reads the field, so it is swapped for this one call; onReposition also runs
    // before it is restored.
    animateSmoothly = useSmoothAnim;
    Reposition();
    animateSmoothly = saved;
}

void VyrGrid::OnFirstFrame() {
    if (!mInitDone) Init();
    Reposition(false);
    SetEnabled(false);
}

void VyrGrid::OnUpdate() {
    Reposition();
    SetEnabled(false);
}

void VyrGrid::ResetPosition(const std::vector<engine::Transform*>& list) {
    mReposition = false;
    int x = 0, y = 0, maxX = 0, maxY = 0;
    const bool smooth = animateSmoothly && engine::Application::InPlayMode();
    for (engine::Transform* t : list) {
        engine::Vector3 p = t->localPosition();
        switch (arrangement) {
            case Arrangement::CellSnap:
                // Halves round to the even cell in the default rounding mode: 25 / 10 = 2.5 gives
                // 20, while 35 gives 40. A size of zero or less leaves the axis unsnapped, which
                // also avoids dividing by zero.
                if (cellWidth > 0.0f) p.x = std::nearbyint(p.x / cellWidth) * cellWidth;
                if (cellHeight > 0.0f) p.y = std::nearbyint(p.y / cellHeight) * cellHeight;
                break;
            case Arrangement::Horizontal:
                p.x = cellWidth * static_cast<float>(x);
                p.y = -cellHeight * static_cast<float>(y);
                break;
            case Arrangement::Vertical:
                // x counts along a line and y counts lines, so for columns the two swap axes.
                p.x = cellWidth * static_cast<float>(y);
                p.y = -cellHeight * static_cast<float>(x);
                break;
        }
        p.x += offset.x;
        p.y += offset.y;
        // 0.0001 is a squared distance, so a child less than 0.01 away is placed at once rather
        // than given a spring.
        if (smooth && (p - t->localPosition()).sqrMagnitude() >= 0.0001f)
            SpringPosition::Begin(t->sceneObject(), p, 15.0f)->ignoreTimeScale = true;
        else
            t->SetLocalPosition(p);
        // Taken before the counters advance, so these are the highest indexes used: five children
        // at three per line give maxX 2 and maxY 1.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (maxPerLine > 0 && x + 1 >= maxPerLine) {
            x = 0;
            ++y;
        } else {
            ++x;
        }
    }

    const engine::Vector2 po = VyrMath::GetPivotOffset(pivot);
    float fx = 0.0f, fy = 0.0f;
    if (arrangement == Arrangement::Horizontal) {
        fx = cellWidth * static_cast<float>(maxX) * po.x;
        // A pivot y of 1 is the top and gives no shift. For five children at three per line in
        // cells of 100 by 50, Center takes away (100, -25), moving the block left and up.
        fy = -cellHeight * static_cast<float>(maxY) * (1.0f - po.y);
    } else {
        fx = cellWidth * static_cast<float>(maxY) * po.x;
        fy = -cellHeight * static_cast<float>(maxX) * (1.0f - po.y);
    }
    // Runs over the real children, so ones that hideInactive left out are shifted too.
    for (engine::Transform* child : transform().children()) {
        SpringPosition* sp = child->GetComponent<SpringPosition>();
        if (sp != nullptr && animateSmoothly) {
            // A gliding child has not reached its cell yet, so its target is shifted instead of
            // its position.
            sp->target.x -= fx;
            sp->target.y -= fy;
            sp->SetEnabled(true);
        } else {
            // A spring left running would pull the child away from the place set here.
            if (sp != nullptr) sp->SetEnabled(false);
            engine::Vector3 p = child->localPosition();
            p.x -= fx;
            p.y -= fy;
            child->SetLocalPosition(p);
        }
    }
}

}  // namespace VyrGame
