// Frames of the hands showcase scene with a prop held: the game starts from
// its launcher into the scene, the rope is picked up and held, and
//   BM_ShowcaseFrameHolding   one frame with the hold's per-frame check
//                             waiting for a press;
//   BM_ShowcaseHeldPressFrames the hold again and a tap on empty scene: the
//                             press frame runs the whole check (interface
//                             test, pick on the use layer, end of the hold),
//                             then the release frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "game/flow/game_flows.h"
#include "gameplay/gameplay_services.h"
#include "gameplay/props/prop_manager.h"

namespace {

namespace fs = std::filesystem;

template <class F>
bool StepUntil(engine::Engine& game, F done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        game.world().loop().RunFrame();
    }
    return done();
}

template <class Body>
void InShowcaseWithRopeHeld(benchmark::State& state, Body body) {
    engine::Log::SetStderrEnabled(false);
    std::string folder = (fs::temp_directory_path() / "brinmor4-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    {
        Brinmor4::RegisterGameplayServices();
        engine::EngineOptions options;
        options.contentRoot = BRINMOR4_CONTENT_DIR;
        options.dataDir = folder;
        options.seed = 1;
        options.firstScene = Brinmor4::FlowMainGame::RouteFirstScene("Showcase_Hands");
        engine::Engine game(options);
        if (!game.Start()) {
            state.SkipWithError("the game did not start");
        } else if (!StepUntil(game, [] { return engine::SceneManager::ActiveSceneName() == "Showcase_Hands"; },
                              600)) {
            state.SkipWithError("the showcase did not load");
        } else {
            StepUntil(game, [] { return false; }, 60);
            auto props = VyrGame::Visitor::PropMgr();
            props->PickUpProp("2");
            StepUntil(game, [] { return false; }, 90);
            props->HoldProp("2");
            StepUntil(game, [] { return false; }, 30);
            if (!props->IsHoldingProp()) state.SkipWithError("no hold");
            else body(game, *props);
        }
    }
    VyrGame::Visitor::Internal_Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_ShowcaseFrameHolding(benchmark::State& state) {
    InShowcaseWithRopeHeld(state, [&](engine::Engine& game, Brinmor4::PropManager&) {
        for (auto _ : state) game.world().loop().RunFrame();
    });
}
BENCHMARK(BM_ShowcaseFrameHolding)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseHeldPressFrames(benchmark::State& state) {
    InShowcaseWithRopeHeld(state, [&](engine::Engine& game, Brinmor4::PropManager& props) {
        // Empty scene between the props and the areas.
        const engine::Vector2 point(960.0f, 620.0f);
        for (auto _ : state) {
            props.HoldProp("2");
            engine::InputInjector::PointerDown(-1, point);
            game.world().loop().RunFrame();
            engine::InputInjector::PointerUp(-1, point);
            game.world().loop().RunFrame();
        }
        if (props.IsHoldingProp()) state.SkipWithError("the press did not end the hold");
    });
}
BENCHMARK(BM_ShowcaseHeldPressFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
