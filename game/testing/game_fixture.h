#pragma once
// Test fixture for the game's start-up road: a fresh world, an empty data
// folder, the content root at game/testdata (a launcher scene, one plain
// scene per flow, the framework templates, a language table), a build list
// holding those scenes, the game's services registered, and every
// process-wide game state (player flags, edition flags, loaded save
// sections, screen openers) forgotten before and after. Launch() loads the
// launcher scene as the program's first scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/scene_manager.h"
#include "framework/audio/audio_system_setting.h"
#include "engine/core/project_settings.h"
#include "engine/platform/data_path.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/localization/language_cfg.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/login/login_flow.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/social/social_manager.h"
#include "game/flow/flow_screens.h"
#include "game/game_controller.h"
#include "game/game_services.h"
#include "game/player/player_data.h"
#include "game/save/game_save_sections.h"
#include "game/utility/game_utility.h"
#include "game/version_data.h"

namespace Brinmor4::testing {

class GameTest : public VyrGame::testing::FrameworkTest {
  protected:
    static constexpr const char* kProject = R"({"tags": ["Untagged", "Main"], "scenes": ["Launcher", "Empty",
        "AntiAddictionScene", "LogoScene", "TitleScene", "MenuScene", "Level_0", "Level_1", "Level_19", "Level_20"]})";

    void SetUp() override {
        FrameworkTest::SetUp();
        ResetProcessState();
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/game/testdata");
        ASSERT_TRUE(engine::ProjectSettings::Current().LoadText(kProject, "game test project"));
        engine::DataPath::SetOverride(data_.Path());
        RegisterGameServices();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        ResetProcessState();
        engine::DataPath::ClearOverride();
        engine::ProjectSettings::Current().ResetToDefaults();
        engine::ContentPath::SetRoot(savedRoot_);
    }

    static void ResetProcessState() {
        VyrGame::LoginFlow::Clean();
        VyrGame::SocialManager::Internal_ResetInstance();
        VyrGame::LocalizationManager::Internal_ResetInstance();
        VyrGame::LanguageCfg::Internal_ResetInstance();
        VyrGame::AudioSystemSetting::Internal_Reset();
        engine::Resources::Clear();
        PlayerData::Internal_Reset();
        VersionData::Internal_Reset();
        Internal_ForgetGameSaveSections();
        FlowScreens::Internal_Reset();
        GameController::showTip = nullptr;
        GameController::showConfirm = nullptr;
        GameUtility::CameraPreferredOrthoSize = 0.0f;
    }

    // Loads the launcher scene and runs its creation hooks.
    void Launch() {
        engine::SceneManager::LoadScene("Launcher");
        Step();
    }
    // Steps until the predicate holds; false when it did not within `frames`.
    template <class P>
    bool StepUntil(P pred, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    static std::string ActiveScene() { return engine::SceneManager::ActiveSceneName(); }

    std::filesystem::path SaveFile(const std::string& name) const { return data_.Path() / "savedatas" / name; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    const std::filesystem::path& DataRoot() const { return data_.Path(); }

  private:
    engine::testing::TempFolder data_;
    std::filesystem::path savedRoot_;
};

}  // namespace Brinmor4::testing
