/*
 * Runs the content checker over the bundled folder and expects no fault, then shows that the
 * checker notices damage. For that, two parameterised suites each pair a small breaking function
 * with the fault line it must cause; their shared bodies copy the bundled content to a temporary
 * folder, break the copy, run the checker and search the result. Faults besides the expected one
 * are accepted, because one break can cause several. A separate fixture sends the bundled texts
 * through the localization services and compares what comes out in four languages.
 */
#include "devtools/content_check/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/testing/temp_folder.h"
#include "framework_data/localization/language_cfg.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/localization/rich_tag_manager.h"
#include "framework_data/localization/testing/localization_fixture.h"

namespace Brinmor4 {
namespace {

namespace fs = std::filesystem;

// Builds the text for failure messages: each fault is indented by two spaces and ends with a
// newline, and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Binary mode keeps line endings and UTF-8 bytes as they are on disk, so the multi-line and
// non-Latin search texts of the cases match byte for byte. A file that cannot be opened reads as
// an empty string, which Replace then reports as text not found.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file and creates absent parent folders first, so a case can add a file in a
// folder the content does not have yet. The stream is a temporary, so it is flushed and closed by
// the end of the statement, before the checker reads the file.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Replaces the first occurrence of `from` in the file; the test fails when
// the fixture text is not there (the bundled content changed under it).
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    const auto at = text.find(from);
    // A failed ASSERT returns from this helper only, not from the function that called it. A case
    // with several Replace calls therefore carries on after a failed one, and the test bodies wrap
    // breakIt in ASSERT_NO_FATAL_FAILURE to stop before the checker runs on a half-made break.
    ASSERT_NE(at, std::string::npos) << from << " not in " << p;
    text.replace(at, from.size(), to);
    Write(p, text);
}

// The list of registered types the bundled content does not place, and why.
const fs::path kUnplacedTypes = fs::path(BRINMOR4_CONTENT_DIR) / "../devtools/content_check/unplaced_types.txt";

// Passing the list turns on the placement check as well, so a newly registered component, tree
// node or shared variable type fails here until some content places it or the list gives a reason.
TEST(ContentCheck, BundledContentLoadsAndEveryReferenceResolves) {
    const auto faults = ContentCheck::Run(BRINMOR4_CONTENT_DIR, kUnplacedTypes);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in the bundled content:\n" << Joined(faults);
}

// The bundled texts through the running localization services: every
// language switches in, and each rich-tag kind turns into its markup with
// the texts of the language in use.
class BundledTexts : public VyrGame::testing::LocalizationTest {
  protected:
    // The base set-up comes first, then LanguageCfg is reset before the content root moves to the
    // bundled folder, so the language table is not taken from an instance set up earlier against
    // another root.
    void SetUp() override {
        LocalizationTest::SetUp();
        VyrGame::LanguageCfg::Internal_ResetInstance();
        UseContentRoot(BRINMOR4_CONTENT_DIR);
    }
    // Undoes SetUp in reverse: the LanguageCfg instance made from the bundled content goes before
    // the base class restores its own state. GoogleTest runs this even when an assertion in the
    // test body has failed.
    void TearDown() override {
        VyrGame::LanguageCfg::Internal_ResetInstance();
        LocalizationTest::TearDown();
    }
};

// One pass per language through the same services, without a restart between them, so each round
// also shows that nothing of the previous language is left in the texts it reads.
TEST_F(BundledTexts, EveryLanguageSwitchesInAndItsRichTagsConvert) {
    using VyrGame::LanguageId;
    // The expected results for one language. The first three strings are compared whole, while the
    // last one only has to occur inside the converted text of "1108".
    struct Case {
        LanguageId language;
        std::string quit;     // "1014", a plain text
        std::string hint;     // "2000" with the colour pair
        std::string tip;      // "2001" with the bold tag
        std::string credits;  // "1101", which "1108" embeds
    };
    // The comparison is byte for byte, spaces and punctuation included, so rewording one of these
    // keys in a language table means changing the matching string here. The colour and bold markup
    // comes from the rich tag settings, so a change of colour there touches the second string of
    // all four rows.
    const std::vector<Case> cases = {
        {LanguageId::English, "Leave the level and return to the menu?",
         "Tap the <color=#FFCC00>oil</color>, then use it on the lamp.", "<b>Tip:</b> tap things to look closer.",
         "Credits"},
        {LanguageId::French, "Quitter le niveau et revenir au menu ?",
         "Touchez l'<color=#FFCC00>huile</color>, puis utilisez-la sur la lampe.",
         "<b>Astuce :</b> touchez les objets pour les examiner.", "Crédits"},
        {LanguageId::Chinese, "离开关卡并返回主菜单吗？", "点击<color=#FFCC00>灯油</color>，然后把它用在灯上。",
         "<b>提示：</b>点击物品可以仔细查看。", "制作人员"},
        {LanguageId::Arabic, "هل تغادر المرحلة وتعود إلى القائمة؟",
         "المس <color=#FFCC00>الزيت</color> ثم استعمله على المصباح.", "<b>تلميح:</b> المس الأشياء لتنظر عن قرب.",
         "شارة النهاية"},
    };
    auto& manager = VyrGame::LocalizationManager::Instance();
    const auto& tags = VyrGame::RichTagManager::Instance();
    manager.Init(LanguageId::English, LanguageId::None, LanguageId::English);
    for (const auto& c : cases) {
        // The expectations below are shared by all languages; the trace adds the language code to
        // each failure so that the failing round can be told apart.
        SCOPED_TRACE(VyrGame::LanguageCode(c.language));
        manager.ChangeLanguage(c.language);
        EXPECT_EQ(manager.CurrentLanguage(), c.language);
        // The plain text is compared straight from the table, without tag conversion; the two
        // tagged texts below go through CovertText first.
        EXPECT_EQ(manager.GetLocalization("1014"), c.quit);
        EXPECT_EQ(tags.CovertText(manager.GetLocalization("2000")), c.hint);
        EXPECT_EQ(tags.CovertText(manager.GetLocalization("2001")), c.tip);
        // This text embeds another key, so the check is for that key's text in the current
        // language. The search for '<' then shows that no tag was left unconverted. That works
        // only while "1108" converts to text without markup; adding bold or colour to it would
        // fail here.
        const std::string credits = tags.CovertText(manager.GetLocalization("1108"));
        EXPECT_NE(credits.find(c.credits), std::string::npos) << credits;
        EXPECT_EQ(credits.find('<'), std::string::npos) << credits;
    }
    // Counted once after the loop, so the totals cover Init and all the language switches. A
    // problem that is only logged, while the texts still come out right, fails the test here.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

// Each case breaks one thing in a copy of the bundled content and names the
// fault line the check must report for it.
// A template whose click list makes the one call `call` (JSON members).
std::string TapTemplate(const std::string& call) {
    // The ids are part of the contract with the cases: 1 is the object "Tap", 3 the trigger that
    // makes the call, and 4 the component a call can target. The expected lines quote them, as in
    // "component 3 (engine.EventTrigger) calls TurnOnn on 4". The braces around the call are
    // supplied here, so `call` holds bare members such as "target": {"ref": 4}, "method":
    // "TurnOnn".
    return R"({"objects": [{"id": 1, "name": "Tap", "components": [
        {"id": 2, "type": "engine.BoxShape2D"},
        {"id": 3, "type": "engine.EventTrigger", "fields": {"entries": [{"kind": "PointerClick", "callback": [{)" +
           call + R"(}]}]}},
        {"id": 4, "type": "VyrGame.EnableTrigger"}]}]})" + "\n";
}

struct BrokenCase {
    std::string name;
    std::function<void(const fs::path&)> breakIt;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it, a parameter would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class ContentCheckFaults : public ::testing::TestWithParam<BrokenCase> {};

// The break works on a fresh copy for each case, so cases cannot affect one another or the bundled
// files, and may run in any order.
TEST_P(ContentCheckFaults, ReportsTheFault) {
    engine::testing::TempFolder folder;
    const fs::path root = folder.Path() / "content";
    fs::copy(BRINMOR4_CONTENT_DIR, root, fs::copy_options::recursive);
    ASSERT_NO_FATAL_FAILURE(GetParam().breakIt(root));
    // The call without a list leaves the placement check out, so a case here may remove or rename
    // things without regard to which types are still placed.
    const auto faults = ContentCheck::Run(root);
    bool found = false;
    // Equality is on the full line, not a part of it, so changing the wording of a fault in the
    // checker means changing the case too.
    for (const auto& f : faults) found = found || f == GetParam().expected;
    EXPECT_TRUE(found) << "expected: " << GetParam().expected << "\ngot:\n" << Joined(faults);
}

// The lambda at the end makes each case name part of the test name, for example
// Cases/ContentCheckFaults.ReportsTheFault/MissingClip. Names must therefore be unique within the
// suite and use only characters GoogleTest accepts there: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheckFaults,
    ::testing::Values(
        BrokenCase{"MissingClip", [](const fs::path& r) { fs::remove(r / "Audios/Sfx/L_2_Chime.wav"); },
                   "AudioSystemSetting.json: audio \"L_2_Chime\" names a missing clip \"Audios/Sfx/L_2_Chime\""},
        BrokenCase{"MissingRandomClip", [](const fs::path& r) { fs::remove(r / "Audios/Sfx/Bell_3.wav"); },
                   "AudioSystemSetting.json: audio \"Audio_Bell_Random\" names a missing clip \"Audios/Sfx/Bell_3\""},
        BrokenCase{"CatalogueLacksACodeNamedId",
                   [](const fs::path& r) {
                       Replace(r / "AudioSystemSetting.json", "\"audioId\": \"Audio_wood\"", "\"audioId\": \"Audio_wod\"");
                   },
                   "AudioSystemSetting.json: audio \"Audio_wood\" is missing from the catalogue"},
        BrokenCase{"MaterialNamesUnknownAudio",
                   [](const fs::path& r) {
                       Replace(r / "AudioSystemSetting.json", "\"matchAudioId\": \"Audio_Click1\"",
                               "\"matchAudioId\": \"Nope\"");
                   },
                   "AudioSystemSetting.json: material row names the unknown audio \"Nope\""},
        BrokenCase{"SettingsFieldMisspelled",
                   [](const fs::path& r) {
                       // Only the field name changes and the JSON stays well formed, so the fault
                       // must come from matching names against the type's fields and not from
                       // parsing.
                       Replace(r / "AudioSystemSetting.json", "\"maxSoundPool\"", "\"maxSoundPoool\"");
                   },
                   "AudioSystemSetting.json: fields.maxSoundPoool is no field of VyrGame.AudioSystemSetting"},
        BrokenCase{"SettingsNestedFieldMisspelled",
                   [](const fs::path& r) {
                       Replace(r / "VyrSetting.json", "\"neverSleep\"", "\"neverSlep\"");
                   },
                   "VyrSetting.json: fields.gameSetting.neverSlep is no field of VyrGame.GameSetting"},
        BrokenCase{"SettingsFieldMisspeltInsideAPolymorphicValue",
                   [](const fs::path& r) {
                       // Replace changes the first occurrence only, which is why the expected path
                       // says richTagDatas[0]. Putting another entry with closing tags ahead of it
                       // would move the break and the index.
                       Replace(r / "RichTagSettings.json", "\"closingTags\"", "\"closingTag\"");
                   },
                   "RichTagSettings.json: fields.richTagDatas[0].replaceData.closingTag is no field of "
                   "VyrGame.RichTag.StringReplaceData"},
        BrokenCase{"PropIconMissing", [](const fs::path& r) { fs::remove(r / "Icon/Prop/prop_key.svg"); },
                   "Config/Prop.csv: prop \"10\" names a missing icon \"Icon/Prop/prop_key\""},
        BrokenCase{"FrameImageMissing", [](const fs::path& r) { fs::remove(r / "Images/Keeper/Keeper_3.svg"); },
                   "Skeletons/Keeper.skel.json: animation \"idle\" names a missing frame image \"Images/Keeper/Keeper_3\""},
        BrokenCase{"DrawingWithoutSize",
                   [](const fs::path& r) {
                       // The drawing is well-formed SVG with a viewBox but neither width nor
                       // height, so the missing size is what stops it from loading.
                       std::ofstream(r / "Images/Scenery/Name.svg") << "<svg viewBox=\"0 0 10 10\"></svg>";
                   },
                   "Images/Scenery/Name.svg: does not load"},
        BrokenCase{"KeyMissingInOneLanguage",
                   [](const fs::path& r) { Replace(r / "Config/lang_fr.csv", "2003,La fleur s'est épanouie.\n", ""); },
                   "Config/lang_fr.csv: key \"2003\" is missing (Config/lang_en.csv has it)"},
        BrokenCase{"ExtraKeyInOneLanguage",
                   [](const fs::path& r) { Replace(r / "Config/lang_zh.csv", "2003,", "2099,再见。\n2003,"); },
                   "Config/lang_zh.csv: key \"2099\" is not in Config/lang_en.csv"},
        BrokenCase{"LanguageTableNamesMissingFile",
                   [](const fs::path& r) { fs::remove(r / "Config/lang_ar.csv"); },
                   "Config/language.csv: language \"Arabic\" names a missing table \"Config/lang_ar.csv\""},
        BrokenCase{"ArabicTableHoldsLatinText",
                   [](const fs::path& r) { Replace(r / "Config/lang_ar.csv", "1017,ملء الشاشة", "1017,Full screen"); },
                   "Config/lang_ar.csv: key \"1017\" holds no Arabic text"},
        BrokenCase{"DialogueKeyUnknown",
                   [](const fs::path& r) { Replace(r / "Config/Dialogue.csv", "20003,6003", "20003,6999"); },
                   "Config/Dialogue.csv: dialogue \"20003\" names the text key \"6999\", which Config/lang_en.csv "
                   "lacks"},
        BrokenCase{"CodeNamedKeyMissing",
                   [](const fs::path& r) {
                       // The key goes from all four tables together. The tables then still agree
                       // with one another, and the loss shows up as a key the code needs rather
                       // than as a difference between languages.
                       Replace(r / "Config/lang_en.csv", "1017,Full screen\n", "");
                       Replace(r / "Config/lang_fr.csv", "1017,Plein écran\n", "");
                       Replace(r / "Config/lang_zh.csv", "1017,全屏\n", "");
                       Replace(r / "Config/lang_ar.csv", "1017,ملء الشاشة\n", "");
                   },
                   "Config/lang_en.csv: the code names the text key \"1017\", which Config/lang_en.csv lacks"},
        BrokenCase{"UndefinedRichTag",
                   [](const fs::path& r) { Replace(r / "Config/lang_en.csv", "<hl>oil</hl>", "<glow>oil</glow>"); },
                   "Config/lang_en.csv: key \"2000\" uses the tag <glow>, which RichTagSettings does not define"},
        BrokenCase{"RichTagNamesUnknownText",
                   [](const fs::path& r) {
                       Replace(r / "RichTagSettings.json", "\"localizeId\": \"1014\"", "\"localizeId\": \"1999\"");
                   },
                   "RichTagSettings.json: a rich tag names the text key \"1999\", which Config/lang_en.csv lacks"},
        BrokenCase{"SkeletonKeysUnknownEvent",
                   [](const fs::path& r) { Replace(r / "Skeletons/Robot.skel.json", "\"name\": \"arrive\"\n", "\"name\": \"arrived\"\n"); },
                   "Skeletons/Robot.skel.json: animation \"walk\" keys an unknown event \"arrive\""},
        BrokenCase{"SkeletonLacksAnimationTheCodeUses",
                   [](const fs::path& r) { Replace(r / "Skeletons/Logo.skel.json", "\"2340\"", "\"2341\""); },
                   "Skeletons/Logo.skel.json: animation \"2340\" is missing"},
        BrokenCase{"FontFallbackMissing", [](const fs::path& r) { fs::remove(r / "Fonts/Default.font.json"); },
                   "Fonts/Chinese.font.json: fallback \"Fonts/Default\" is no font asset"},
        BrokenCase{"FadeTemplateStartsUncovered",
                   [](const fs::path& r) {
                       Replace(r / "Templates/CameraFade.template.json", "\"alpha\": 1", "\"alpha\": 0");
                   },
                   "Templates/CameraFade.template.json: the group must start at alpha 1, covering the first frames"},
        BrokenCase{"SceneReferencesMissingAsset",
                   [](const fs::path& r) {
                       // This scene is not added to project.json, so the checker also reports it
                       // as outside the build list, as the next case expects for the same path.
                       // The test passes because it looks only for the asset fault.
                       Write(r / "Scenes/Extra.scene.json",
                             "{\"objects\": [{\"id\": 1, \"name\": \"A\", \"components\": [{\"id\": 2, \"type\": "
                             "\"engine.Image\", \"fields\": {\"sprite\": {\"asset\": \"Images/Nope\"}}}]}]}\n");
                   },
                   "Scenes/Extra.scene.json: asset \"Images/Nope\" does not exist"},
        BrokenCase{"SceneNotInTheBuildList",
                   [](const fs::path& r) { Write(r / "Scenes/Extra.scene.json", "{\"objects\": []}\n"); },
                   "Scenes/Extra.scene.json: scene \"Extra\" is not in the build list of project.json"},
        BrokenCase{"BuildListNamesMissingScene",
                   [](const fs::path& r) { Replace(r / "project.json", "\"Launcher\"", "\"Launcher\", \"Nowhere\""); },
                   "project.json: scene \"Nowhere\" has no file Scenes/Nowhere.scene.json"},
        BrokenCase{"LevelSceneOutsideTheLevelList",
                   [](const fs::path& r) {
                       // Both steps are needed: the name in the build list and a file to match it.
                       // With either one alone the scene would also break the agreement between
                       // list and files; with both, what is left is that ids/ELevel.txt does not
                       // know the level.
                       Replace(r / "project.json", "\"Launcher\"", "\"Launcher\", \"Level_99\"");
                       Write(r / "Scenes/Level_99.scene.json", "{\"objects\": []}\n");
                   },
                   "Scenes/Level_99.scene.json: level \"Level_99\" is no member of ids/ELevel.txt"},
        // Callbacks bound in the data must reach a method of their target.
        BrokenCase{"CallbackNamesNoMethodOfTheTargetComponent",
                   [](const fs::path& r) { Write(r / "View/Tap.template.json", TapTemplate(R"("target": {"ref": 4}, "method": "TurnOnn")")); },
                   "View/Tap.template.json: component 3 (engine.EventTrigger) calls TurnOnn on 4: "
                   "VyrGame.EnableTrigger has no method TurnOnn"},
        BrokenCase{"CallbackNamesAComponentTheObjectLacks",
                   [](const fs::path& r) {
                       // Reference 1 is the object, not a component, so the call names the
                       // component to look for on it. TapTemplate gives the object an
                       // EnableTrigger but no ActiveTrigger, so the lookup fails before the method
                       // name matters.
                       Write(r / "View/Tap.template.json",
                             TapTemplate(R"("target": {"ref": 1}, "component": "VyrGame.ActiveTrigger", "method": "TurnOn")"));
                   },
                   "View/Tap.template.json: component 3 (engine.EventTrigger) calls TurnOn on 1: the object holds no "
                   "VyrGame.ActiveTrigger"},
        BrokenCase{"CallbackOnAnObjectWithoutTheMethod",
                   [](const fs::path& r) { Write(r / "View/Tap.template.json", TapTemplate(R"("target": {"ref": 1}, "method": "Press")")); },
                   "View/Tap.template.json: component 3 (engine.EventTrigger) calls Press on 1: no component of "
                   "\"Tap\" has the method"},
        BrokenCase{"TemplateWithUnknownComponent",
                   [](const fs::path& r) {
                       Write(r / "View/Odd.template.json",
                             "{\"objects\": [{\"id\": 1, \"name\": \"Odd\", \"components\": [{\"id\": 2, \"type\": "
                             "\"Brinmor4.NoSuchThing\"}]}]}\n");
                   },
                   "View/Odd.template.json: object \"Odd\": unknown component type \"Brinmor4.NoSuchThing\""},
        // Ids and scene paths the data names must exist.
        BrokenCase{"SceneNamesUnknownProp",
                   [](const fs::path& r) {
                       Replace(r / "Scenes/Showcase_Collection.scene.json", "\"requirePropID\": \"13\"",
                               "\"requirePropID\": \"99\"");
                   },
                   "Scenes/Showcase_Collection.scene.json: requirePropID names the unknown prop \"99\""},
        BrokenCase{"TreeNamesUnknownSound",
                   [](const fs::path& r) {
                       Replace(r / "Trees/Showcase_Clock/T_Clock.tree.json", "\"L_2_Chime\"", "\"L_2_Chimes\"");
                   },
                   "Trees/Showcase_Clock/T_Clock.tree.json: soundId names the unknown audio \"L_2_Chimes\""},
        BrokenCase{"TreeNamesMissingSceneObject",
                   [](const fs::path& r) {
                       // The path is judged against the scene that runs the tree, so the fault is
                       // filed under the tree but also names that scene.
                       Replace(r / "Trees/Showcase_Scripting/T_Robot.tree.json", "\"LevelRoot/Flag\"",
                               "\"LevelRoot/Flagg\"");
                   },
                   "Trees/Showcase_Scripting/T_Robot.tree.json: names the scene object \"LevelRoot/Flagg\", which "
                   "Scenes/Showcase_Scripting.scene.json lacks"},
        BrokenCase{"RepeatedLevel",
                   [](const fs::path& r) { Replace(r / "ids/ELevel.txt", "Level_2\n", "Level_1\n"); },
                   "ids/ELevel.txt: line 9 repeats \"Level_1\""},
        BrokenCase{"LevelListWrongLength",
                   [](const fs::path& r) { Replace(r / "ids/ELevel.txt", "Level_p17_1\n", ""); },
                   "ids/ELevel.txt: has 61 members, not 62"},
        BrokenCase{"DoorOrderChanged",
                   [](const fs::path& r) { Replace(r / "ids/EDoor.txt", "L_1_wRight\nL_p5_Door", "L_p5_Door\nL_1_wRight"); },
                   "ids/EDoor.txt: member 2 must be \"L_1_wRight\""},
        BrokenCase{"GeneratedFileOutsideTheManifest",
                   [](const fs::path& r) { fs::copy_file(r / "Images/UI/White.png", r / "Images/UI/Stray.png"); },
                   "Images/UI/Stray.png: is not made from manifest.json"},
        BrokenCase{"BrokenClip",
                   [](const fs::path& r) { Write(r / "Audios/Sfx/Audio_wood.wav", "RIFF....WAVEjunk"); },
                   "Audios/Sfx/Audio_wood.wav: not a PCM WAV file"},
        BrokenCase{"UnknownKindOfFile", [](const fs::path& r) { Write(r / "Images/notes.doc", "x"); },
                   "Images/notes.doc: is of no content kind"},
        BrokenCase{"JsonOfNoRegisteredKind", [](const fs::path& r) { Write(r / "Videos/L13.video.json", "{}"); },
                   "Videos/L13.video.json: is of no content kind"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Placement: a copy of the bundled content and of its list of unplaced
// types, one of them broken; the check must name the type or the line.
struct PlacementCase {
    std::string name;
    // Each case damages either the content or the list and leaves the other path unused.
    std::function<void(const fs::path& content, const fs::path& list)> breakIt;
    std::string expected;  // a fault line
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class ContentCheckPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The trees that place the skeleton-event wait and the skeleton variable.
constexpr const char* kRobotTrees[] = {"Trees/Showcase_Scripting/T_Robot.tree.json", "Trees/Level_2/T_Robot.tree.json"};

// Same steps as the fault suite, but the list of unplaced types is copied and handed to the
// checker too, which turns the placement check on.
TEST_P(ContentCheckPlacement, ReportsTheType) {
    engine::testing::TempFolder folder;
    const fs::path root = folder.Path() / "content";
    // The list lies beside the content folder, not in it, because inside it would be checked as
    // content and reported as a file of no known kind. Its file name is kept since the expected
    // lines begin with it.
    const fs::path list = folder.Path() / "unplaced_types.txt";
    fs::copy(BRINMOR4_CONTENT_DIR, root, fs::copy_options::recursive);
    fs::copy_file(kUnplacedTypes, list);
    ASSERT_NO_FATAL_FAILURE(GetParam().breakIt(root, list));
    const auto faults = ContentCheck::Run(root, list);
    // "..." stands for the line number, which depends on the list.
    const std::string& expected = GetParam().expected;
    // Splits the expected line around the dots. For "unplaced_types.txt: line ...
    // \"Brinmor4.NoSuchThing\" is no" and so on, head ends after "line " and tail starts at the
    // space before the quoted type. Without dots, head is the whole line, and tail is set to empty
    // explicitly because npos + 3 wraps round to 2 and would cut out a wrong piece.
    const auto gap = expected.find("...");
    const std::string head = expected.substr(0, gap);
    const std::string tail = gap == std::string::npos ? std::string() : expected.substr(gap + 3);
    auto matches = [&](const std::string& f) {
        if (gap == std::string::npos) return f == expected;
        // The length test has to come first: it stops head and tail from overlapping in a short
        // line and keeps f.size() - tail.size() from wrapping below zero, which would make compare
        // throw. The rfind call with position 0 is a test for the prefix.
        return f.size() >= head.size() + tail.size() && f.rfind(head, 0) == 0 &&
               f.compare(f.size() - tail.size(), tail.size(), tail) == 0;
    };
    bool found = false;
    for (const auto& f : faults) found = found || matches(f);
    EXPECT_TRUE(found) << "expected: " << GetParam().expected << "\ngot:\n" << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheckPlacement,
    ::testing::Values(
        // The only scene placing a component loses it.
        PlacementCase{"ComponentPlacedNowhere",
                      [](const fs::path& r, const fs::path&) {
                          // Swapping the type name keeps the scene's structure intact. Only the
                          // first occurrence changes, so the case holds as long as the content
                          // places this component once.
                          Replace(r / "Scenes/Showcase_Hands.scene.json", "\"Brinmor4.ShowcaseDarkState\"",
                                  "\"Brinmor4.ShowcaseLitState\"");
                      },
                      "unplaced_types.txt: component Brinmor4.ShowcaseDarkState is placed by no scene, template or "
                      "tree (place it, or list it with the reason)"},
        PlacementCase{"TreeNodePlacedNowhere",
                      [](const fs::path& r, const fs::path&) {
                          // Both trees must lose the node, since a single remaining use would
                          // still count as placed. If another tree starts to use it, that tree
                          // belongs in kRobotTrees as well.
                          for (const char* tree : kRobotTrees)
                              Replace(r / tree, "\"Brinmor4.Nodes.UntilSkeletonEvent\"", "\"Brinmor4.Nodes.StopAnim\"");
                      },
                      "unplaced_types.txt: tree node Brinmor4.Nodes.UntilSkeletonEvent is placed by no scene, "
                      "template or tree (place it, or list it with the reason)"},
        PlacementCase{"SharedVariableTypePlacedNowhere",
                      [](const fs::path& r, const fs::path&) {
                          for (const char* tree : kRobotTrees)
                              Replace(r / tree, "\"SharedSkAnimPlayer\"", "\"SharedSceneObject\"");
                      },
                      "unplaced_types.txt: shared variable type SharedSkAnimPlayer is placed by no scene, template "
                      "or tree (place it, or list it with the reason)"},
        // The list itself stays true.
        PlacementCase{"ListedTypeIsPlaced",
                      [](const fs::path&, const fs::path& list) {
                          // The line goes at the end of the list, so its number depends on the
                          // list's length and the expected text has dots in its place. The list
                          // must end with a newline for the addition to be a line of its own.
                          std::ofstream(list, std::ios::app) << "Brinmor4.ShowcaseDarkState shown by the hands\n";
                      },
                      "unplaced_types.txt: line ... \"Brinmor4.ShowcaseDarkState\" is placed by "
                      "Scenes/Showcase_Hands.scene.json: delete the line"},
        PlacementCase{"ListedTypeUnknown",
                      [](const fs::path&, const fs::path& list) {
                          Write(list, Read(list) + "Brinmor4.NoSuchThing gone\n");
                      },
                      "unplaced_types.txt: line ... \"Brinmor4.NoSuchThing\" is no registered component, tree node "
                      "or shared variable type"},
        PlacementCase{"ListedTypeWithoutReason",
                      [](const fs::path&, const fs::path& list) { Write(list, "Brinmor4.ShowcaseDarkState\n" + Read(list)); },
                      "unplaced_types.txt: line 1 \"Brinmor4.ShowcaseDarkState\" gives no reason"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Brinmor4
