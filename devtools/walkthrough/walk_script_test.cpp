/*
 * Checks the walkthrough script parser from the outside: script text goes in, and the returned
 * command tree or error string is compared field by field. No script is played, so no game, image
 * or save file is needed. Nearly all checks go through ParseScript, with SplitWords called
 * directly only for quoting. When a multi-line script is indexed, its command count is asserted
 * first, because a failed parse leaves the list empty. Error wording is compared as text, so
 * rewording a message in the parser means changing it here too. The tests share no state and can
 * run in any order.
 */
#include "devtools/walkthrough/walk_script.h"

#include <gtest/gtest.h>

#include <string>

namespace Brinmor4::walk {
namespace {

using CK = Command::Kind;
using DK = Condition::Kind;
using SK = Selector::Kind;

TEST(WalkScript, ParsesEveryCommandWithItsArguments) {
    Script s = ParseScript(
        "# start\n"
        "launch --fresh --first-scene LauncherCN --lang fr_FR --screen 2400x1080 "
        "--preset savedata MiniGameClockTime '{\"Hour\":12,\"Minute\":0}'\n"
        "\n"
        "wait 2.5\n"
        "wait-until view MenuView timeout 4\n"
        "wait-until scene Level_0\n"
        "tap ui:MenuView/StartBtn   # the start button\n"
        "tap-at 100 200.5\n"
        "drag scene:A/B to world:1.5,-2 time 1 steps 4\n"
        "back\n"
        "hold Key_1\n"
        "use Key_1 on type:MapNode[levelName=Level_3]\n"
        "expect log info \"登录 成功\"\n"
        "scene Debug\n"
        "restart\n"
        "checkpoint\n");
    // Stops the test here on a failed parse and prints the parser's message; the indexing below
    // would otherwise read past an empty vector.
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 14u);
    const auto& c = s.commands;

    EXPECT_EQ(c[0].kind, CK::Launch);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_TRUE(c[0].fresh);
    EXPECT_EQ(c[0].firstScene, "LauncherCN");
    EXPECT_EQ(c[0].language, "fr_FR");
    EXPECT_EQ(c[0].screenWidth, 2400);
    EXPECT_EQ(c[0].screenHeight, 1080);
    ASSERT_EQ(c[0].presets.size(), 1u);
    EXPECT_EQ(c[0].presets[0].store, "savedata");
    EXPECT_EQ(c[0].presets[0].key, "MiniGameClockTime");
    // The single quotes around the JSON are removed while the double quotes inside them survive,
    // so the value reaches the preset as valid JSON.
    EXPECT_EQ(c[0].presets[0].value, "{\"Hour\":12,\"Minute\":0}");

    EXPECT_EQ(c[1].kind, CK::Wait);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_DOUBLE_EQ(c[1].seconds, 2.5);

    EXPECT_EQ(c[2].kind, CK::WaitUntil);
    EXPECT_DOUBLE_EQ(c[2].seconds, 4.0);
    EXPECT_EQ(c[2].condition.kind, DK::View);
    EXPECT_EQ(c[2].condition.name, "MenuView");
    // The condition's text stops before "timeout 4": those words belong to the wait, and messages
    // quote only the condition.
    EXPECT_EQ(c[2].condition.text, "view MenuView");
    EXPECT_DOUBLE_EQ(c[3].seconds, 30.0);  // the default time-out

    EXPECT_EQ(c[4].kind, CK::Tap);
    EXPECT_EQ(c[4].selector.kind, SK::Ui);
    EXPECT_EQ(c[4].selector.screen, "MenuView");
    EXPECT_EQ(c[4].selector.path, "StartBtn");
    // Unlike the condition's text, a command's text is the source line itself, so inner blanks and
    // the trailing comment stay even though neither becomes an argument.
    EXPECT_EQ(c[4].text, "tap ui:MenuView/StartBtn   # the start button");

    EXPECT_EQ(c[5].kind, CK::TapAt);
    EXPECT_FLOAT_EQ(c[5].x, 100.0f);
    EXPECT_FLOAT_EQ(c[5].y, 200.5f);

    EXPECT_EQ(c[6].kind, CK::Drag);
    EXPECT_EQ(c[6].selector.kind, SK::Scene);
    EXPECT_EQ(c[6].selector.path, "A/B");
    EXPECT_EQ(c[6].target.kind, SK::World);
    EXPECT_FLOAT_EQ(c[6].target.x, 1.5f);
    // The part after world: is split at the comma into x and y, and a minus sign is accepted.
    EXPECT_FLOAT_EQ(c[6].target.y, -2.0f);
    EXPECT_DOUBLE_EQ(c[6].seconds, 1.0);
    // The step count lands in the same count field that repeat and drawing use, so the field has
    // meaning only together with the kind.
    EXPECT_EQ(c[6].count, 4);

