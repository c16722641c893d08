// Frames of the hands showcase scene with a prop held: the game starts from
// its launcher into the scene, the rope is picked up and held, and
//   BM_ShowcaseFrameHolding   one frame with the hold's per-frame check
//                             waiting for a press;
//   BM_ShowcaseHeldPressFrames the hold again and a tap on empty scene: the
//                             press frame runs the whole check (interface
//                             test, pick on the use layer, end of the hold),
//                             then the release frame.

#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/input/input_injector.h"
#include "framework/core/visitor.h"
#include "gameplay/props/prop_manager.h"

namespace {

template <class Body>
void InShowcaseWithRopeHeld(benchmark::State& state, Body body) {
    BenchGame game(state, "Showcase_Hands");
    if (!game.StepUntilScene("Showcase_Hands")) return;
    game.Steps(60);
    auto props = VyrGame::Visitor::PropMgr();
    props->PickUpProp("2");
    game.Steps(90);
    props->HoldProp("2");
    game.Steps(30);
    if (!props->IsHoldingProp()) game.Fail("no hold");
    else body(game, *props);
}

void BM_ShowcaseFrameHolding(benchmark::State& state) {
    InShowcaseWithRopeHeld(state, [&](BenchGame& game, Brinmor4::PropManager&) {
        for (auto _ : state) game.Frame();
    });
}
BENCHMARK(BM_ShowcaseFrameHolding)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseHeldPressFrames(benchmark::State& state) {
    InShowcaseWithRopeHeld(state, [&](BenchGame& game, Brinmor4::PropManager& props) {
        // Empty scene between the props and the areas.
        const engine::Vector2 point(960.0f, 620.0f);
        for (auto _ : state) {
            props.HoldProp("2");
            engine::InputInjector::PointerDown(-1, point);
            game.Frame();
            engine::InputInjector::PointerUp(-1, point);
            game.Frame();
        }
        if (props.IsHoldingProp()) state.SkipWithError("the press did not end the hold");
    });
}
BENCHMARK(BM_ShowcaseHeldPressFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
