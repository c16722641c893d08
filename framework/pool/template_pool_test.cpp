/*
 * Pins down the order, queue, key and trimming rules of TemplatePool with plain shared_ptr items.
 * CountingPool numbers what it makes and logs its hooks, so tests can compare exact sequences and
 * ids. The last test covers ClassPool, which needs no subclass.
 */
#include "framework/pool/template_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VyrGame {
namespace {

struct Thing {
    int id = 0;
};

// Numbers its items and records the hooks it runs.
class CountingPool final : public TemplatePool<Thing> {
  public:
    std::vector<std::string> calls;
    // Ids in order of destruction, which shows that the oldest go first.
    std::vector<int> destroyed;
    using TemplatePool::Internal_QueueEmpty;

  protected:
    using Item_ = TemplatePool<Thing>::Item;
    void OnObjectSpawned(const Item_& i) override { calls.push_back("spawned " + std::to_string(i->id)); }
    void OnObjectDeSpawned(const Item_& i) override { calls.push_back("despawned " + std::to_string(i->id)); }
    Item_ CreateInstance() override {
        auto i = std::make_shared<Thing>();
        // Ids start at 1 and are never reused, so an id tells a new item from a queued one.
        i->id = ++made_;
        return i;
    }
    // Only records the id; a test's own shared_ptr keeps the object alive.
    void DestroyInstance(const Item_& i) override { destroyed.push_back(i->id); }

  private:
    int made_ = 0;
};

TEST(TemplatePoolTest, QueuedItemsComeBackFirstInFirstOut) {
    CountingPool pool;
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    auto c = pool.Spawn();
    EXPECT_EQ(a->id, 1);
    // The return order b, a, c differs from the spawn order, so the spawns below can only match by
    // following the queue.
    pool.Despawn(b);
    pool.Despawn(a);
    pool.Despawn(c);
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.Spawn(), c);
    EXPECT_EQ(pool.Spawn()->id, 4);  // queue empty: a new one
}

TEST(TemplatePoolTest, EmptyQueueEntriesAreSkipped) {
    CountingPool pool;
    auto a = pool.Spawn();
    // Queued ahead of a, so Spawn must pop the empty entry and go on to a, leaving nothing behind.
    pool.Internal_QueueEmpty();
    pool.Despawn(a);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.DeactiveCount(), 0);
}

TEST(TemplatePoolTest, DespawnRunsEventThenHookAndOnlyOnce) {
    CountingPool pool;
    std::vector<std::string> events;
    pool.OnObjectSpawn.Add(engine::Delegate<std::shared_ptr<Thing>, TemplatePool<Thing>*>(
        [&](const std::shared_ptr<Thing>& i, TemplatePool<Thing>* p) {
            EXPECT_EQ(p, &pool);
            events.push_back("spawn " + std::to_string(i->id));
        }));
    pool.OnObjectDeSpawn.Add(engine::Delegate<std::shared_ptr<Thing>, TemplatePool<Thing>*>(
        [&](const std::shared_ptr<Thing>& i, TemplatePool<Thing>*) {
            events.push_back("despawn " + std::to_string(i->id));
            // Written into the hook log so that one list shows the event coming before the hook.
            pool.calls.push_back("event");
        }));
    auto a = pool.Spawn();
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_FALSE(pool.Despawn(a));
    EXPECT_FALSE(pool.Despawn(std::make_shared<Thing>()));  // never spawned here
    EXPECT_EQ(events, (std::vector<std::string>{"spawn 1", "despawn 1"}));
    EXPECT_EQ(pool.calls, (std::vector<std::string>{"spawned 1", "event", "despawned 1"}));
    EXPECT_EQ(pool.DeactiveCount(), 1);
}

