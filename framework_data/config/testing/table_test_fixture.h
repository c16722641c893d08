#pragma once
// Fixture for table tests: the content root points at the tables under
// framework_data/config/testdata (or a folder the test names) with an empty
// resource cache, and both are restored afterwards. Log lines stay off
// stderr (the test tables log their repeated ids on every load); tests
// assert the lines they expect with their own LogCapture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log/log_capture.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework_data/config/localized_text_source.h"

namespace VyrGame::testing {

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = engine::ContentPath::Root();
        UseContentRoot(TestDataRoot());
    }
    void TearDown() override {
        LocalizedTextSource::SetTextLookup(nullptr);
        LocalizedTextSource::SetTextDropdown(nullptr);
        engine::ContentPath::SetRoot(saved_);
        engine::Resources::Clear();
    }

    static std::filesystem::path TestDataRoot() {
        return std::filesystem::path(BRINMOR4_SOURCE_DIR) / "framework_data/config/testdata";
    }
    static void UseContentRoot(const std::filesystem::path& root) {
        engine::ContentPath::SetRoot(root);
        engine::Resources::Clear();
    }

  private:
    engine::LogCapture quiet_{true};
    std::filesystem::path saved_;
};

}  // namespace VyrGame::testing
