/*
 * Checks the pool template through small local subclasses and the effect layer through its static
 * calls. NamedPool shows the reuse rule and the trimming of the idle queue, a local key pool shows
 * how a key follows its object, and the last test runs EffectTool first without its parent object
 * and then without its template. Pooled items are shared pointers, so reuse is proved by comparing
 * pointers.
 */
#include "gameplay/effects/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "gameplay/effects/effect_tool.h"

namespace Brinmor4 {
namespace {

struct Item {
    std::string name;
};
using ItemPtr = std::shared_ptr<Item>;

// A pool of named items that hands out only items of the wanted name.
class NamedPool : public IDUsePool<ItemPtr> {
  public:
    // Read by both IsValid and CreateInstance, so it must be set before Spawn.
    std::string wanted = "Gas";
    std::vector<std::string> destroyed;

  protected:
    bool IsValid(const ItemPtr& item) override { return item->name == wanted; }
    ItemPtr CreateInstance() override { return std::make_shared<Item>(Item{wanted}); }
    void DestroyInstance(const ItemPtr& item) override { destroyed.push_back(item->name); }
};

class ObjectPoolTest : public VyrGame::testing::FrameworkTest {};

TEST_F(ObjectPoolTest, AnIdleObjectOfTheWantedKindIsReusedAndOthersRotateToTheBack) {
    NamedPool pool;
    pool.wanted = "GetOrUseProp";
    ItemPtr prop = pool.Spawn();
    pool.wanted = "Gas";
    ItemPtr gas = pool.Spawn();
    ASSERT_TRUE(pool.Despawn(prop));
    ASSERT_TRUE(pool.Despawn(gas));
    EXPECT_FALSE(pool.Despawn(gas)) << "despawned twice comes back once";
    EXPECT_EQ(pool.DeactiveCount(), 2);

    // The idle queue is prop, gas. Spawn pops prop, finds the wrong name and pushes it back, then
    // takes gas, which leaves prop alone.
    EXPECT_EQ(pool.Spawn(), gas);
    ASSERT_EQ(pool.IdleObjects().size(), 1u);
    EXPECT_EQ(pool.IdleObjects().front(), prop);
    pool.wanted = "Other";
    // One idle object means one look: prop goes back and CreateInstance runs. Gas and fresh are
    // then active and prop is idle, three in total.
    ItemPtr fresh = pool.Spawn();
    EXPECT_NE(fresh, prop) << "no idle object of that kind: a new one";
    EXPECT_EQ(pool.TotalCount(), 3);
    EXPECT_TRUE(pool.ContainsInactive(prop));
    EXPECT_TRUE(pool.ContainsActive(fresh));
}

TEST_F(ObjectPoolTest, ReleasingKeepsTheLimitFromTheBackAndTheMenusEventEmptiesTheIdleQueue) {
    NamedPool pool;
    pool.Preload(5);
    // A limit of 0 is refused rather than emptying the queue, 5 is refused because five idle
    // objects do not exceed it, and 2 destroys 5 - 2 = 3.
    EXPECT_FALSE(pool.ReleaseWithLimitCount(0));
    EXPECT_FALSE(pool.ReleaseWithLimitCount(5));
    EXPECT_TRUE(pool.ReleaseWithLimitCount(2));
    EXPECT_EQ(pool.DeactiveCount(), 2);
    EXPECT_EQ(pool.destroyed.size(), 3u);
    EXPECT_FALSE(pool.ReleaseWithLimitCount(2));
    ItemPtr active = pool.Spawn();
    // Spawn took one of the two idle objects, so one is left for the event to destroy.
    VyrGame::Visitor::EventCenter().PostEvent("ClearPoolCache");
    EXPECT_EQ(pool.DeactiveCount(), 0);
    EXPECT_EQ(pool.ActiveCount(), 1) << "handed-out objects stay";
    EXPECT_TRUE(pool.DespawnAllActiveObjects(true));
    EXPECT_EQ(pool.TotalCount(), 0);
}

TEST_F(ObjectPoolTest, AKeyPoolKeepsOneObjectPerKeyAndForgetsTheKeysOfADespawnedObject) {
    class Keyed : public KeyUsePool<ItemPtr> {
      protected:
        ItemPtr CreateInstance() override { return std::make_shared<Item>(); }
        void DestroyInstance(const ItemPtr&) override {}
    } pool;
    ItemPtr a = pool.Spawn(std::string("a"));
    EXPECT_EQ(pool.Spawn(std::string("a")), a);
    EXPECT_TRUE(pool.Despawn(std::string("a")));
    // Despawning runs CleanObjectState, which erases the key. If the key stayed, Spawn would
    // return an object that also waits in the idle queue.
    EXPECT_FALSE(pool.ContainsKey("a"));
    EXPECT_FALSE(pool.Despawn(std::string("b")));
}

TEST_F(ObjectPoolTest, AMissingEffectTemplateOrParentIsReportedOncePerNameAndPlaysNothing) {
    engine::LogCapture log;
    EffectTool::PlayGetProp(engine::Vector3());
    EffectTool::PlayUseProp(engine::Vector3());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "EffectTool: the scene has no \"LevelRoot/Effect\""));
    engine::SceneObject* root = engine::SceneObject::Create("LevelRoot");
    engine::SceneObject::Create("Effect", &root->transform());
    EffectTool::PlayGetProp(engine::Vector3());
    EffectTool::PlayGetProp(engine::Vector3());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "EffectTool: no effect template \"Effects/GetOrUseProp\""));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_EQ(EffectTool::Pool().TotalCount(), 0);
    // The pool and the remembered missing template are static and would outlive this test.
    EffectTool::Internal_Reset();
}

}  // namespace
}  // namespace Brinmor4
