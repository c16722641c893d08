/*
 * Checks grid building, cell arithmetic and rebuilding in a fixture world where Step drives the
 * component's start and update. MakeList puts the list at (10, 20, 5) and keeps the default pitch
 * of 1.1 per cell (size 1 plus space 0.1), from which the expected positions follow. The cell
 * query test needs no Step, because that arithmetic reads just the counts, the pitch and the own
 * position. A final test covers VyrPoint2 by itself.
 */
#include "framework/layout/vyr_instance_list.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using engine::Vector3;

class BoxList : public VyrInstanceList<engine::BoxShape2D> {
  public:
    // Counts IsCreated calls, which OnCreat makes after trying to store the copy, whether or not
    // the cell was filled.
    int created = 0;

  protected:
    void IsCreated(engine::SceneObject*, int, int) override { ++created; }
};

class VyrInstanceListTest : public testing::FrameworkTest {
  protected:
    // Leaves the list unbuilt, so a test can still change fields or add handlers before its first
    // Step.
    InstanceList* MakeList(int h, int v) {
        templ = world().CreateObject("templ");
        templ->transform().SetLocalScale({2, 2, 2});
        engine::SceneObject* o = world().CreateObject("list");
        o->transform().SetPosition({10, 20, 5});
        auto* list = o->AddComponent<InstanceList>();
        list->hCount = h;
        list->vCount = v;
        list->templ = templ;
        return list;
    }
    engine::SceneObject* templ = nullptr;
};

TEST_F(VyrInstanceListTest, BuildsNamedCopiesAtTheirCells) {
    InstanceList* list = MakeList(3, 2);
    int completes = 0;
    list->On_CreateCompleteHandle.Add(engine::Delegate<>([&] { ++completes; }));
    EXPECT_EQ(list->GetSceneObject(0, 0), nullptr) << "before the first build";
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(list->transform().childCount(), 6);
    engine::SceneObject* cell = list->GetSceneObject(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), "2_1");
    const Vector3 p = cell->transform().localPosition();
    // Column 2 gives 2 * 1.1 = 2.2 and row 1 gives -1 * 1.1.
    EXPECT_NEAR(p.x, 2.2f, 1e-5f);
    EXPECT_NEAR(p.y, -1.1f, 1e-5f);
    EXPECT_EQ(cell->transform().localScale(), Vector3(2, 2, 2)) << "the template's local scale";
    // The build loops over y outside and x inside, so child 1 is the second column of row 0.
    EXPECT_EQ(list->transform().GetChild(1)->sceneObject().name(), "1_0") << "rows first";
    const Vector3 world = list->GetPosition(2, 1);
    EXPECT_NEAR(world.x, 12.2f, 1e-5f);
    // 20 - 1.1 = 18.9, while z comes out as 0 although the list itself sits at z 5.
    EXPECT_NEAR(world.y, 18.9f, 1e-5f);
    EXPECT_EQ(world.z, 0.0f);
}

