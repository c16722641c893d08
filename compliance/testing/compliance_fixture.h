/*
 * Replaces the process-wide state that the compliance code reads (clock, language, folders,
 * settings, save store, web client) before each test and puts it back afterwards. SetUp resets the
 * old state first, then creates the world, then connects the web client to that world's frame
 * loop; TearDown cancels requests and unhooks while the world still exists. Web replies are taken
 * in only while frames run, so tests move on through Step or RunUntil, and InitSystem is the usual
 * first call.
 */
#pragma once
// Fixture for compliance tests that need a running world: the bundled
// content, a fresh data folder, a fixed local clock (a Wednesday, 2026-03-04
// 10:00:00), the web client trusting only the test CA and polled each frame,
// the services double with its settings asset, and an in-memory store unless
// a test puts the preference store back.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "compliance/net/anti_web.h"
#include "compliance/settings/anti_setting.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/testing/services_double.h"
#include "compliance/ui/anti_gui_control.h"
#include "compliance/net/publish_information.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/data_path.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_info.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/time/frame_loop.h"
#include "engine/web/http_client.h"
#include "engine/web/network_status.h"

namespace compliance_testing {

class ComplianceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::Resources::Clear();
        engine::ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
        engine::DataPath::SetOverride(data_.Path());
        engine::PreferenceStore::ResetInstanceForTests();
        engine::LocalClock::SetFixedLocal(2026, 3, 4, 10, 0, 0);
        engine::SystemInfo::SetLanguageOverride(engine::SystemLanguage::ChineseSimplified);
        engine::NetworkStatus::SetOffline(false);
        AntiAddictionSystem::Internal_Reset();
        VyrGame::TrackingPointModule::TrackingPointModule::Internal_Reset();
        // A new store for each test, shared with the save system, so a test can look into it
        // through store_.
        store_ = std::make_shared<VyrGame::AntiAddiction::AntiDictionarySaveFile>();
        VyrGame::AntiAddiction::AntiSaveSystem::SetCustomSaveFile(store_);
        world_ = std::make_unique<engine::World>();
        // Kept before the test configuration goes in, so TearDown can restore it.
        previousConfig_ = engine::HttpClient::Main().config();
        auto config = engine::LoopbackServer::ClientConfig();
        // This limit and the 1.5 seconds given to AntiWeb below are both shorter than the 3000 ms
        // a silent fault lasts by default, so such a request times out in a test.
        config.timeoutSeconds = 2.0;
        engine::HttpClient::Main().SetConfig(config);
        pollHook_ = world_->loop().AddHook(engine::FrameStage::AsyncPoll, "test web poll",
                                           [] { engine::HttpClient::Main().Poll(); });
        AntiSetting::SetInstanceForTests(services_.Setting());
        AntiWeb::SetTimeoutSeconds(1.5);
    }

    void TearDown() override {
        engine::HttpClient::Main().CancelAll();
        // The hook belongs to the world's loop, so it has to go before world_ is released.
        world_->loop().RemoveHook(pollHook_);
        // The system is reset before the world is destroyed, the reverse of their order of use.
        AntiAddictionSystem::Internal_Reset();
        world_.reset();
        engine::HttpClient::Main().SetConfig(previousConfig_);
        AntiSetting::SetInstanceForTests(nullptr);
        AntiWeb::SetTimeoutSeconds(0.0);
        VyrGame::AntiAddiction::AntiSaveSystem::SetCustomSaveFile(nullptr);
        VyrGame::TrackingPointModule::TrackingPointModule::Internal_Reset();
        engine::SystemInfo::SetLanguageOverride(std::nullopt);
        engine::LocalClock::ClearFixed();
        engine::NetworkStatus::SetOffline(false);
        engine::PreferenceStore::ResetInstanceForTests();
        engine::DataPath::ClearOverride();
        engine::Resources::Clear();
        engine::Application::ResetForTests();
    }

    void Step(int frames = 1) { world_->Step(frames); }

    // Frames with a little real time between them until pred holds; false
    // after maxFrames.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 4000) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // sleep gives the server real time to answer: 4000 frames take at least 4 seconds, longer
        // than either web timeout. The last check after the loop counts what the final frame did.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }

    // The system initialised against the double, its settings taken in.
    AntiAddictionSystem* InitSystem(const std::string& userId = "user-1") {
        AntiAddictionSystem* system = AntiAddictionSystem::Instance();
        system->InitSystem(nullptr, userId);
        // The settings come from the double over the web, so they are not there when InitSystem
        // returns. A timeout is reported as a failure, yet the pointer is still returned.
        EXPECT_TRUE(RunUntil([] { return AntiAddictionSystem::HeldSettings() != nullptr; }));
        return system;
    }

    engine::World& world() { return *world_; }

    engine::testing::TempFolder data_;
    ServicesDouble services_;
    std::shared_ptr<VyrGame::AntiAddiction::AntiDictionarySaveFile> store_;
    std::unique_ptr<engine::World> world_;
    engine::HttpClientConfig previousConfig_;
    engine::FrameLoop::HookId pollHook_ = 0;
};

}  // namespace compliance_testing
