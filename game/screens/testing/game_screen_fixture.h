#pragma once
// Fixture for the game's screens: the launcher's screen services
// (ScreenTest), a fixed step of 0.1 s, the save services over a fresh data
// folder, the content root at
// game/windows/testdata (the common windows' templates, an English and a
// Chinese text table, a prop icon), English texts, the back-key manager,
// and log lines kept off stderr for `log` to assert.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/log_capture.h"
#include "engine/platform/data_path.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework/core/example_back_manager.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_utils.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/save_services.h"

namespace Brinmor4::testing {

class GameScreenTest : public VyrGame::testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        world().clock().SetStep(0.1);
        // Labels read the saved language from the user data.
        engine::DataPath::SetOverride(folder_.Path());
        engine::PreferenceStore::ResetInstanceForTests();
        VyrGame::RegisterSaveServices();
        engine::ContentPath::SetRoot(std::filesystem::path(BRINMOR4_SOURCE_DIR) / "game/windows/testdata");
        VyrGame::LocalizationManager::Internal_ResetInstance();
        VyrGame::LocalizationManager::Instance().Init(VyrGame::LanguageId::English, VyrGame::LanguageId::None,
                                                      VyrGame::LanguageId::English);
        VyrGame::Visitor::Back = std::make_shared<VyrGame::ExampleBackManager>();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        VyrGame::LocalizationManager::Internal_ResetInstance();
        VyrGame::VyrUtils::Internal_Reset();
        engine::Screen::ResetForTests();
        engine::PreferenceStore::ResetInstanceForTests();
        engine::DataPath::ClearOverride();
    }

    // Steps `seconds` of game time (0.1 s a frame).
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 10.0 + 0.5)); }

    // The error lines logged so far, one a line.
    std::string Errors() const {
        std::string out;
        for (const engine::LogEntry& e : log.Entries())
            if (e.level == engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }

    engine::LogCapture log{true};
    engine::testing::TempFolder folder_;
};

}  // namespace Brinmor4::testing