TEST_F(VyrInstanceListTest, CellQueries) {
    InstanceList* list = MakeList(3, 2);
    EXPECT_TRUE(list->CheckOutSide(3, 0));
    EXPECT_FALSE(list->CheckOutSide(2, 1));
    EXPECT_TRUE(list->CheckOutSide(0, -1));
    // (9.95 - 10) / 1.1 is about -0.045. Floor makes that -1, where truncation would give 0 and
    // hide that the point is left of the grid.
    EXPECT_EQ(list->GetIndexByPosition({9.95f, 20, 0}, false), VyrPoint2(-1, 0));
    EXPECT_EQ(list->GetIndexByPosition({9.95f, 20, 0}), VyrPoint2(0, 0));
    // Both quotients are 1.15 / 1.1, about 1.045, so the floor is cell 1 on each axis.
    EXPECT_EQ(list->GetIndexByPosition({11.15f, 18.85f, 0}), VyrPoint2(1, 1)) << "a cell spans to the next one";
    EXPECT_EQ(list->GetIndexByPosition({100, -100, 0}), VyrPoint2(2, 1));
    const VyrPoint2 f = list->GetFloatIndexByPosition({10.55f, 20, 0});
    EXPECT_NEAR(f.x, 0.5f, 1e-5f);
    EXPECT_EQ(list->GetLocalPosition(9, -4), list->GetLocalPosition(2, 0)) << "clamped into the grid";
    EXPECT_EQ(list->FixIndex(-3, 7), VyrPoint2(0, 1));
    EXPECT_EQ(list->GetPointByDirection({1, 1}, VyrDirection::left), VyrPoint2(0, 1));
    EXPECT_EQ(list->GetPointByDirection({1, 1}, VyrDirection::down), VyrPoint2(1, 2)) << "no bounds check";
    EXPECT_EQ(list->GetPointByDirection({1, 1}, VyrDirection::none), VyrPoint2(0, 0));
    EXPECT_EQ(list->GetRightMost(1), VyrPoint2(2, 1));
    EXPECT_EQ(list->GetDownMost(2), VyrPoint2(2, 1));
}

TEST_F(VyrInstanceListTest, UpdateNowRebuildsOnceReplacingEveryChild) {
    InstanceList* list = MakeList(2, 1);
    Step();
    // A Ref tests false once its object is destroyed, so the old copy can be checked after the
    // rebuild.
    engine::Ref<engine::SceneObject> first(list->GetSceneObject(0, 0));
    list->UpdateNow = true;
    Step();
    EXPECT_FALSE(list->UpdateNow);
    EXPECT_FALSE(first) << "the old copies are destroyed";
    EXPECT_EQ(list->transform().childCount(), 2);
    EXPECT_NE(list->GetSceneObject(0, 0), nullptr);
}

TEST_F(VyrInstanceListTest, CopyWithoutItemComponentLeavesCellEmpty) {
    engine::SceneObject* bare = world().CreateObject("bare");
    engine::SceneObject* o = world().CreateObject("boxes");
    auto* list = o->AddComponent<BoxList>();
    list->hCount = 2;
    list->templ = bare;
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("在该对象未找到组件BoxShape2D"));
    EXPECT_EQ(list->GetSceneObject(0, 0), nullptr);
    EXPECT_EQ(list->created, 2) << "the copies are made all the same";

    // Changing the template does not touch the copies already made, so ReCreat is needed to get
    // copies that carry the component.
    bare->AddComponent<engine::BoxShape2D>();
    list->ReCreat();
    EXPECT_NE(list->GetSceneObject(1, 0), nullptr);
    // Passing null empties the table entry without going through the component lookup or its error
    // log.
    list->SetSceneObject(nullptr, 1, 0);
    EXPECT_EQ(list->GetSceneObject(1, 0), nullptr);
}

TEST(VyrPoint2Test, ValueBehaviour) {
    const VyrPoint2 p(2.9f, -1.7f);
    EXPECT_EQ(p.IntX(), 2);
    // Truncation toward zero gives -1 here, where floor would give -2.
    EXPECT_EQ(p.IntY(), -1);
    EXPECT_EQ(VyrPoint2(2, 3).ToString(), "2,3");
    EXPECT_EQ(VyrPoint2(1, 2) + VyrPoint2(3, 4), VyrPoint2(4, 6));
    EXPECT_EQ(VyrPoint2(6, 8) / VyrPoint2(2, 4), VyrPoint2(3, 2));
    EXPECT_NE(VyrPoint2(1, 2), VyrPoint2(1, 3));
    EXPECT_EQ(VyrPoint2(engine::Vector3(1, 2, 9)), VyrPoint2(1, 2));
    EXPECT_EQ(std::hash<VyrPoint2>{}(VyrPoint2(1, 2)), std::hash<VyrPoint2>{}(VyrPoint2(1, 2)));
}

}  // namespace
}  // namespace VyrGame
