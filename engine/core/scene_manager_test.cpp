/*
 * Drives the scene manager with scene files from a test data folder and checks the order and the
 * frame in which things happen. A tracking component writes its lifecycle hooks into one shared
 * event list, which the tests compare with the expected sequence. The fixture gives each test its
 * own world, clears the events, and swaps the content root and the current project settings,
 * restoring or resetting them afterwards. Time moves only through Step, so the frame numbers in
 * the expected events are exact. The last test loads bundled content instead.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/content_path.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Shared by all trackers, because those built from a scene file are never handed to the test.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class SceneTracker : public Component {
public:
    std::string id;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisabled() override { Note("disable"); }
    void OnDestroyed() override { Note("destroy"); }

private:
    // Gives entries such as "create hall @3": hook, tracker id and frame count.
    void Note(const char* hook) { Events().push_back(std::string(hook) + " " + id + " @" + std::to_string(Time::frameCount())); }
};

// Reflection lets the scene loader create the component and fill in its id. The id is set before
// OnCreate runs, which is why create events of loaded trackers already carry it.
ENGINE_REFLECT(SceneTracker, "Test.SceneTracker") {
    t.Base<Component>(); t.Field("id", &SceneTracker::id); }

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        saved_ = ContentPath::Root();
        ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/engine/core/testdata");
        // "Broken" and "Missing" are listed so that they pass the build list check and fail at the
        // later file checks.
        ASSERT_TRUE(ProjectSettings::Current().LoadText(
            R"({"scenes": ["First", "Second", "Broken", "Missing"]})", "test project"));
    }
    // The settings and the content root are process-wide and would otherwise carry over into later
    // tests.
    void TearDown() override {
        ProjectSettings::Current().ResetToDefaults();
        ContentPath::SetRoot(saved_);
    }

    // Root objects only: the lamp, a child of the hall, has events but does not appear here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (SceneObject* o : world_.AllRootObjects()) names.push_back(o->name());
        return names;
    }

    std::filesystem::path saved_;
    World world_;
};

TEST_F(SceneManagerTest, AsyncLoadActivatesNextFrameAndStartsInThatFrame) {
    // The request is made in frame 2, so it is due in frame 3, the number in the events below.
    world_.Step(2);
    auto op = SceneManager::LoadSceneAsync("First");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_TRUE(Events().empty());
    world_.Step(1);  // frame 3
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_EQ(op->scene(), SceneManager::ActiveScene());
    // Every component wakes before any starts, and they start in the same frame.
    EXPECT_EQ(Events(), (std::vector<std::string>{"create hall @3", "enable hall @3", "create lamp @3", "enable lamp @3",
                                                  "create door @3", "enable door @3", "first hall @3", "first lamp @3",
                                                  "first door @3"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hall", "Door"}));
}

TEST_F(SceneManagerTest, SingleLoadUnloadsEverythingNotKept) {
    SceneManager::LoadScene("First");
    SceneObject* kept = world_.CreateObject("Keeper");
    kept->AddComponent<SceneTracker>()->id = "keeper";
    // Moves the object to the kept scene, which a single load passes over.
    KeepAcrossLoads(kept);
    SceneObject* loose = world_.CreateObject("Loose");  // made by code in the active scene
    loose->AddComponent<SceneTracker>()->id = "loose";
    // Lets the components start in frame 1, so that clearing the events leaves just what the
    // second load causes.
    world_.Step(1);
    Events().clear();

    auto op = SceneManager::LoadSceneAsync("Second");
    world_.Step(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    // Old scene objects: disable hooks then destroy hooks, children first;
    // then the new scene wakes and starts.
    std::vector<std::string> expected = {
        "disable lamp @2", "disable hall @2", "destroy lamp @2", "destroy hall @2",
        "disable door @2", "destroy door @2",
        "disable loose @2", "destroy loose @2",
        "create garden @2", "enable garden @2", "create tree @2", "enable tree @2",
        "first garden @2", "first tree @2"};
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Garden", "Keeper"}));
    EXPECT_TRUE(kept->keptAcrossLoads());
    // The kept scene still exists but is not counted as loaded.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(kept->scene(), SceneManager::KeptScene());
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsWhatIsLoaded) {
    SceneManager::LoadScene("First");
    auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
    world_.Step(1);
    ASSERT_TRUE(op->isDone());
    // The new root is added behind the old ones, and nothing is unloaded.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hall", "Door", "Garden"}));
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    EXPECT_NE(SceneManager::FindLoadedScene("First"), 0);
    EXPECT_EQ(SceneManager::FindLoadedScene("Second"), op->scene());
}

TEST_F(SceneManagerTest, FailedLoadsEndWithAnErrorAndUnloadNothing) {
    struct Case {
        const char* name;
        const char* error;
        int logLines;
    };
    // The cases follow the order of the checks in activation: build list, file present, file
    // readable. Activation itself logs nothing on failure; the one line for "Broken" comes from
    // reading the file.
    const Case cases[] = {
        {"Nowhere", "scene not in the build list: Nowhere", 0},
        {"Missing", "scene file missing: Scenes/Missing.scene.json", 0},
        {"Broken", "scene file cannot be read: Scenes/Broken.scene.json", 1},
    };
    SceneManager::LoadScene("First");
    world_.Step(1);
    for (const auto& c : cases) {
        // Events and log start empty for each case, while the scene "First" stays loaded through
        // all three. An empty list afterwards shows that no component was disabled, destroyed or
        // created.
        Events().clear();
        LogCapture capture;
        auto op = SceneManager::LoadSceneAsync(c.name);
        world_.Step(1);
        ASSERT_TRUE(op->isDone()) << c.name;
        EXPECT_EQ(op->error(), c.error);
        EXPECT_TRUE(op->failed());
        EXPECT_EQ(op->scene(), 0);
        EXPECT_EQ(static_cast<int>(capture.Entries().size()), c.logLines) << c.name;
        EXPECT_TRUE(Events().empty()) << c.name;
        EXPECT_EQ(Names(), (std::vector<std::string>{"Hall", "Door"}));
        EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    }
}

TEST_F(SceneManagerTest, FirstSceneRunsTheStartupHooksAroundItsWaking) {
    // The ids are kept for the removal at the end. Hooks outlive the world, so without it they
    // would run for first scene loads in later tests.
    auto before = SceneManager::AddBeforeFirstSceneHook([] { Events().push_back("before first scene"); });
    auto after = SceneManager::AddAfterFirstSceneHook([] { Events().push_back("after first scene"); });
    // No name is given, so the first build list entry, "First", is used.
    auto op = SceneManager::LoadFirstScene();
    world_.Step(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->sceneName(), "First");
    ASSERT_GE(Events().size(), 3u);
    EXPECT_EQ(Events().front(), "before first scene");
    // Index 0 is the before-hook, and 1 to 6 are the create and enable events of hall, lamp and
    // door. The after-hook is therefore 7, and the first start event is 8.
    EXPECT_EQ(Events()[7], "after first scene");
    EXPECT_EQ(Events()[8], "first hall @1");

    // Later loads do not run them.
    Events().clear();
    SceneManager::LoadSceneAsync("Second");
    world_.Step(1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "before first scene"), 0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "after first scene"), 0);
    SceneManager::RemoveStartupHook(before);
    SceneManager::RemoveStartupHook(after);
}

TEST_F(SceneManagerTest, LoadAskedDuringActivationWaitsForTheNextFrame) {
    SceneManager::LoadScene("First");
    std::shared_ptr<SceneLoadOperation> inner;
    auto op = SceneManager::LoadSceneAsync("Second");
    // The callback runs while frame 1 is activating, so the inner request is stamped 1 and is not
    // yet due. The first load was stamped 0. After the first step "Second" is active, and the
    // inner load follows in frame 2.
    op->OnDone([&](AsyncOperation&) { inner = SceneManager::LoadSceneAsync("First"); });
    world_.Step(1);
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    world_.Step(1);
    EXPECT_TRUE(inner->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
}

// The bundled first scene holds the game's launcher, which this layer cannot
// make; the flow scenes hold engine types only and must load cleanly here.
TEST(BundledContent, TheEmptyFlowSceneLoadsWithNoLogLineButTheSceneChange) {
    auto saved = ContentPath::Root();
    ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
    LogCapture capture;
    ASSERT_TRUE(ProjectSettings::Current().LoadFromContent());
    {
        World world;
        auto op = SceneManager::LoadSceneAsync("Empty");
        // The first step activates the scene, and the second runs a whole frame with it loaded, to
        // bring out log lines that come only later.
        world.Step(2);
        ASSERT_TRUE(op->isDone());
        EXPECT_TRUE(op->error().empty()) << op->error();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
        SceneObject* camera = SceneObject::Find("Main Camera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->tag(), "Main");
    }
    // The one line is the scene change itself.
    ASSERT_EQ(capture.Entries().size(), 1u) << capture.Entries().back().text;
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Entries()[0].text, "Scene active: Empty");
    ProjectSettings::Current().ResetToDefaults();
    ContentPath::SetRoot(saved);
}

}  // namespace
}  // namespace engine
