// One headless frame of the first level, Level_0, as a player has it: the
// game starts from its launcher on an empty data folder, a new game loads
// the level, and the frames after the load has settled are measured.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "game/game_controller.h"
#include "gameplay/gameplay_services.h"

namespace {

namespace fs = std::filesystem;

// Runs frames until `done` holds, at most `limit` of them.
template <class F>
bool StepUntil(engine::Engine& game, F done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        game.world().loop().RunFrame();
    }
    return done();
}

void BM_Level0HeadlessFrame(benchmark::State& state) {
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
        engine::Engine game(options);
        if (!game.Start()) {
            state.SkipWithError("the game did not start");
        } else {
            // The login completes within the first frames; then a new game.
            StepUntil(game, [] { return false; }, 30);
            if (VyrGame::Visitor::GameController) VyrGame::Visitor::GameController->StartNewGame();
            const bool loaded =
                StepUntil(game, [] { return engine::SceneManager::ActiveSceneName() == "Level_0"; }, 600);
            // The cover's fade and the view's showing end within a second.
            StepUntil(game, [] { return false; }, 60);
            if (!loaded) {
                state.SkipWithError("Level_0 did not load");
            } else {
                for (auto _ : state) game.world().loop().RunFrame();
            }
        }
    }
    VyrGame::Visitor::Internal_Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_Level0HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
