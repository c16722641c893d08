/*
 * Checks the service locator through its public static calls: which reads make an object, which
 * reuse one, and what is logged when a maker or the settings asset is missing. A counting flow
 * manager lets shut-downs be compared by number. The settings tests point the content root at a
 * directory of their own and write the JSON asset there. Visitor's state is static, so the tests
 * count on starting with empty slots.
 */
#include "framework/core/visitor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log/log_capture.h"
#include "engine/res/content_path.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using testing::FrameworkTest;

class VisitorTest : public FrameworkTest {};

// A flow manager that only counts its shut-downs.
class CountingFlowManager : public IFlowManager {
  public:
    int shutDowns = 0;
    std::shared_ptr<IFlow> Current() const override { return nullptr; }
    std::shared_ptr<IFlow> Register(std::type_index) override { return nullptr; }
    void Register(std::shared_ptr<IFlow>) override {}
    std::shared_ptr<IFlow> Get(std::type_index) const override { return nullptr; }
    void Change(std::type_index) override {}
    bool Contains(std::type_index) const override { return false; }
    bool Remove(std::type_index) override { return false; }
    void ShutDown() override { ++shutDowns; }
};

TEST_F(VisitorTest, EventCenterIsMadeOnceOnFirstUse) {
    EventCenter& first = Visitor::EventCenter();
    EXPECT_EQ(&first, &Visitor::EventCenter());
}

TEST_F(VisitorTest, GameSlotsReadBeforeRegistrationLogAndGiveNone) {
    engine::LogCapture log;
    EXPECT_EQ(Visitor::Flow(), nullptr);
    EXPECT_EQ(Visitor::PropMgr(), nullptr);
    EXPECT_EQ(Visitor::MiniGame(), nullptr);
    EXPECT_EQ(Visitor::Dialogue(), nullptr);
    for (const char* slot : {"Flow", "PropMgr", "MiniGame", "Dialogue"}) {
        EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                            std::string("Visitor.") + slot + " read before the game registered its services"))
            << slot;
    }
}

TEST_F(VisitorTest, FlowIsMadeOnFirstUseAndTheSetterShutsThePreviousOneDownOnce) {
    int made = 0;
    std::shared_ptr<CountingFlowManager> last;
    GameServiceFactories factories;
    // The lambda holds made and last by reference, so it may run only while this test body does.
    // The first counts its calls, the second keeps its newest result for comparison.
    factories.flow = [&] {
        ++made;
        last = std::make_shared<CountingFlowManager>();
        return last;
    };
    Visitor::SetGameServiceFactories(std::move(factories));

    // Setting when none is stored shuts nothing down.
    auto replacement = std::make_shared<CountingFlowManager>();
    // This fills the slot, so the read below returns the replacement without calling the factory,
    // and made stays 0.
    Visitor::SetFlow(replacement);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Visitor::Flow(), replacement);

    auto next = std::make_shared<CountingFlowManager>();
    Visitor::SetFlow(next);
    EXPECT_EQ(replacement->shutDowns, 1);
    EXPECT_EQ(next->shutDowns, 0);

    // None makes the next read create a new manager through the factory.
    Visitor::SetFlow(nullptr);
    EXPECT_EQ(next->shutDowns, 1);
    // The first read of the emptied slot runs the factory, taking made from 0 to 1; the second
    // finds the slot filled and leaves it at 1.
    std::shared_ptr<IFlowManager> made1 = Visitor::Flow();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(made1, last);
    EXPECT_EQ(Visitor::Flow(), made1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(replacement->shutDowns, 1);
}

TEST_F(VisitorTest, FactoriesRegisteredInPartsKeepTheOthers) {
    GameServiceFactories flowOnly;
    flowOnly.flow = [] { return std::make_shared<CountingFlowManager>(); };
    Visitor::SetGameServiceFactories(flowOnly);
    // Would wipe the flow maker if empty members were copied over too.
    Visitor::SetGameServiceFactories(GameServiceFactories{});
    EXPECT_NE(Visitor::Flow(), nullptr);
}

class VisitorSettingsTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        previousRoot_ = engine::ContentPath::Root();
        // The test name in the path gives each test of this fixture its own directory, so an asset
        // written by one is not found by the one that expects none.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("visitor_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        engine::ContentPath::SetRoot(root_);
    }
    void TearDown() override {
        // The root is moved back before the directory is deleted, so it does not point at a
        // missing directory in between.
        engine::ContentPath::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        FrameworkTest::TearDown();
    }
    void WriteSettings(const std::string& fields) {
        // The argument is a whole JSON object, braces included: {"designHeight": 720} becomes the
        // value of "fields". The temporary stream closes at the end of the statement, so the file
        // is complete before the next read.
        std::ofstream(root_ / "VyrSetting.json")
            << R"({"type": "VyrGame.VyrSetting", "fields": )" << fields << "}";
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

TEST_F(VisitorSettingsTest, LoadsTheAssetOnceWithDefaultsForAbsentFields) {
    WriteSettings(
        R"({"designWidth": 1280, "versionInfo": "1.2.3", "gameSetting": {"runInBackground": true}})");
    engine::LogCapture log;
    VyrSetting& settings = Visitor::Settings();
    EXPECT_FLOAT_EQ(settings.designWidth, 1280.0f);
    EXPECT_FLOAT_EQ(settings.designHeight, 1080.0f);
    EXPECT_EQ(settings.versionInfo, "1.2.3");
    EXPECT_TRUE(settings.gameSetting.runInBackground);
    EXPECT_TRUE(settings.gameSetting.neverSleep);
    EXPECT_TRUE(settings.email);
    EXPECT_TRUE(settings.tarvelNet);

    // A second read keeps the loaded asset, even once the file and the
    // resource cache are gone.
    std::filesystem::remove(root_ / "VyrSetting.json");
    // With the file and the cache gone, a new load would fail and log, so the equal address and
    // the zero errors show that Visitor's own pointer was used.
    engine::Resources::Clear();
    EXPECT_EQ(&Visitor::Settings(), &settings);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(VisitorSettingsTest, MissingAssetLogsOnEveryReadAndGivesTheDefaults) {
    engine::LogCapture log;
    const VyrSetting& settings = Visitor::Settings();
    EXPECT_FLOAT_EQ(settings.designWidth, 1920.0f);
    EXPECT_FLOAT_EQ(settings.designHeight, 1080.0f);
    EXPECT_TRUE(settings.isLandscape);
    EXPECT_EQ(settings.versionInfo, "");
    EXPECT_FALSE(settings.gameSetting.runInBackground);
    EXPECT_TRUE(settings.gameSetting.neverSleep);
    EXPECT_EQ(settings.gameSetting.defaultUserId, "");
    EXPECT_TRUE(settings.steamSetting.supportAchievement);
    EXPECT_TRUE(settings.tarvelNet);
    EXPECT_TRUE(settings.email);
    // Read only for its log line: with the first read it makes the two counted below.
    Visitor::Settings();
    EXPECT_EQ(log.Count("项目未设置VyrSetting"), 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "项目未设置VyrSetting"));

    // Once the asset appears, the next read loads it.
    WriteSettings(R"({"designHeight": 720})");
    // A failed load leaves nothing stored, so this read tries the file again, finds it and logs
    // nothing: the count stays at 2.
    EXPECT_FLOAT_EQ(Visitor::Settings().designHeight, 720.0f);
    EXPECT_EQ(log.Count("项目未设置VyrSetting"), 2);
}

}  // namespace
}  // namespace VyrGame
