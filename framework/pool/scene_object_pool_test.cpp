/*
 * Exercises SceneObjectPool, and EngineObjectPool with a component type, on real scene objects.
 * The fixture supplies a template and a parent. Tests that destroy items step a frame before
 * checking that their references read empty.
 */
#include "framework/pool/scene_object_pool.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/pool/pooled_scene_object.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class SceneObjectPoolTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        templ = world().CreateObject("Bubble");
        // A position other than zero lets a test see that copies take over the template's
        // placement.
        templ->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        parent = world().CreateObject("Parent");
    }
    engine::SceneObject* templ = nullptr;
    engine::SceneObject* parent = nullptr;
};

TEST_F(SceneObjectPoolTest, CopiesAreMadeUnderTheParentAndComeBackFirstInFirstOut) {
    SceneObjectPool pool(templ, &parent->transform());
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), templ);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(a->transform().localPosition().y, 2.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NE(a->GetComponent<PooledSceneObject>(), nullptr);

    // Returned in the order b, a, the reverse of spawning, so the spawns below prove that queue
    // order decides.
    EXPECT_TRUE(pool.Despawn(b));
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(pool.Despawn(a));  // already queued: nothing changes
    EXPECT_EQ(pool.DeactiveCount(), 2);
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.TotalCount(), 2);
}

TEST_F(SceneObjectPoolTest, AnItemSwitchedOffFromOutsideReturnsToTheQueue) {
    SceneObjectPool pool(templ);
    auto a = pool.Spawn();
    // The disable notice runs OnRecycle, which calls Despawn, so the item is queued by the time
    // this call returns.
    a->SetActive(false);
    EXPECT_TRUE(pool.ContainsInactive(a));
    EXPECT_EQ(pool.ActiveCount(), 0);

    auto again = pool.Spawn();
    EXPECT_EQ(again, a);
    again->GetComponent<PooledSceneObject>()->Destroy();
    EXPECT_TRUE(pool.ContainsInactive(a));
    EXPECT_EQ(pool.DeactiveCount(), 1);
}

TEST_F(SceneObjectPoolTest, ReleasedAndDestroyedItemsAreGoneAtTheEndOfTheFrame) {
    SceneObjectPool pool(templ);
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    pool.Despawn(a);
    // With destroy set, b bypasses the queue, which leaves a as its only entry.
    EXPECT_TRUE(pool.Despawn(b, true));
    EXPECT_EQ(pool.DeactiveCount(), 1);
    pool.Release();
    // The engine destroys at the end of the frame, so the references are checked after this step.
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(pool.TotalCount(), 0);
}

TEST_F(SceneObjectPoolTest, AComponentPoolHandsOutTheComponentOfEachCopy) {
    // EngineObjectPool looks the component up on the copy and adds none, so the template must
    // carry it.
    templ->AddComponent<PooledSceneObject>();
    EngineObjectPool<PooledSceneObject> pool(templ, &parent->transform());
    auto m = pool.Spawn();
    ASSERT_TRUE(m);
    EXPECT_NE(&m->sceneObject(), templ);
    // Destroys the copy's whole scene object, which empties the component reference as well.
    pool.Despawn(m, true);
    Step();
    EXPECT_FALSE(m);
}

TEST_F(SceneObjectPoolTest, APoolWithoutATemplateSaysSoAndRefusesToSpawn) {
    // Capturing starts before the pool is made because its constructor logs the error.
    engine::LogCapture log;
    SceneObjectPool pool(nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "template不能为空"));
    EXPECT_THROW(pool.Spawn(), engine::ProgrammingError);
}

}  // namespace
}  // namespace VyrGame
