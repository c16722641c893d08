/*
 * Checks how assets are found, read, cached and dropped, using small files under
 * engine/res/testdata, or a temporary folder where a file has to change during the test. The
 * record and component types registered here are the ones those files name. The content root and
 * the cache are shared by the whole process, so the fixture sets and clears them around each test.
 * LogCapture tells a quiet null from a logged one. The asynchronous tests step a World, since
 * requests finish as frames run.
 */
#include "engine/res/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/async_operation.h"
#include "engine/res/content_path.h"
#include "engine/res/scene_file.h"
#include "engine/sched/routine.h"
#include "engine/text/font_asset.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct ResSettings {
    // The defaults differ from the values in the files, so a field that was not read shows up:
    // Settings/Game gives 1920 here, not 100.
    int width = 100;
    std::string title = "untitled";
    bool fullScreen = true;
};
// Asked for in both directions: a file of this type must load as ResSettings, while a file of
// ResSettings must not load as this.
struct ResDerivedSettings : ResSettings {
    int extra = 0;
};
// Shares no base with ResSettings, so asking for it on a ResSettings file has to give null.
struct ResOtherSettings {
    int value = 0;
};

// The component named in the View/Panel template; its label shows that fields from the file reach
// the instantiated object.
class ResProbe : public Component {
public:
    std::string label;
};

ENGINE_REFLECT(ResSettings, "Test.ResSettings") {
    t.Field("width", &ResSettings::width);
    t.Field("title", &ResSettings::title);
    t.Field("fullScreen", &ResSettings::fullScreen);
}
ENGINE_REFLECT(ResDerivedSettings, "Test.ResDerivedSettings") {
    // Declares the base to the registry, since the tests ask for a derived record through its base
    // type.
    t.Base<ResSettings>();
    t.Field("extra", &ResDerivedSettings::extra);
}
ENGINE_REFLECT(ResOtherSettings, "Test.ResOtherSettings") { t.Field("value", &ResOtherSettings::value); }
ENGINE_REFLECT(ResProbe, "Test.ResProbe") {
    t.Base<Component>(); t.Field("label", &ResProbe::label); }

// Saves the root that was set before the test and puts it back afterwards. The cache is emptied on
// both sides, because an asset cached under one root could otherwise answer for the same path
// under another.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ContentPath::Root();
        ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/engine/res/testdata");
        Resources::Clear();
    }
    void TearDown() override {
        Resources::Clear();
        ContentPath::SetRoot(saved_);
    }

    std::filesystem::path saved_;
};

