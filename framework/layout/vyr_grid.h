#pragma once
// VyrGrid: lays the children of its object out in rows or columns of fixed
// cell size, or snaps them to the nearest cell, sorted by one of several
// rules, with the whole block aligned to one of nine pivots. With
// animateSmoothly (while playing) children glide to their places through
// SpringPosition. It lays out on its first frame (never animated) and on the
// frame after each repositionNow request, disabling itself in between.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/math/vector2.h"
#include "framework/tool/vyr_math.h"

namespace engine {
class Transform;
}

namespace VyrGame {

class VyrGrid : public engine::Component {
  public:
    enum class Arrangement { Horizontal = 0, Vertical = 1, CellSnap = 2 };
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
    using Comparison = std::function<int(engine::Transform*, engine::Transform*)>;

    engine::Vector2 offset;
    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    VyrPivot pivot = VyrPivot::TopLeft;
    int maxPerLine = 0;  // 0 or less: one endless line
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    bool animateSmoothly = false;
    bool hideInactive = false;
    engine::Delegate<> onReposition;
    Comparison onCustomSort;

    // True asks for a layout on the next frame; false does nothing.
    void SetRepositionNow(bool value);

    std::vector<engine::Transform*> GetChildList();
    engine::Transform* GetChild(int index);
    int GetIndex(engine::Transform* transform);
    void AddChild(engine::Transform* transform);
    void AddChild(engine::Transform* transform, bool sort);
    bool RemoveChild(engine::Transform* transform);
    virtual void Reposition();
    void Reposition(bool useSmoothAnim);

    static int SortByName(engine::Transform* a, engine::Transform* b);
    static int SortHorizontal(engine::Transform* a, engine::Transform* b);  // local x ascending
    static int SortVertical(engine::Transform* a, engine::Transform* b);    // local y descending

    bool initDone() const { return mInitDone; }

  protected:
    virtual void Init() { mInitDone = true; }
    void OnFirstFrame() override;
    void OnUpdate() override;
    virtual void Sort(std::vector<engine::Transform*>& list) { (void)list; }
    virtual void ResetPosition(const std::vector<engine::Transform*>& list);

    bool mReposition = false;
    bool mInitDone = false;
};

}  // namespace VyrGame
