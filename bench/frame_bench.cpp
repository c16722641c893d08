// One headless frame of a scene of 10,000 components, each with an update.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void OnUpdate() override { angle += 90.0f * engine::Time::deltaTime(); }
};

void BM_HeadlessFrame10kComponents(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject* group = world.CreateObject("Group" + std::to_string(i));
        for (int j = 0; j < 100; ++j)
            world.CreateObject("Item", &group->transform())->AddComponent<Spinner>();
    }
    world.Step();  // first-frame hooks
    for (auto _ : state) world.loop().RunFrame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HeadlessFrame10kComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