    EXPECT_EQ(c[7].kind, CK::Back);
    EXPECT_EQ(c[8].kind, CK::Hold);
    EXPECT_EQ(c[8].prop, "Key_1");
    EXPECT_EQ(c[9].kind, CK::Use);
    EXPECT_EQ(c[9].selector.kind, SK::Type);
    EXPECT_EQ(c[9].selector.type, "MapNode");
    EXPECT_EQ(c[9].selector.field, "levelName");
    // The type selector is taken apart at its brackets and equals sign: MapNode, then levelName,
    // then Level_3, none of them keeping the punctuation.
    EXPECT_EQ(c[9].selector.value, "Level_3");

    EXPECT_EQ(c[10].condition.kind, DK::Log);
    EXPECT_EQ(c[10].condition.name, "info");
    // The quoted text holds a blank and non-ASCII characters, and both must come through unchanged
    // as a single word.
    EXPECT_EQ(c[10].condition.key, "登录 成功");
    EXPECT_EQ(c[11].kind, CK::Scene);
    EXPECT_EQ(c[11].name, "Debug");
    EXPECT_EQ(c[12].kind, CK::Restart);
    EXPECT_EQ(c[13].kind, CK::Checkpoint);
    EXPECT_EQ(c[13].line, 16);
}

// An empty pair of quotes still counts as a word, so the third command has its text argument and
// parses. The same empty word is refused for a tip key, as the error table further down shows.
TEST(WalkScript, ParsesTheScreenAndDrawingCommands) {
    Script s = ParseScript("show info \"write to us\"\nshow tip 2001\nshow info ''\ndrawing every 6\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 4u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CK::Show);
    EXPECT_EQ(c[0].name, "info");
    EXPECT_EQ(c[0].shown, "write to us");
    EXPECT_EQ(c[1].name, "tip");
    EXPECT_EQ(c[1].shown, "2001");
    EXPECT_EQ(c[2].shown, "");  // an empty information text is a text too
    EXPECT_EQ(c[3].kind, CK::Drawing);
    EXPECT_EQ(c[3].count, 6);
}

// Each row is parsed as a script of its own, and all four string fields are compared, including
// those the condition leaves unused. This catches a parser that puts a word in the wrong field,
// such as a log text in value instead of key.
TEST(WalkScript, ParsesEveryCondition) {
    struct Case {
        const char* line;
        DK kind;
        const char* name;
        const char* key;
        const char* jsonPath;
        const char* value;
    };
    // In a save condition the first slash ends the key and stays at the head of the JSON path:
    // MiniGame_Savedata/ClearGameOne/0 gives key MiniGame_Savedata and path /ClearGameOne/0.
    // Expected values stay text, so 2 and true are stored as "2" and "true".
    const Case cases[] = {
        {"expect scene Level_0", DK::Scene, "Level_0", "", "", ""},
        {"expect window ConfirmWindow open", DK::Window, "ConfirmWindow", "", "", ""},
        {"expect log error \"bad thing\"", DK::Log, "error", "bad thing", "", ""},
        {"expect no-error", DK::NoError, "", "", "", ""},
        {"expect save savedata Round = 2", DK::Save, "savedata", "Round", "", "2"},
        {"expect save savedata MiniGame_Savedata/ClearGameOne/0 = true", DK::Save, "savedata", "MiniGame_Savedata",
         "/ClearGameOne/0", "true"},
        {"expect event OnTitleShow", DK::Event, "OnTitleShow", "", "", ""},
        {"expect unlocked L_1_1", DK::Unlocked, "L_1_1", "", "", ""},
        {"expect in-bar Key_1", DK::InBar, "Key_1", "", "", ""},
        {"expect achievement 12", DK::Achievement, "12", "", "", ""},
        {"expect sound 1014", DK::Sound, "1014", "", "", ""},
        {"expect text ui:ConfirmWindow/ContentTxt = \"Leave now?\"", DK::Text, "", "", "", "Leave now?"},
        {"expect text ui:ConfirmWindow/ContentTxt key 1014", DK::Text, "", "", "", "1014"},
    };
    for (const Case& c : cases) {
        Script s = ParseScript(c.line);
        // An assertion inside the loop leaves the whole test, so rows after a failing one are not
        // tried; the printed line tells which row it was.
        ASSERT_TRUE(s.ok()) << c.line << ": " << s.error;
        const Condition& cond = s.commands.at(0).condition;
        EXPECT_EQ(cond.kind, c.kind) << c.line;
        EXPECT_EQ(cond.name, c.name) << c.line;
        EXPECT_EQ(cond.key, c.key) << c.line;
        EXPECT_EQ(cond.jsonPath, c.jsonPath) << c.line;
        EXPECT_EQ(cond.value, c.value) << c.line;
    }
    // Tested apart from the table because open starts out true: only the closed form proves that
    // the word is read. at(0) throws if the parse failed, where plain indexing would be undefined.
    Script closed = ParseScript("expect window ConfirmWindow closed");
    EXPECT_FALSE(closed.commands.at(0).condition.open);
    // The argument is optional so that an event named without one can be told from an event with a
    // given argument.
    Script witharg = ParseScript("expect event ChangeLevel Level_3");
    EXPECT_EQ(witharg.commands.at(0).condition.arg, std::optional<std::string>("Level_3"));
    EXPECT_FALSE(ParseScript("expect event ChangeLevel").commands.at(0).condition.arg.has_value());
    // A literal value and a localization key share the value field, so the localized flag alone
    // tells whether 1014 is the text itself or a key to look up. Both states of the flag are
    // checked.
    Script text = ParseScript("expect text ui:ConfirmWindow/ContentTxt key 1014");
    EXPECT_TRUE(text.commands.at(0).condition.localized);
    EXPECT_EQ(text.commands.at(0).condition.selector.screen, "ConfirmWindow");
    EXPECT_FALSE(ParseScript("expect text ui:A/B = x").commands.at(0).condition.localized);
    Script active = ParseScript("expect active scene:Root/Door");
    EXPECT_EQ(active.commands.at(0).condition.selector.kind, SK::Scene);
    EXPECT_EQ(active.commands.at(0).condition.selector.path, "Root/Door");
}

// The closing braces add no commands: the outer body holds two entries, the tap and the inner
// repeat, and the top level holds two, the outer repeat and the wait.
TEST(WalkScript, RepeatBlocksNest) {
    Script s = ParseScript(
        "repeat 2 {\n"
        "  tap-at 1 1\n"
        "  repeat 3 {\n"
        "    back\n"
        "  }\n"
        "}\n"
        "wait 1\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    const Command& outer = s.commands[0];
    EXPECT_EQ(outer.count, 2);
    ASSERT_EQ(outer.body.size(), 2u);
    EXPECT_EQ(outer.body[0].kind, CK::TapAt);
    EXPECT_EQ(outer.body[1].count, 3);
    ASSERT_EQ(outer.body[1].body.size(), 1u);
    EXPECT_EQ(outer.body[1].body[0].line, 4);
    EXPECT_EQ(s.commands[1].kind, CK::Wait);
}

// Compares complete messages, including the line prefix and quotation marks. Several rows share
// one message on purpose: a missing, negative, non-numeric or too large wait all give the same
// accepted range.
TEST(WalkScript, ErrorsNameTheLineAndTheFault) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nfly away", "line 2: unknown command \"fly\""},
        {"wait", "line 1: \"wait\" needs a number of seconds from 0 to 3600"},
        {"wait -1", "line 1: \"wait\" needs a number of seconds from 0 to 3600"},
        {"wait soon", "line 1: \"wait\" needs a number of seconds from 0 to 3600"},
        {"wait 1e300", "line 1: \"wait\" needs a number of seconds from 0 to 3600"},
        {"wait 3600.5", "line 1: \"wait\" needs a number of seconds from 0 to 3600"},
        {"\n\nwait-until view MenuView timeout 0", "line 3: timeout needs a positive number of seconds, at most 3600"},
        {"wait-until view MenuView timeout 1e300", "line 1: timeout needs a positive number of seconds, at most 3600"},
        {"drag scene:A to scene:B time 1e300", "line 1: time needs seconds from 0 to 3600"},
        {"wait-until", "line 1: missing condition"},
        {"expect weather sunny", "line 1: unknown condition \"weather\""},
        {"expect window W ajar", "line 1: condition \"window\" needs NAME open|closed"},
        {"expect log loud \"x\"", "line 1: log level must be info, warning or error, not \"loud\""},
        {"expect save savedata Round 2", "line 1: condition \"save\" needs STORE KEY[/json path] = VALUE"},
        {"expect no-error now", "line 1: condition \"no-error\" takes nothing"},
        {"expect scene", "line 1: condition \"scene\" takes one name"},
        {"expect text ui:A/B 1014", "line 1: condition \"text\" needs SELECTOR = VALUE or SELECTOR key KEY"},
        {"expect text ui:A/B is x", "line 1: condition \"text\" needs SELECTOR = VALUE or SELECTOR key KEY"},
        {"expect text B = x", "line 1: selector \"B\" has no kind (scene:, ui:, item:, type:, world:)"},
        {"tap StartBtn", "line 1: selector \"StartBtn\" has no kind (scene:, ui:, item:, type:, world:)"},
        {"tap ui:MenuView", "line 1: selector \"ui:MenuView\" needs ui:<Screen>/<key or path>"},
        {"tap world:1", "line 1: selector \"world:1\" needs world:<x>,<y>"},
        {"tap type:MapNode[levelName]", "line 1: selector \"type:MapNode[levelName]\" needs type:<Component>[field=value]"},
        {"tap sky:blue", "line 1: unknown selector kind \"sky\" in \"sky:blue\""},
        {"tap scene:", "line 1: selector \"scene:\" is empty after its kind"},
        {"tap-at 10", "line 1: \"tap-at\" needs X Y in pixels"},
        {"key", "line 1: \"key\" needs left, right, up, down, space or return"},
        {"key escape", "line 1: \"key\" needs left, right, up, down, space or return"},
        {"key left right", "line 1: \"key\" needs left, right, up, down, space or return"},
        {"drag scene:A scene:B", "line 1: \"drag\" needs FROM to TO [time S] [steps N]"},
        {"drag scene:A to scene:B steps 0", "line 1: steps needs a whole number >= 1"},
        {"drag scene:A to scene:B speed 3", "line 1: unknown drag option \"speed\""},
        {"drag scene:A to scene:B time", "line 1: \"time\" needs a value"},
        {"use Key on", "line 1: \"use\" needs PROP on SELECTOR"},
        {"launch --screen 0x100", "line 1: --screen needs WIDTHxHEIGHT with positive numbers, not \"0x100\""},
        {"launch --preset savedata Key", "line 1: --preset needs STORE KEY VALUE"},
        {"launch --services https://localhost:1", "line 1: --services needs --ca FILE"},
        {"launch --turbo", "line 1: unknown launch option \"--turbo\""},
        {"restart now", "line 1: \"restart\" takes nothing"},
        {"expect log info \"open", "line 1: unterminated double quote"},
        {"repeat 2 {\nback\nrepeat 1 {\nback\n}", "line 1: repeat block is not closed"},
        {"back\n}", "line 2: \"}\" without an open repeat"},
        {"repeat two {\n}", "line 1: \"repeat\" needs N { with N >= 0"},
        {"repeat 2\nback", "line 1: \"repeat\" needs N { with N >= 0"},
        {"screenshot", "line 1: \"screenshot\" needs a file name"},
        {"screenshot a.png b.png", "line 1: \"screenshot\" needs a file name"},
        {"screenshot ''", "line 1: \"screenshot\" needs a file name"},
        {"frame-stats", "line 1: \"frame-stats\" needs begin or end"},
        {"frame-stats start", "line 1: \"frame-stats\" needs begin or end"},
        {"show banner hello", "line 1: \"show\" needs info TEXT or tip KEY"},
        {"show info", "line 1: \"show\" needs info TEXT or tip KEY"},
        {"show tip ''", "line 1: \"show\" needs info TEXT or tip KEY"},
        {"drawing every 0", "line 1: \"drawing\" needs every N with N >= 1"},
        {"drawing 5", "line 1: \"drawing\" needs every N with N >= 1"},
        {"expect image a.png", "line 1: condition \"image\" needs FILE like REF [tolerance T] [differ P%]"},
        {"expect image a.png as b.png", "line 1: condition \"image\" needs FILE like REF [tolerance T] [differ P%]"},
        {"expect image a.png like ''", "line 1: condition \"image\" names no file"},
        {"expect image a.png like b.png tolerance", "line 1: \"tolerance\" needs a value"},
        {"expect image a.png like b.png tolerance 256",
         "line 1: tolerance needs a whole number from 0 to 255, not \"256\""},
        {"expect image a.png like b.png tolerance -1",
         "line 1: tolerance needs a whole number from 0 to 255, not \"-1\""},
        {"expect image a.png like b.png differ 2", "line 1: differ needs a share from 0% to 100%, not \"2\""},
        {"expect image a.png like b.png differ 101%",
         "line 1: differ needs a share from 0% to 100%, not \"101%\""},
        {"expect image a.png like b.png differ %", "line 1: differ needs a share from 0% to 100%, not \"%\""},
        {"expect image a.png like b.png blur 2", "line 1: unknown image option \"blur\""},
    };
    for (const Case& c : cases) {
        Script s = ParseScript(c.script);
        EXPECT_EQ(s.error, c.error) << c.script;
        // A failed parse hands back no commands at all, even when earlier lines were good, as with
        // the wait before "fly away". A caller therefore cannot run the first half of a broken
        // script.
        EXPECT_TRUE(s.commands.empty()) << c.script;
    }
}

