/*
 * Runs one item through a series of drops and checks where it lands and which cell owns it after
 * each. The drops share the same cells and item, so every row starts from the result of the one
 * before.
 */
#include "devtools/samples/drag_area_sample.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class DragAreaSampleTest : public testing::FrameworkTest {
  protected:
    // The type and label are assigned after AddComponent, so UpdateProperty is called again by
    // hand to write the matching text.
    DragAreaSample* Cell(const char* name, float x, DragAreaSample::AreaType type) {
        engine::SceneObject* object = world().CreateObject(name);
        object->transform().SetPosition({x, 0, 0});
        auto* label = world().CreateObject("Label", &object->transform())->AddComponent<engine::MeshText>();
        auto* area = object->AddComponent<DragAreaSample>();
        area->areaType = type;
        area->textMesh = engine::Ref<engine::MeshText>(label);
        area->UpdateProperty();
        return area;
    }
};

TEST_F(DragAreaSampleTest, DropsParkOnAFreeAirportAndOtherwiseGoBack) {
    using T = DragAreaSample::AreaType;
    DragAreaSample* start = Cell("Start", 0, T::AirPort);
    DragAreaSample* free = Cell("Free", 5, T::AirPort);
    DragAreaSample* forbidden = Cell("NoParking", 10, T::Forbidden);
    EXPECT_EQ(forbidden->textMesh->text(), "禁停区");
    EXPECT_EQ(free->textMesh->text(), "飞机场");
    engine::SceneObject* anchor = world().CreateObject("Anchor", &free->transform());
    // Under a cell at x = 5 the anchor stands at (5, 1, 3) in the world. The z of 3 shows that
    // parking flattens it to 0.
    anchor->transform().SetLocalPosition({0, 1, 3});
    free->putAnchor = engine::Ref<engine::Transform>(&anchor->transform());

    auto* item = world().CreateObject("Plane")->AddComponent<DragItemSample>();
    ASSERT_TRUE(start->MoveIn(*item));
    EXPECT_EQ(item->transform().position(), engine::Vector3(0, 0, 0));

    // The owner is the cell expected to hold the item after the drop, which for a refused one is
    // still the old cell.
    struct Drop {
        DragAreaSample* target;  // null: dropped on nothing
        engine::Vector3 expected;
        DragAreaSample* owner;
    };
    // The accepted drop has to be last, since the rows before it expect the item to be parked on
    // start.
    const Drop drops[] = {
        {forbidden, {0, 0, 0}, start},
        {nullptr, {0, 0, 0}, start},
        {start, {0, 0, 0}, start},  // occupied by the item itself
        {free, {5, 1, 0}, free},    // on the anchor, z 0
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.target != nullptr ? d.target->sceneObject().name() : "nothing");
        item->DragBegin(nullptr);
        // Moves the item well away from every cell, so that a return to the old position is a real
        // move.
        item->transform().SetPosition({42, 42, 0});  // under the finger
        item->DragEnd(nullptr, d.target != nullptr ? &d.target->sceneObject() : nullptr);
        EXPECT_EQ(item->transform().position(), d.expected);
        EXPECT_EQ(item->owner.get(), d.owner);
    }
    // With the owner checks above, this shows that both ends of the link moved from start to free.
    EXPECT_TRUE(start->IsEmpty()) << "the previous cell is freed";
    EXPECT_EQ(free->inItem.get(), item);
}

}  // namespace
}  // namespace VyrGame
