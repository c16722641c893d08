/*
 * Checks that project settings parse JSON text and files, answer name lookups, and refuse bad
 * input without losing what was loaded before. Most cases load a private ProjectSettings object
 * and read the log through a LogCapture, so an error line counts as part of the result. Scene
 * folders are the exception: ScenePath is static and reads the shared current settings, so that
 * test changes them and resets them afterwards.
 */
#include "engine/core/project_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/log/log_capture.h"
#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

// Layer indexes have gaps on purpose of the lookups below: 8 and 9 are named while 3 is not. The
// "comment" member must load without a log line.
constexpr const char* kProject = R"({
  "layers": {"0": "Default", "5": "UI", "8": "PropUse", "9": "MiniGame"},
  "tags": ["Untagged", "Main"],
  "sortingLayers": ["Default", "Back", "Front"],
  "scenes": ["Boot", "Menu"],
  "qualities": ["Low", "High"],
  "comment": "members the engine does not know are ignored"
})";

TEST(ProjectSettings, ReadsNamesAndAnswersLookups) {
    ProjectSettings settings;
    LogCapture capture;
    ASSERT_TRUE(settings.LoadText(kProject, "project.json"));
    EXPECT_TRUE(capture.Entries().empty());

    EXPECT_EQ(settings.NameToLayer("UI"), 5);
    EXPECT_EQ(settings.NameToLayer("PropUse"), 8);
    EXPECT_EQ(settings.NameToLayer("MiniGame"), 9);
    EXPECT_EQ(settings.NameToLayer("Nope"), -1);
    EXPECT_EQ(settings.NameToLayer(""), -1);
    EXPECT_EQ(settings.LayerToName(8), "PropUse");
    EXPECT_EQ(settings.LayerToName(3), "");
    EXPECT_EQ(settings.LayerToName(32), "");
    EXPECT_EQ(settings.LayerToName(-1), "");

    EXPECT_TRUE(settings.HasTag("Main"));
    // Tags are matched by exact case.
    EXPECT_FALSE(settings.HasTag("main"));
    EXPECT_EQ(settings.SortingLayerIndex("Front"), 2);
    EXPECT_EQ(settings.SortingLayerIndex("Missing"), -1);
    EXPECT_EQ(settings.BuildScenes(), (std::vector<std::string>{"Boot", "Menu"}));
    EXPECT_EQ(settings.SceneIndex("Menu"), 1);
    EXPECT_EQ(settings.SceneIndex("Level_1"), -1);
    EXPECT_EQ(settings.QualityNames(), (std::vector<std::string>{"Low", "High"}));
    // ScenePath reads the current settings, not the local object loaded above. The result holds
    // because a scene with no folder entry falls back to "Scenes/".
    EXPECT_EQ(ProjectSettings::ScenePath("Menu"), "Scenes/Menu");
}

