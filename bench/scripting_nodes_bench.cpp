// One frame's tree pass with 200 running trees of ten nodes each, built
// from the game's own tree nodes: a repeater (for ever) over a sequence of
// counters, counter conditions, event posts (no name: nothing is posted) and
// plain successes, so every tick begins, ticks and finishes each node.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

const char* kGameTree = R"({
  "variables": [{"name": "n", "type": "SharedInt", "value": 0}],
  "root": {"type": "Repeater", "fields": {"repeatForever": true}, "children": [
    {"type": "Sequence", "children": [
      {"type": "Brinmor4.Nodes.Counter", "fields": {"count": {"shared": "n"}}},
      {"type": "Brinmor4.Nodes.IsCounterSatisfy", "fields": {"count": {"shared": "n"}, "target": 0}},
      {"type": "Brinmor4.Nodes.PostEvent"},
      {"type": "Brinmor4.Nodes.Success"},
      {"type": "Brinmor4.Nodes.Counter", "fields": {"count": {"shared": "n"}}},
      {"type": "Brinmor4.Nodes.IsCounterSatisfy", "fields": {"count": {"shared": "n"}, "target": 1}},
      {"type": "Brinmor4.Nodes.PostEvent"},
      {"type": "Brinmor4.Nodes.Success"}
    ]}
  ]}
})";

void BM_Tick200GameTreesOfTenNodes(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    auto asset = engine::bt::BehaviorTreeAsset::Read("scripting.bt.json", kGameTree);
    for (int i = 0; i < 200; ++i) {
        auto* c = world.CreateObject("Tree" + std::to_string(i))->AddComponent<engine::bt::TreeComponent>();
        c->SetExternalTree(asset);
        c->Run();
    }
    world.Step();  // every tree has begun
    for (auto _ : state) engine::bt::TreeComponent::TickAll(world);
    state.SetItemsProcessed(state.iterations() * 200 * 10);
}
BENCHMARK(BM_Tick200GameTreesOfTenNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
