#pragma once
// BenchGame: the bundled game started headless for a benchmark, from its
// launcher on a new temporary data folder, as a player starts it.
//
//   BenchGame game(state, "Showcase_Hands");   // or no scene: the launcher's course
//   if (!game.StepUntilScene("Showcase_Hands")) return;   // skips the benchmark
//   game.Steps(60);
//   for (auto _ : state) game.Frame();
//
// A failure skips the benchmark with its reason. The destructor stops the
// game, resets the framework's services and removes the data folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/app/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "game/flow/game_flows.h"
#include "gameplay/gameplay_services.h"

class BenchGame {
  public:
    explicit BenchGame(benchmark::State& state, const std::string& firstScene = "") : state_(state) {
        engine::Log::SetStderrEnabled(false);
        folder_ = (std::filesystem::temp_directory_path() / "brinmor4-bench-XXXXXX").string();
        if (mkdtemp(folder_.data()) == nullptr) {
            folder_.clear();
            Fail("no temporary data folder");
            return;
        }
        Brinmor4::RegisterGameplayServices();
        engine::EngineOptions options;
        options.contentRoot = BRINMOR4_CONTENT_DIR;
        options.dataDir = folder_;
        options.seed = 1;
        if (!firstScene.empty()) options.firstScene = Brinmor4::FlowMainGame::RouteFirstScene(firstScene);
        game_.emplace(options);
        if (!game_->Start()) Fail("the game did not start");
    }
    ~BenchGame() {
        game_.reset();
        VyrGame::Visitor::Internal_Reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False once the set-up has failed (the benchmark is then skipped).
    bool ok() const { return ok_; }
    void Fail(const std::string& why) {
        if (ok_) state_.SkipWithError(why.c_str());
        ok_ = false;
    }

    void Frame() { game_->world().loop().RunFrame(); }
    void Steps(int frames) {
        for (int i = 0; ok_ && i < frames; ++i) Frame();
    }
    // Runs frames until `done` holds, at most `limit` of them.
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; ok_ && i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return ok_ && done();
    }
    // Runs frames until `scene` is the active scene (at most 10 s of them);
    // fails the set-up when it never is.
    bool StepUntilScene(const std::string& scene) {
        if (StepUntil([&] { return engine::SceneManager::ActiveSceneName() == scene; }, 600)) return true;
        Fail(scene + " did not load");
        return false;
    }

  private:
    benchmark::State& state_;
    std::string folder_;
    std::optional<engine::Engine> game_;
    bool ok_ = true;
};