// Each bad text is loaded over a good one, so a load that wrote some fields before finding the
// error would show up in the old values.
TEST(ProjectSettings, BadFilesAreLoggedAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{", "p.json: malformed JSON"},
        {"[]", "p.json: the top level must be an object"},
        {R"({"layers": {"32": "X"}})", "p.json: layer index \"32\" is not in 0..31"},
        {R"({"layers": {"-1": "X"}})", "p.json: layer index \"-1\" is not in 0..31"},
        {R"({"layers": {"1": "A", "2": "A"}})", "p.json: layer name \"A\" is used twice"},
        {R"({"layers": {"1": ""}})", "p.json: layer 1 has no name"},
        {R"({"tags": ["Main", "Main"]})", "p.json: \"tags\" names \"Main\" twice"},
        {R"({"scenes": "Boot"})", "p.json: \"scenes\" must be an array of names"},
        {R"({"scenes": ["Sub/Boot"]})", "p.json: scene name \"Sub/Boot\" is not a single path segment"},
        {R"({"scenes": [".."]})", "p.json: scene name \"..\" is not a single path segment"},
        {R"({"qualities": [1]})", "p.json: \"qualities\" holds an entry that is not a non-empty name"},
        {R"({"scenes": ["A"], "sceneFolders": ["X"]})", "p.json: \"sceneFolders\" must be an object from folder to scene names"},
        {R"({"scenes": ["A"], "sceneFolders": {"../X": ["A"]}})", "p.json: scene folder \"../X\" is not a content path"},
        {R"({"scenes": ["A"], "sceneFolders": {"X": ["B"]}})", "p.json: scene \"B\" of a folder is not in the build list"},
        {R"({"scenes": ["A"], "sceneFolders": {"X": ["A"], "Y": ["A"]}})", "p.json: scene \"A\" has two folders"},
    };
    for (const auto& c : cases) {
        ProjectSettings settings;
        ASSERT_TRUE(settings.LoadText(kProject, "project.json"));
        // The capture starts after the good load, leaving the refused load as the source of the
        // lines it is searched for.
        LogCapture capture;
        EXPECT_FALSE(settings.LoadText(c.text, "p.json")) << c.text;
        EXPECT_TRUE(capture.Has(LogLevel::Error, c.error)) << c.text;
        // Layer 8 has no name in the defaults, so this also catches a failed load that resets the
        // settings. Several cases list the single scene "A", which would turn the count of 2 below
        // into 1 if it leaked through.
        EXPECT_EQ(settings.NameToLayer("PropUse"), 8) << c.text;
        EXPECT_EQ(settings.BuildScenes().size(), 2u) << c.text;
    }
}

TEST(ProjectSettings, SceneFoldersPlaceScenesOutsideTheScenesFolder) {
    // The shared object is needed here, since ScenePath takes no settings of its own.
    ProjectSettings& current = ProjectSettings::Current();
    ASSERT_TRUE(current.LoadText(R"({"scenes": ["Boot", "Demo"], "sceneFolders": {"Extras/Scenes": ["Demo"]}})", "p"));
    EXPECT_EQ(ProjectSettings::ScenePath("Demo"), "Extras/Scenes/Demo");
    EXPECT_EQ(ProjectSettings::ScenePath("Boot"), "Scenes/Boot");
    // Other tests in the process see the same object, so the folder entry must go. The next check
    // proves that it did: "Demo" falls back to "Scenes/Demo".
    current.ResetToDefaults();
    EXPECT_EQ(ProjectSettings::ScenePath("Demo"), "Scenes/Demo");
}

TEST(ProjectSettings, DefaultsNameTheUiLayer) {
    ProjectSettings settings;
    EXPECT_EQ(settings.NameToLayer("UI"), 5);
    EXPECT_EQ(settings.NameToLayer("Default"), 0);
    EXPECT_TRUE(settings.BuildScenes().empty());
}

TEST(ProjectSettings, BundledProjectFileLoads) {
    ProjectSettings settings;
    LogCapture capture;
    ASSERT_TRUE(settings.LoadFile(std::string(BRINMOR4_SOURCE_DIR) + "/content/project.json"));
    EXPECT_EQ(settings.NameToLayer("UI"), 5);
    // The exact index is left open. An unknown name gives -1, so zero or more means that the layer
    // is named.
    EXPECT_GE(settings.NameToLayer("PropUse"), 0);
    EXPECT_GE(settings.NameToLayer("MiniGame"), 0);
    EXPECT_TRUE(settings.HasTag("Main"));
    ASSERT_FALSE(settings.BuildScenes().empty());
    EXPECT_EQ(settings.BuildScenes().front(), "Launcher");
}

TEST(ProjectSettings, MissingFileIsLogged) {
    ProjectSettings settings;
    LogCapture capture;
    EXPECT_FALSE(settings.LoadFile("/nonexistent/brinmor4/project.json"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "/nonexistent/brinmor4/project.json: cannot be read"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ProjectSettings, AFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
    testing::TempFolder dir;
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A loader
    // that opened the path before checking its kind would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "project.json").c_str(), 0600), 0);
    ProjectSettings settings;
    LogCapture capture;
    EXPECT_FALSE(settings.LoadFile(dir / "project.json"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, (dir / "project.json").string() + ": not a regular file (a FIFO)"));
}

}  // namespace
}  // namespace engine
