/*
 * Loads small settings assets from a temporary content folder and checks which hooks run, in what
 * order, across load and release. ProbeSettings appends a word to the shared call list from each
 * hook it overrides, and the tests compare that list with the expected sequence. The fixture
 * points the content root at the folder and empties the resource cache and the list before each
 * test.
 */
#include "framework/core/base_scriptable_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace VyrGame {
namespace {

// One list for the whole test program, so the fixture has to clear it before each test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A settings asset that records its hooks with the value read from its file.
class ProbeSettings : public BaseScriptableObject {
  public:
    int level = 0;
    bool throwOnAwake = false;

  protected:
    void OnReadyAwake() override { Calls().push_back("ready " + std::to_string(level)); }
    void OnAwake() override {
        Calls().push_back("awake");
        if (throwOnAwake) throw std::runtime_error("bad awake");
    }
    // The two start hooks are overridden only so that an unwanted call would show up in the list.
    void OnReadyStart() override { Calls().push_back("ready start"); }
    void OnStart() override { Calls().push_back("start"); }
    void OnEnableHandle() override { Calls().push_back("enable"); }
    void OnDisableHandle() override { Calls().push_back("disable"); }
    void OnDestroyHandle() override { Calls().push_back("destroy"); }
};

}  // namespace
}  // namespace VyrGame

// The name must equal the type written by WriteSettings. The base link is what lets a file set
// desc on a probe.
ENGINE_REFLECT(VyrGame::ProbeSettings, "Test.ProbeSettings") {
    t.Base<VyrGame::BaseScriptableObject>();
    t.Field("level", &VyrGame::ProbeSettings::level);
    t.Field("throwOnAwake", &VyrGame::ProbeSettings::throwOnAwake);
}

namespace VyrGame {
namespace {

class BaseScriptableObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(folder_.Path());
        // The cache is emptied before the list, so hooks that run while old assets are released
        // leave no entries for the test.
        engine::Resources::Clear();
        Calls().clear();
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::ContentPath::SetRoot(saved_);
    }
    // The fields text is pasted in as a JSON object: {"level": 3} becomes the value of "fields". A
    // failed write ends only this helper, and the test then fails at its load.
    void WriteSettings(const std::string& name, const std::string& fields) {
        ASSERT_TRUE(engine::WriteFileAtomic(folder_.Path() / (name + ".json"),
                                            R"({"type": "Test.ProbeSettings", "fields": )" + fields + "}")
                        .ok);
    }

    engine::testing::TempFolder folder_;
    std::filesystem::path saved_;
};

TEST_F(BaseScriptableObjectTest, TheHooksFollowTheAssetFromItsReadFieldsToItsRelease) {
    WriteSettings("Probe", R"({"level": 3, "desc": "a probe"})");
    std::shared_ptr<ProbeSettings> probe = engine::Resources::Load<ProbeSettings>("Probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->desc, "a probe");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ready 3", "awake", "enable"})) << "the fields are read first";
    EXPECT_FALSE(probe->IsStarted()) << "an asset has no first frame";

    // Still held: nothing is released.
    engine::Resources::UnloadUnused();
    // The test's own pointer keeps the asset in use, so the count stays at three until the reset
    // below.
    EXPECT_EQ(Calls().size(), 3u);
    probe.reset();
    engine::Resources::UnloadUnused();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ready 3", "awake", "enable", "disable", "destroy"}));
}

TEST_F(BaseScriptableObjectTest, AThrowingHookIsLoggedAndTheAssetStillLoads) {
    WriteSettings("Bad", R"({"throwOnAwake": true})");
    engine::LogCapture log;
    std::shared_ptr<ProbeSettings> probe = engine::Resources::Load<ProbeSettings>("Bad");
    ASSERT_TRUE(probe);
    // The file gives no level, so the default 0 is recorded. "awake" is recorded before the throw,
    // and enabling still follows it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ready 0", "awake", "enable"}));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("bad awake"));
}

}  // namespace
}  // namespace VyrGame
