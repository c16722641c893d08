#pragma once
// Test fixture for the save stores: a running world (FrameworkTest) with a
// fixed step of 0.1 s, a fresh data folder, the application's preference
// store read from it, the local clock fixed, no injected write failures and
// the save services registered with the locator.

#include <filesystem>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_path.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/testing/temp_folder.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/save/save_services.h"

namespace VyrGame::testing {

class SaveTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::DataPath::SetOverride(folder_.Path());
        engine::PreferenceStore::ResetInstanceForTests();
        engine::AtomicFileFaults::Reset();
        engine::LocalClock::SetFixedLocal(2024, 3, 5, 7, 9, 30);
        world().clock().SetStep(0.1);
        RegisterSaveServices();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        engine::AtomicFileFaults::Reset();
        engine::LocalClock::ClearFixed();
        engine::PreferenceStore::ResetInstanceForTests();
        engine::DataPath::ClearOverride();
    }

    // The data folder of this test (the persistent data folder).
    std::string Root() const { return folder_.Path().string(); }
    std::filesystem::path SaveFolder() const { return folder_.Path() / "savedatas"; }
    std::filesystem::path BackupFolder() const { return folder_.Path() / "savedatas_backup"; }

    engine::testing::TempFolder folder_;
};

}  // namespace VyrGame::testing