TEST_F(ResourcesTest, EachKindLoadsFromItsFiles) {
    LogCapture capture;
    auto csv = Resources::Load<TextAsset>("Config/Prop");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->text(), "ID,Key\n1,title\n");
    EXPECT_EQ(csv->path(), "Config/Prop");
    EXPECT_EQ(csv->name(), "Prop");
    EXPECT_EQ(csv->file(), "Config/Prop.csv");

    // The same stem as a settings asset: the requested type decides.
    auto prop = Resources::Load<ResSettings>("Config/Prop");
    ASSERT_TRUE(prop);
    // 640 can only come from the .json file beside the .csv, as the default width is 100.
    EXPECT_EQ(prop->width, 640);

    auto notes = Resources::Load<TextAsset>("Text/notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text(), "\xef\xbb\xbfhello\nworld");  // bytes as stored, mark included
    auto blob = Resources::Load<TextAsset>("Text/blob");
    ASSERT_TRUE(blob);
    // The explicit length of 9 counts the three control bytes and "binary". Without it the string
    // would end at the leading zero byte and be empty.
    EXPECT_EQ(blob->bytes(), std::string("\0\1\2binary", 9));

    auto panel = Resources::Load<Template>("View/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rootName(), "Panel");
    EXPECT_TRUE(capture.Entries().empty());
}

// Each path here is well formed, so the answer is a plain null; the empty capture at the end
// covers all six loads together.
TEST_F(ResourcesTest, MissingPathsAndOtherKindsGiveNullWithoutALog) {
    LogCapture capture;
    EXPECT_FALSE(Resources::Load<TextAsset>("Config/Nope"));
    EXPECT_FALSE(Resources::Load<Template>("Config/Prop"));      // only text and settings there
    EXPECT_FALSE(Resources::Load<TextAsset>("View/Panel"));      // only a template
    EXPECT_FALSE(Resources::Load<ResOtherSettings>("Settings/Game"));  // a settings file of another type
    EXPECT_FALSE(Resources::Load<ResDerivedSettings>("Settings/Game"));  // a base is not a derived
    EXPECT_FALSE(Resources::Load("Nothing/Here"));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ResourcesTest, RefusedPathsAreLogged) {
    LogCapture capture;
    // Resolved by hand, this path leads back to the existing Config/Prop files. The null therefore
    // comes from the ".." itself and not from a missing file.
    EXPECT_FALSE(Resources::Load<TextAsset>("../testdata/Config/Prop"));
    EXPECT_FALSE(Resources::Load<ResSettings>("/etc/passwd"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "resource path refused: ../testdata/Config/Prop"));
    EXPECT_TRUE(capture.Has(LogLevel::Error, "resource path refused: /etc/passwd"));
}

TEST_F(ResourcesTest, SettingsReadFieldsKeepDefaultsAndMatchDerivedTypes) {
    LogCapture capture;
    auto game = Resources::Load<ResSettings>("Settings/Game");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->width, 1920);
    EXPECT_EQ(game->title, "游戏");
    EXPECT_TRUE(game->fullScreen);  // missing: default

    auto derived = Resources::Load<ResSettings>("Settings/Derived");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->width, 800);
    auto asDerived = Resources::Load<ResDerivedSettings>("Settings/Derived");
    ASSERT_TRUE(asDerived);
    EXPECT_EQ(asDerived->extra, 3);
    // Both pointers lead to one record inside one cached SettingsAsset, so they compare equal once
    // the derived pointer is cast to its base.
    EXPECT_EQ(static_cast<ResSettings*>(asDerived.get()), derived.get());

    auto untyped = Resources::Load("Settings/Game");
    ASSERT_TRUE(untyped);
    // An untyped load hands out an Asset, so the kind that was found has to be tested by a cast.
    auto settings = std::dynamic_pointer_cast<SettingsAsset>(untyped);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->type().fullName, "Test.ResSettings");
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ResourcesTest, BadFilesAreLoggedAndGiveNull) {
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"Settings/Broken", "Settings/Broken.json: malformed JSON: "},
        {"Settings/Untyped", "Settings/Untyped.json: a settings file must name its record type in \"type\""},
        {"Settings/Stranger", "Settings/Stranger.json: unknown settings type \"Test.NoSuchSettings\""},
    };
    for (const auto& c : cases) {
        // A capture for each case, so that the count of one line is not mixed with the lines of
        // the case before.
        LogCapture capture;
        EXPECT_FALSE(Resources::Load<ResSettings>(c.path)) << c.path;
        ASSERT_EQ(capture.Entries().size(), 1u) << c.path;
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
        // rfind with position 0 matches only at the start of the text. The end is left open
        // because the reason after "malformed JSON: " comes from the parser.
        EXPECT_EQ(capture.Entries()[0].text.rfind(c.line, 0), 0u) << capture.Entries()[0].text;
    }
    LogCapture capture;
    EXPECT_FALSE(Resources::Load<Template>("View/TwoRoots"));
    EXPECT_TRUE(capture.Has(LogLevel::Error,
                            "View/TwoRoots.template.json: a template must have exactly one root object, not 2"));
}

// A file that fails is read and reported once, however many labels or
// objects ask for it, and read again once it has changed.
TEST_F(ResourcesTest, AFileThatFailsIsReadOnceUntilItChanges) {
    testing::TempFolder root;
    // The test rewrites a file, so it works in its own folder; TearDown sets the saved root again.
    ContentPath::SetRoot(root.Path());
    std::filesystem::create_directories(root / "Fonts");
    std::filesystem::create_directories(root / "View");
    ASSERT_TRUE(WriteFileAtomic(root / "Fonts" / "Bad.font.json", "{}").ok);
    ASSERT_TRUE(WriteFileAtomic(root / "View" / "Bad.template.json", "{\"objects\": [").ok);
    LogCapture capture;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Resources::Load<FontAsset>("Fonts/Bad"));
        EXPECT_FALSE(Resources::Load<Template>("View/Bad"));
    }
    // Ten loads of two bad files leave two lines, one for each file, in the order of the first
    // attempts.
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].text, "Fonts/Bad.font.json: names neither \"file\" nor \"patterns\"");
    EXPECT_EQ(capture.Entries()[1].text.rfind("View/Bad.template.json: malformed JSON: ", 0), 0u);

    // Neither Forget nor Clear is called after this write: the next load has to notice the changed
    // file by itself.
    ASSERT_TRUE(WriteFileAtomic(root / "Fonts" / "Bad.font.json", R"({"patterns": {"default": "sans"}})").ok);
    auto font = Resources::Load<FontAsset>("Fonts/Bad");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->PatternFor("en"), "sans");
}

