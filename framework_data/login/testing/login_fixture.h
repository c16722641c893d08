#pragma once
// Test fixture for code that needs the save services and a login: a fresh
// data folder and content root per test (with a "VyrSetting" asset and an
// optional achievement table), the save services registered with the
// locator, and the login flow holder, the achievement service and the
// achievement table forgotten before and after.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/data_path.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/config/achievement_cfg.h"
#include "framework_data/login/login_flow.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/save_services.h"
#include "framework_data/social/social_manager.h"

namespace VyrGame::testing {

class LoginTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        previousContent_ = engine::ContentPath::Root();
        std::filesystem::create_directories(content_.Path());
        engine::ContentPath::SetRoot(content_.Path());
        WriteContent("VyrSetting.json", R"({"type": "VyrGame.VyrSetting", "fields": {}})");
        engine::DataPath::SetOverride(data_.Path());
        ResetServices();
        RegisterSaveServices();
    }
    void TearDown() override {
        ResetServices();
        engine::DataPath::ClearOverride();
        engine::ContentPath::SetRoot(previousContent_);
        FrameworkTest::TearDown();
    }

    static void ResetServices() {
        LoginFlow::Clean();
        SocialManager::Internal_ResetInstance();
        AchievementCfg::Internal_ResetInstance();
        engine::Resources::Clear();
    }

    // A file under the content root ("Config/achievement.csv").
    void WriteContent(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = content_.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::Clear();
    }

    // The persistent data folder.
    const std::filesystem::path& DataRoot() const { return data_.Path(); }
    std::filesystem::path SaveFile(const std::string& name) const {
        return data_.Path() / "savedatas" / name;
    }
    static bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Names of the entries of a folder, sorted; empty when it is missing.
    static std::vector<std::string> Entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the game's login (slots enabled) and reports whether it
    // succeeded; `reason` gets the failure's reason.
    bool Login(std::string* reason = nullptr) { return RunLogin(LoginFlow::SmartLoginFlow(), reason); }
    static bool RunLogin(const std::shared_ptr<BaseLoginFlow>& flow, std::string* reason = nullptr) {
        int successes = 0;
        int failures = 0;
        flow->StartLogin(BaseLoginFlow::SuccessHandle([&] { ++successes; }),
                         BaseLoginFlow::FailHandle([&](const std::string& why) {
                             ++failures;
                             if (reason) *reason = why;
                         }));
        EXPECT_EQ(successes + failures, 1) << "the login must report exactly once";
        return successes == 1;
    }

    std::shared_ptr<BaseSaveData> MainStore() { return Visitor::SaveData()->Default(); }
    std::shared_ptr<BaseSaveData> SettingsStore() { return Visitor::SaveData()->Global(); }

  private:
    engine::testing::TempFolder data_;
    engine::testing::TempFolder content_;
    std::filesystem::path previousContent_;
};

}  // namespace VyrGame::testing