// The limit is 64 open blocks, so the 65th opening line is the one reported, long before the
// missing or matching braces matter. Nested commands own their bodies by value, so destroying a
// very deep tree would also recurse once per level.
TEST(WalkScript, ABlockNestedTooDeepIsRefusedAtItsLine) {
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "repeat 1 {\n";
    deep += "back\n";
    for (int i = 0; i < 10000; ++i) deep += "}\n";
    Script s = ParseScript(deep);
    EXPECT_EQ(s.error, "line 65: repeat blocks nest deeper than 64");
    EXPECT_TRUE(s.commands.empty());

    // Exactly 64 levels must still parse; together with the refusal at 65 this fixes the limit
    // from both sides.
    std::string deepest;
    for (int i = 0; i < 64; ++i) deepest += "repeat 1 {\n";
    deepest += "back\n";
    for (int i = 0; i < 64; ++i) deepest += "}\n";
    EXPECT_EQ(ParseScript(deepest).error, "");
}

// A hex escape in a C++ literal swallows every hex digit after it. "wait" can follow the mark
// directly because w is not one, but "back" starts with three, so its literal has to be split from
// the escape.
TEST(WalkScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    Script s = ParseScript("\xEF\xBB\xBFwait 1\nback\n");
    EXPECT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, Command::Kind::Wait);
    EXPECT_EQ(s.commands[0].seconds, 1.0);
    // Only at the start: elsewhere the bytes are part of a word.
    EXPECT_EQ(ParseScript("wait 1\n\xEF\xBB\xBF" "back\n").error, "line 2: unknown command \"\xEF\xBB\xBF" "back\"");
}

