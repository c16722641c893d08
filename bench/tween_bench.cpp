// The tween step of one frame with 1,000 running tweens, each moving its own
// transform (looping for ever, so none ends while measured).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {

void BM_Advance1000Tweens(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = world.CreateObject("Item" + std::to_string(i))->transform();
        engine::TweenLocalPosition(t, engine::Vector3(10.0f, 5.0f, 0.0f), 1.0f + 0.001f * i)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step();  // every tween has started
    engine::TweenManager* manager = engine::TweenManager::Current();
    for (auto _ : state) manager->Advance();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

// The same 1,000 tweens held by 100 looping sequences of 10.
void BM_Advance1000TweensIn100Sequences(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    for (int s = 0; s < 100; ++s) {
        auto seq = engine::Sequence::Create();
        for (int i = 0; i < 10; ++i) {
            engine::Transform& t = world.CreateObject("Item")->transform();
            seq->Insert(0.05f * i, engine::TweenLocalScale(t, 2.0f, 1.0f));
        }
        seq->SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step();
    engine::TweenManager* manager = engine::TweenManager::Current();
    for (auto _ : state) manager->Advance();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000TweensIn100Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
