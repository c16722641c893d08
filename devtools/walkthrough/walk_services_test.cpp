/*
 * Checks the walkthrough commands through ParseScript, as lines of a script, so the splitting into
 * words and the argument errors are covered together. Nothing is run, so the tests need no World
 * and leave the clock, network and anti-mode state alone.
 */
#include "devtools/walkthrough/walk_services.h"

#include <gtest/gtest.h>

#include "devtools/walkthrough/walk_script.h"

namespace Brinmor4::walk {
namespace {

TEST(WalkServicesTest, CommandsAndTheirErrors) {
    struct Case {
        const char* line;
        const char* error;  // substring of the parse error, or "" for none
    };
    const Case cases[] = {
        {"type \"测试 用户\"", ""},
        {"type", "\"type\" needs one text"},
        {"network offline", ""},
        {"network down", "needs offline or online"},
        {"clock 2026-03-04 22:00:01", ""},
        {"clock system", ""},
        {"clock 2026-02-30 10:00:00", "needs YYYY-MM-DD HH:MM:SS"},
        {"clock 2026-03-04 24:00:00", "needs YYYY-MM-DD HH:MM:SS"},
        {"time-scale 0", ""},
        {"time-scale -1", "needs a number >= 0"},
        {"anti-mode on", ""},
        {"anti-mode yes", "needs on or off"},
    };
    for (const Case& c : cases) {
        Script s = ParseScript(c.line);
        if (*c.error == '\0') {
            EXPECT_TRUE(s.ok()) << c.line << ": " << s.error;
            // ASSERT and not EXPECT, since the next line indexes commands[0] and must not run on
            // an empty list.
            ASSERT_EQ(s.commands.size(), 1u);
            EXPECT_EQ(s.commands[0].kind, Command::Kind::Services);
        } else {
            EXPECT_NE(s.error.find(c.error), std::string::npos) << c.line << ": " << s.error;
        }
    }
    // The quotes keep the space inside one word, so the command has two words and not three, which
    // is what "type" demands.
    Script typed = ParseScript("type \"测试 用户\"");
    EXPECT_EQ(typed.commands.at(0).words.at(1), "测试 用户");
    EXPECT_FALSE(ServicesCommandNeedsGame({"clock", "system"}));
    EXPECT_TRUE(ServicesCommandNeedsGame({"type", "x"}));
}

TEST(WalkServicesTest, NegatedConditions) {
    Script s = ParseScript("expect not active scene:A/B\nwait-until not log info \"x\" timeout 2");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_TRUE(s.commands.at(0).condition.negate);
    EXPECT_EQ(s.commands.at(0).condition.kind, Condition::Kind::Active);
    // The condition's text keeps its leading "not", while kind and negate hold the parsed meaning.
    EXPECT_EQ(s.commands.at(0).condition.text, "not active scene:A/B");
    EXPECT_TRUE(s.commands.at(1).condition.negate);
    EXPECT_EQ(s.commands.at(1).seconds, 2.0);
    EXPECT_FALSE(ParseScript("expect not").ok());
}

}  // namespace
}  // namespace Brinmor4::walk