// File names are kept as written, relative or absolute; the parser neither resolves them nor needs
// the files to exist.
TEST(WalkScript, ScreenshotsImageComparisonsAndFrameStats) {
    Script s = ParseScript(
        "screenshot shots/menu.png\n"
        "expect image shots/menu.png like ../references/menu.png\n"
        "expect image a.png like /abs/b.png differ 2.5% tolerance 0\n"
        "wait-until image a.png like b.png tolerance 40 timeout 2\n"
        "frame-stats begin\n"
        "frame-stats end\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 6u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CK::Screenshot);
    EXPECT_EQ(c[0].name, "shots/menu.png");

    const Condition& image = c[1].condition;
    EXPECT_EQ(image.kind, DK::Image);
    EXPECT_EQ(image.name, "shots/menu.png");
    EXPECT_EQ(image.key, "../references/menu.png");
    EXPECT_EQ(image.tolerance, 16);  // the defaults
    EXPECT_DOUBLE_EQ(image.differPercent, 0.5);
    EXPECT_EQ(image.text, "image shots/menu.png like ../references/menu.png");

    EXPECT_EQ(c[2].condition.tolerance, 0);  // options in either order
    // The share is stored in percent, so 2.5% becomes 2.5 and not 0.025.
    EXPECT_DOUBLE_EQ(c[2].condition.differPercent, 2.5);
    EXPECT_EQ(c[3].kind, CK::WaitUntil);
    // The timeout words are taken as the wait's own, after the image options; read as part of the
    // condition they would be refused as an unknown image option.
    EXPECT_EQ(c[3].condition.tolerance, 40);
    EXPECT_DOUBLE_EQ(c[3].seconds, 2.0);

    EXPECT_EQ(c[4].kind, CK::FrameStats);
    EXPECT_EQ(c[4].name, "begin");
    EXPECT_EQ(c[5].name, "end");
}

// Calls SplitWords without the parser, so its error comes back without a line number; ParseScript
// adds that prefix.
TEST(WalkScript, QuotesKeepBlanksAndEscapes) {
    std::vector<std::string> words;
    std::string error;
    // The raw literal passes the backslashes through to SplitWords. A # inside a word, as in f#g,
    // is an ordinary character, while one after a blank starts a comment that drops the rest of
    // the line.
    ASSERT_TRUE(SplitWords(R"(log info "a \"b\" c" 'd e' f#g # tail)", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"log", "info", "a \"b\" c", "d e", "f#g"}));
    // The vector still holds the five words of the previous call, and the result has just two, so
    // SplitWords replaces its contents instead of appending.
    ASSERT_TRUE(SplitWords("say \"# not a comment\"", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"say", "# not a comment"}));
    EXPECT_FALSE(SplitWords("'open", words, error));
    EXPECT_EQ(error, "unterminated single quote");
}

}  // namespace
}  // namespace Brinmor4::walk

