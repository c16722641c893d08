/*
 * Checks ComponentPool with both template sources, an object and a resource path, and its handling
 * of RECYCLE. The object case is complete at once, while the path case has to step frames until
 * the template has loaded. The last test sends a foreign item through a pooled one.
 */
#include "framework/pool/component_pool.h"

#include <gtest/gtest.h>

#include "engine/core/programming_error.h"
#include "framework/ui/testing/screen_fixture.h"

namespace VyrGame {
namespace {

class Line : public PoolComponent {};
class OtherLine : public PoolComponent {};

class ComponentPoolTest : public testing::ScreenTest {};

TEST_F(ComponentPoolTest, ItemsFromATemplateObjectShowAndComeBackByRecycle) {
    engine::SceneObject* templ = engine::SceneObject::Create("LineTemplate", viewLayer_);
    // The template starts switched off, so an active copy below shows that spawning switched it
    // on.
    templ->SetActive(false);
    ComponentPool<Line> pool(templ, viewLayer_);
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    ASSERT_TRUE(a->IsCreateComplete());
    EXPECT_TRUE(a->transform().sceneObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), viewLayer_);
    a->Recycle();
    EXPECT_FALSE(pool.ContainsActive(a));
    EXPECT_FALSE(a->transform().sceneObject().activeSelf());
    b->Recycle();
    // Item a was recycled before b, so it is at the front of the queue.
    EXPECT_EQ(pool.Spawn(), a);  // first in, first out
    EXPECT_EQ(pool.Spawn(), b);
    // A recycled item no longer listens: a second post does nothing.
    pool.Despawn(a);
    a->Recycle();
    // Only a is queued, since b is still handed out.
    EXPECT_EQ(pool.DeactiveCount(), 1);
}

TEST_F(ComponentPoolTest, ItemFromATemplatePathIsShownWhenTheTemplateArrives) {
    ComponentPool<Line> pool("View/RoadView", viewLayer_);
    auto line = pool.Spawn();
    EXPECT_FALSE(line->IsCreateComplete());  // handed out before its object exists
    ASSERT_TRUE(StepUntil([&] { return line->IsCreateComplete(); }));
    EXPECT_TRUE(line->transform().sceneObject().activeSelf());
    EXPECT_EQ(line->transform().parent(), viewLayer_);
}

TEST_F(ComponentPoolTest, RecycleFromAnotherItemTypeIsAProgrammingError) {
    engine::SceneObject* templ = engine::SceneObject::Create("LineTemplate", viewLayer_);
    ComponentPool<Line> pool(templ, viewLayer_);
    auto line = pool.Spawn();
    auto stranger = std::make_shared<OtherLine>();
    // The post goes through line's dispatcher, where the pool listens; the cast to Line then fails
    // in OnRecycle.
    EXPECT_THROW(line->DispatchEvent(PoolComponent::RECYCLE, std::static_pointer_cast<VyrComponent>(stranger)),
                 engine::ProgrammingError);
}

}  // namespace
}  // namespace VyrGame
