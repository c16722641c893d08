#include "engine/app/engine.h"

#include <filesystem>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/data_path.h"
#include "engine/platform/preference_store.h"
#include "engine/web/http_client.h"
#include "engine/res/content_path.h"

namespace engine {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {}

Engine::~Engine() {
    if (world_) world_->Shutdown(true);
}

bool Engine::Start() {
    if (started_) return true;
    started_ = true;

    if (!options_.dataDir.empty()) DataPath::SetOverride(options_.dataDir);
    dataDir_ = DataPath::Root().string();
    std::string error;
    if (DataPath::Ensure(&error)) {
        Log::SetLogFile((DataPath::Root() / "brinmor4.log").string());
    } else {
        Log::Warning("Data folder " + dataDir_ + " is not usable: " + error);
    }

    std::int32_t seed = Random::Seed(options_.seed);
    Log::Info("Random seed " + std::to_string(seed));

    std::error_code ec;
    std::filesystem::path content = std::filesystem::absolute(options_.contentRoot, ec);
    if (ec || !std::filesystem::is_directory(content, ec)) {
        Log::Error("Content folder not found: " + options_.contentRoot);
        return false;
    }
    ContentPath::SetRoot(content);

    if (!options_.headless) Log::Info("The windowed front end is not built yet; running headless");
    // Real sound only for windowed runs; headless runs keep the null device.
    AudioDevice::SelectForRun(options_.headless);

    world_ = std::make_unique<World>();
    if (options_.fixedDt > 0.0) {
        world_->loop().SetStep(options_.fixedDt);
    } else {
        Log::Error("--fixed-dt must be positive; using 1/60 s");
    }
    // Web replies are taken in at the start of step 6, before routines resume.
    world_->loop().AddHook(FrameStage::AsyncPoll, "HttpClient.Poll", [] { HttpClient::Main().Poll(); });

    if (!ProjectSettings::Current().LoadFromContent()) {
        Log::Error("Project settings could not be read from " + content.string());
        return false;
    }
    firstScene_ = SceneManager::LoadFirstScene(options_.firstScene);
    return true;
}

bool Engine::firstSceneLoaded() const {
    return firstScene_ && firstScene_->isDone() && firstScene_->error().empty();
}

int Engine::Run() {
    if (!Start()) return 1;
    World& w = *world_;
    auto report = [&] {
        if (reported_ || !firstScene_ || !firstScene_->isDone()) return;
        reported_ = true;
        if (!firstScene_->error().empty()) Log::Error("First scene not loaded: " + firstScene_->error());
    };
    if (options_.frames >= 0) {
        for (std::int64_t i = 0; i < options_.frames; ++i) {
            bool go = w.loop().RunFrame();
            report();
            if (!go) break;
        }
    } else {
        while (w.loop().RunFrame()) report();
    }
    report();
    PreferenceStore::SaveAtQuit();
    if (firstScene_ && firstScene_->isDone() && !firstScene_->error().empty()) return 1;
    return 0;
}

}  // namespace engine