TEST(TemplatePoolTest, DestroyingDespawnSkipsTheHookAndTheQueue) {
    CountingPool pool;
    int despawnEvents = 0;
    pool.OnObjectDeSpawn.Add(engine::Delegate<std::shared_ptr<Thing>, TemplatePool<Thing>*>(
        [&](const std::shared_ptr<Thing>&, TemplatePool<Thing>*) { ++despawnEvents; }));
    auto a = pool.Spawn("key");
    // Drops the entry made by spawning, so anything found later would come from the despawn.
    pool.calls.clear();
    EXPECT_TRUE(pool.Despawn(a, true));
    // The event is raised before the pool chooses between destroying and queueing, so it also
    // fires here.
    EXPECT_EQ(despawnEvents, 1);
    EXPECT_TRUE(pool.calls.empty());
    EXPECT_EQ(pool.destroyed, std::vector<int>{1});
    EXPECT_EQ(pool.TotalCount(), 0);
    // Destroying an item also drops the keys that point to it.
    EXPECT_FALSE(pool.ContainsKey("key"));
}

TEST(TemplatePoolTest, KeyedSpawnKeepsOneItemUntilDespawned) {
    CountingPool pool;
    int spawns = 0;
    pool.OnObjectSpawn.Add(engine::Delegate<std::shared_ptr<Thing>, TemplatePool<Thing>*>(
        [&](const std::shared_ptr<Thing>&, TemplatePool<Thing>*) { ++spawns; }));
    auto a = pool.Spawn("music");
    EXPECT_EQ(pool.Spawn("music"), a);
    // The second keyed call returns the stored item before reaching the event.
    EXPECT_EQ(spawns, 1);
    EXPECT_TRUE(pool.Despawn("music"));
    // The first call dropped the key, so the lookup already fails although the item still exists
    // in the queue.
    EXPECT_FALSE(pool.Despawn("music"));
    auto b = pool.Spawn("music");  // the queued one, stored anew
    EXPECT_EQ(b, a);
    EXPECT_TRUE(pool.ContainsKey("music"));
    pool.CleanKeyObject("music");
    EXPECT_FALSE(pool.ContainsKey("music"));
    EXPECT_TRUE(pool.ContainsActive(b));  // forgetting the key does not despawn
    // The key is forgotten, b is still active and the queue is empty, so a second item has to be
    // made.
    EXPECT_NE(pool.Spawn("music"), b);
}

TEST(TemplatePoolTest, ReleaseWithLimitCountDestroysTheOldestQueued) {
    struct Case {
        int limit;
        bool result;
        std::vector<int> destroyed;
    };
    // Items 1 to 5 are queued in order. Limit 2 destroys 1, 2 and 3 and keeps 4 and 5; limits 5
    // and 6 find nothing above them. Zero and negative limits are refused and do not empty the
    // queue, which is Release's job.
    const std::vector<Case> cases = {{2, true, {1, 2, 3}}, {5, false, {}}, {6, false, {}}, {0, false, {}}, {-1, false, {}}};
    for (const auto& c : cases) {
        CountingPool pool;
        std::vector<std::shared_ptr<Thing>> items;
        for (int i = 0; i < 5; ++i) items.push_back(pool.Spawn());
        for (auto& i : items) pool.Despawn(i);
        EXPECT_EQ(pool.ReleaseWithLimitCount(c.limit), c.result) << c.limit;
        EXPECT_EQ(pool.destroyed, c.destroyed) << c.limit;
        EXPECT_EQ(pool.TotalCount(), pool.ActiveCount() + pool.DeactiveCount());
    }
    CountingPool pool;
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    pool.Despawn(b);
    pool.Release();
    // Item b has id 2 and was the only one queued; Release leaves the active a alone.
    EXPECT_EQ(pool.destroyed, std::vector<int>{2});
    EXPECT_TRUE(pool.ContainsActive(a));
}

TEST(TemplatePoolTest, DespawnAllEmptiesTheActiveList) {
    CountingPool pool;
    // With nothing active the loop does not run, and the result is still true.
    EXPECT_TRUE(pool.DespawnAllActiveObjects());
    pool.Spawn();
    pool.Spawn();
    EXPECT_TRUE(pool.DespawnAllActiveObjects());
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.DeactiveCount(), 2);
}

TEST(ClassPoolTest, MakesPlainObjectsAndReusesThem) {
    ClassPool<Thing> pool;
    auto a = pool.Spawn();
    a->id = 42;
    pool.Despawn(a);
    // The pool does not reset a reused object, so the 42 set before despawning is still there;
    // users must clear old state themselves.
    EXPECT_EQ(pool.Spawn()->id, 42);
}

}  // namespace
}  // namespace VyrGame
