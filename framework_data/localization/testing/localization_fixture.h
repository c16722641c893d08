#pragma once
// Fixture for localization tests: a running world with the save services
// (SaveTest), the content root at framework_data/localization/testdata (or a
// folder below it), a fresh localization manager, language table and
// rich-tag settings, the system language fixed to Unknown, and the
// localization services registered. Log lines stay off stderr; tests assert
// them with `log`.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log/log_capture.h"
#include "engine/platform/system_info.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework_data/config/localized_text_source.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/localization/localization_services.h"
#include "framework_data/localization/rich_tag_settings.h"
#include "framework_data/save/testing/save_test_fixture.h"

namespace VyrGame::testing {

class LocalizationTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        saved_ = engine::ContentPath::Root();
        UseContentRoot(TestDataRoot());
        engine::SystemInfo::SetLanguageOverride(engine::SystemLanguage::Unknown);
        RegisterLocalizationServices();
    }
    void TearDown() override {
        LocalizationManager::Internal_ResetInstance();
        RichTagSettings::Internal_Reset();
        LocalizedTextSource::SetTextLookup(nullptr);
        LocalizedTextSource::SetTextDropdown(nullptr);
        engine::SystemInfo::SetLanguageOverride(std::nullopt);
        engine::ContentPath::SetRoot(saved_);
        SaveTest::TearDown();
    }

    static std::filesystem::path TestDataRoot() {
        return std::filesystem::path(BRINMOR4_SOURCE_DIR) / "framework_data/localization/testdata";
    }
    // Points the content root at `root` and starts the tables afresh.
    static void UseContentRoot(const std::filesystem::path& root) {
        engine::ContentPath::SetRoot(root);
        engine::Resources::Clear();
        LocalizationManager::Internal_ResetInstance();
        RichTagSettings::Internal_Reset();
    }
    static LocalizationManager& Manager() { return LocalizationManager::Instance(); }

    engine::LogCapture log{true};

  private:
    std::filesystem::path saved_;
};

}  // namespace VyrGame::testing