namespace Brinmor4::walk {
namespace {

// Covers conditions that take no arguments and the colour condition, whose four channels must all
// be present and lie between 0 and 1.
TEST(WalkScript, ScreenConditionsParseAndRefuseBadForms) {
    Script s = ParseScript(
        "expect colour ui:MenuView/ResumeText = 0.5 0.5 0.5 1\n"
        "wait-until covered timeout 0.2\n"
        "wait-until quit\n"
        "expect not files-unchanged\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 4u);
    const Condition& colour = s.commands[0].condition;
    EXPECT_EQ(colour.kind, Condition::Kind::Colour);
    EXPECT_EQ(colour.selector.screen, "MenuView");
    EXPECT_FLOAT_EQ(colour.colour[0], 0.5f);
    EXPECT_FLOAT_EQ(colour.colour[3], 1.0f);
    EXPECT_EQ(s.commands[1].condition.kind, Condition::Kind::Covered);
    EXPECT_EQ(s.commands[2].condition.kind, Condition::Kind::Quit);
    EXPECT_EQ(s.commands[3].condition.kind, Condition::Kind::FilesUnchanged);
    // The not prefix only sets a flag; the kind stays that of the condition being negated.
    EXPECT_TRUE(s.commands[3].condition.negate);

    struct Bad {
        const char* line;
        const char* error;
    };
    // Three channels are one too few, and the 2 is refused for its range, not its count, so the
    // message names that word.
    for (const Bad& b : {Bad{"expect colour ui:MenuView/ResumeText = 0.5 0.5 0.5", "needs SELECTOR = R G B A"},
                         Bad{"expect colour ui:MenuView/ResumeText = 0.5 0.5 2 1", "from 0 to 1, not \"2\""},
                         Bad{"expect colour ui:MenuView/ResumeText is 1 1 1 1", "needs SELECTOR = R G B A"},
                         Bad{"expect covered now", "\"covered\" takes nothing"},
                         Bad{"expect quit 1", "\"quit\" takes nothing"}}) {
        Script bad = ParseScript(b.line);
        // Searches for a fragment, so these rows leave the line prefix and the rest of the wording
        // open, unlike the complete comparison in the larger error table.
        EXPECT_NE(bad.error.find(b.error), std::string::npos) << b.line << ": " << bad.error;
    }
}

}  // namespace
}  // namespace Brinmor4::walk

namespace Brinmor4::walk {
namespace {

// Only the first part after ui: is the screen, so a path below it may begin with the same name
// again, as it does here.
TEST(WalkScript, ChildrenConditionTakesASelectorAndTheNamesInOrder) {
    Script s = ParseScript("expect children ui:AchievementView/AchievementView/Content = Achievement_1,Achievement_3\n");
    ASSERT_TRUE(s.ok()) << s.error;
    const Condition& c = s.commands[0].condition;
    EXPECT_EQ(c.kind, Condition::Kind::Children);
    EXPECT_EQ(c.selector.screen, "AchievementView");
    // The list stays one unsplit string, which keeps the order of the names as written.
    EXPECT_EQ(c.value, "Achievement_1,Achievement_3");
    // The three refused forms lack the equals sign, use another word in its place, or spread the
    // names over two words; the list has to be a single word joined by commas.
    for (const char* bad : {"expect children ui:AchievementView/Content", "expect children ui:A/B is x,y",
                            "expect children ui:A/B = x y"}) {
        EXPECT_NE(ParseScript(bad).error.find("needs SELECTOR = NAME,NAME,..."), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace Brinmor4::walk
