// One frame's tree pass with 1,000 small running trees: each a repeater
// (for ever) over a sequence that compares and sets a shared integer and
// waits 0 s, so every tick begins, ticks and finishes all five nodes.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

const char* kSmallTree = R"({
  "variables": [{"name": "n", "type": "SharedInt", "value": 0}],
  "root": {"type": "Repeater", "fields": {"repeatForever": true}, "children": [
    {"type": "Sequence", "children": [
      {"type": "CompareSharedInt", "fields": {"variable": {"shared": "n"}, "compareTo": 0}},
      {"type": "SetSharedInt", "fields": {"variable": {"shared": "n"}, "value": 0}},
      {"type": "Wait", "fields": {"waitTime": 0}}
    ]}
  ]}
})";

void StartTrees(engine::World& world, int count) {
    auto asset = engine::bt::BehaviorTreeAsset::Read("bench.bt.json", kSmallTree);
    for (int i = 0; i < count; ++i) {
        auto* c = world.CreateObject("Tree" + std::to_string(i))->AddComponent<engine::bt::TreeComponent>();
        c->SetExternalTree(asset);
        c->Run();
    }
    world.Step();  // every tree has begun
}

void BM_Tick1000SmallTrees(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    StartTrees(world, 1000);
    for (auto _ : state) engine::bt::TreeComponent::TickAll(world);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tick1000SmallTrees)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same trees (updates of the 1,000 tree
// components' objects, the tree pass and the rest of the frame).
void BM_Frame1000SmallTrees(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    StartTrees(world, 1000);
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000SmallTrees)->Unit(benchmark::kMicrosecond);

}  // namespace