// Follows the holders of two assets cached for one stem, the text and the settings record, and
// checks after each release what UnloadUnused drops.
TEST_F(ResourcesTest, LoadsAreCachedUntilNothingHoldsThem) {
    auto first = Resources::Load<TextAsset>("Config/Prop");
    auto second = Resources::Load<TextAsset>("Config/Prop");
    EXPECT_EQ(first, second);
    auto settings = Resources::Load<ResSettings>("Config/Prop");
    EXPECT_EQ(Resources::CachedCount(), 2);

    // Held assets stay; dropped ones go and are read anew next time.
    EXPECT_EQ(Resources::UnloadUnused(), 0);
    // The text asset is still held by `first`, so letting go of `second` frees nothing. The record
    // pointer was the only holder of its settings asset, which makes the count 1.
    second.reset();
    settings.reset();
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    EXPECT_EQ(Resources::Load<TextAsset>("Config/Prop"), first);
    TextAsset* old = first.get();
    // The last outside holder goes, so this time the text asset is dropped and the cache is empty.
    first.reset();
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    EXPECT_EQ(Resources::CachedCount(), 0);
    // Only the content is compared, not the address, since a new asset may be placed where the old
    // one was.
    auto fresh = Resources::Load<TextAsset>("Config/Prop");
    ASSERT_TRUE(fresh);
    (void)old;
    EXPECT_EQ(fresh->text(), "ID,Key\n1,title\n");
}

// Asks for an asset on its first update and waits for it in a routine, noting the frame of both.
// `log` must be set before the first step, because OnUpdate writes through it unchecked.
class AsyncLoader : public Component {
public:
    std::shared_ptr<ResourceRequest> request;
    std::vector<std::string>* log = nullptr;
    std::string path = "View/Panel";

protected:
    void OnUpdate() override {
        // OnUpdate runs again in later frames; the stored request keeps it to a single load and a
        // single routine.
        if (request) return;
        request = Resources::LoadAsync(path);
        log->push_back("asked in frame " + std::to_string(Time::frameCount()));
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await request;
        log->push_back("resumed in frame " + std::to_string(Time::frameCount()));
    }
};
ENGINE_REFLECT(AsyncLoader, "Test.ResAsyncLoader") {
    t.Base<Component>();}

// The first step makes the request during the update and leaves it open. The second step completes
// it, and the log shows that the waiting routine resumes in that same frame.
TEST_F(ResourcesTest, AsyncLoadCompletesTheFrameAfterWithProgressZeroThenOne) {
    World world;
    std::vector<std::string> log;
    auto* loader = world.CreateObject("Loader")->AddComponent<AsyncLoader>();
    loader->log = &log;
    world.Step(1);
    ASSERT_TRUE(loader->request);
    EXPECT_FALSE(loader->request->isDone());
    EXPECT_EQ(loader->request->progress(), 0.0f);
    EXPECT_FALSE(loader->request->asset());
    world.Step(1);
    EXPECT_TRUE(loader->request->isDone());
    EXPECT_EQ(loader->request->progress(), 1.0f);
    EXPECT_TRUE(loader->request->error().empty());
    auto panel = loader->request->As<Template>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rootName(), "Panel");
    EXPECT_EQ(log, (std::vector<std::string>{"asked in frame 1", "resumed in frame 2"}));
}

// Compares two ways to fail. A refused path is logged as soon as it is requested, before any frame
// runs, while a missing file is told only through the request's error text.
TEST_F(ResourcesTest, AsyncLoadOfAMissingPathEndsWithNoAssetAndAnError) {
    World world;
    LogCapture capture;
    auto missing = Resources::LoadAsync<Template>("View/Missing");
    auto refused = Resources::LoadAsync("../x");
    EXPECT_TRUE(capture.Has(LogLevel::Error, "resource path refused: ../x"));
    EXPECT_FALSE(missing->isDone());
    world.Step(1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
    EXPECT_EQ(missing->error(), "resource not found: View/Missing");
    EXPECT_TRUE(refused->isDone());
    EXPECT_EQ(refused->error(), "resource path refused: ../x");
    // The one entry is the refused path, so the missing file added no line.
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(ResourcesTest, LoadedTemplatesInstantiateAsObjects) {
    World world;
    auto panel = Resources::Load<Template>("View/Panel");
    ASSERT_TRUE(panel);
    SceneObject* a = Instantiate(panel);
    SceneObject* b = Instantiate(panel);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each call builds its own objects from the shared template.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Panel");
    ASSERT_NE(a->GetComponent<ResProbe>(), nullptr);
    EXPECT_EQ(a->GetComponent<ResProbe>()->label, "panel");
    EXPECT_NE(a->transform().Find("Button"), nullptr);
}

}  // namespace
}  // namespace engine
