// One headless frame of the first level, Level_0, as a player has it: the
// game starts from its launcher on an empty data folder, a new game loads
// the level, and the frames after the load has settled are measured.

#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "framework/core/visitor.h"
#include "game/game_controller.h"

namespace {

void BM_Level0HeadlessFrame(benchmark::State& state) {
    BenchGame game(state);
    // The login completes within the first frames; then a new game.
    game.Steps(30);
    if (game.ok() && VyrGame::Visitor::GameController) VyrGame::Visitor::GameController->StartNewGame();
    if (!game.StepUntilScene("Level_0")) return;
    // The cover's fade and the view's showing end within a second.
    game.Steps(60);
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_Level0HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
