// One headless frame of 256 playing sound tracks (the audio clock and the
// completion watches) and of 256 skeleton components (their animation
// states, with keyed events and looping completions).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"
#include "framework/skeleton/skeleton_anim_control.h"

namespace {

// Used both for the number of objects and for SetItemsProcessed, so the reported rate counts
// tracks or skeletons, not frames.
constexpr int kCount = 256;

void BM_Frame256SoundTracks(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    // Drops services that an earlier benchmark in this process may have left.
    VyrGame::Visitor::Internal_Reset();
    {
        engine::World world;
        VyrGame::Visitor::Audio = std::make_shared<VyrGame::AudioSystem>();
        auto& music = VyrGame::Visitor::Audio->Music();
        for (int i = 0; i < kCount; ++i) {
            auto clip = engine::AudioClip::Create("tone" + std::to_string(i), 1e6);
            music.PlayBgm(clip, 1.0f, false, "track" + std::to_string(i));  // watched for completion
        }
        // One step before timing keeps the work of the first frame out of the measured loop.
        world.Step();
        for (auto _ : state) world.loop().RunFrame();
        state.SetItemsProcessed(state.iterations() * kCount);
        // Released inside the block, while the world still exists; the world is destroyed at the
        // closing brace.
        VyrGame::Visitor::Audio.reset();
    }
    VyrGame::Visitor::Internal_Reset();
}
BENCHMARK(BM_Frame256SoundTracks)->Unit(benchmark::kMicrosecond);

void BM_Frame256Skeletons(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    VyrGame::Visitor::Internal_Reset();
    auto data = engine::SkeletonData::Parse("bench.skel.json", R"({
        "events": [{"name": "step"}],
        "animations": [{"name": "walk", "duration": 0.5,
                        "events": [{"time": 0.1, "name": "step"}, {"time": 0.35, "name": "step"}]}]})");
    {
        engine::World world;
        int completions = 0;
        for (int i = 0; i < kCount; ++i) {
            engine::SceneObject* o = world.CreateObject("skel" + std::to_string(i));
            // Inactive while the component is added and given its data, so activation finds the
            // asset in place.
            o->SetActive(false);
            auto* s = o->AddComponent<engine::SkeletonComponent>();
            s->SetDataAsset(data);
            o->SetActive(true);
            // The callback holds completions by reference, so it must not run after the block has
            // ended.
            VyrGame::SkeletonAnimControl::PlayAnimation(s, "walk", true, [&completions] { ++completions; });
            // Shifts each start by a fraction of the 0.5 s loop: skeleton 128 begins at 0.25 s.
            // Loop ends then fall in different frames instead of all in one.
            s->state()->GetCurrent(0)->SetTrackTime(0.5 * i / kCount);  // spread the loop ends
        }
        world.Step();
        for (auto _ : state) world.loop().RunFrame();
        state.SetItemsProcessed(state.iterations() * kCount);
        benchmark::DoNotOptimize(completions);
        // Comes while the world and completions are still alive, before the block destroys them.
        VyrGame::SkeletonAnimControl::Clear();
    }
    VyrGame::Visitor::Internal_Reset();
}
BENCHMARK(BM_Frame256Skeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
