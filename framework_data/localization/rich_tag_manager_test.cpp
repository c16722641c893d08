#include "framework_data/localization/rich_tag_manager.h"

#include <gtest/gtest.h>

#include "engine/json/json_records.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/rich_tag_settings.h"
#include "framework_data/localization/testing/localization_fixture.h"

namespace VyrGame {
namespace {

using engine::LogLevel;

class RichTagManagerTest : public testing::LocalizationTest {
  protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    }
    static std::string Covert(std::string_view text) { return RichTagManager::Instance().CovertText(text); }
};

TEST_F(RichTagManagerTest, EachKindOfDefinitionRewritesItsTags) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        // Fixed strings, any letter case, opening and closing.
        {"Press <hl>here</hl>!", "Press <color=#FFCC00>here</color>!"},
        {"<HL>a</Hl>", "<color=#FFCC00>a</color>"},
        // An empty closing text leaves the closing tag as written.
        {"<open>a</open>", "[a</open>"},
        // Mesh tags: default value, named values, raw values, self-closing.
        {"<warn>a</warn>", "<color=red>a</color>"},
        {"<warn=soft>a</warn>", "<color=#FF8000FF>a</color>"},
        {"<warn=big>", "<color=150%>"},
        {"<warn=other>", "<color=other>"},
        {"<warn=soft/>", "<color=#FF8000FF>"},  // the slash is in the value
        {"<warn=other/>", "<color=other>"},     // and leaves a raw value too
        {"<k1101=raw//>", "raw"},
        {"<warn/>", "</color>"},
        {"<warn=soft=x>", "<color=#FF8000FF>"},
        {"<b2>B</b2>", "<b>B</b>"},
        // Localized texts: self-closing, opening, a named key, a raw value.
        {"<k1101/>", "Credits"},
        {"<k1101>", "Credits"},
        {"<k1101=quit>", "Quit the game?"},
        {"<k1101=raw>", "raw"},
        // Replacements are not scanned again.
        {"<hl><b2></hl>", "<color=#FFCC00><b></color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Covert(c.input), c.expected);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(RichTagManagerTest, TextsAndTagsWithoutAResultPassThroughUnchanged) {
    const char* unchanged[] = {
        "plain text, no tags",
        "a < b",      // no ">" after the "<"
        "a > b < c",  // the ">" comes first
        "<>",         // empty name
        "</>",        // only a slash
        "<unknown>x</unknown>",
        "<lost/>",       // its localization key is unknown
        "<bare>",        // a definition without replacement
        "<two  words>",  // spaces count
        "x<y<hl>z",      // the tag runs from the first "<": name "y<hl"
        "<b>bold</b>",   // the label's own tags
    };
    for (const char* text : unchanged) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Covert(text), text);
    }
    EXPECT_EQ(Covert("<two words>"), "2W");
    EXPECT_EQ(Covert(""), "");
    EXPECT_EQ(RichTagManager::Instance().CovertText(std::optional<std::string>()), "");
}

TEST_F(RichTagManagerTest, TagKeyAndValueSplitAtTheFirstTwoEqualSigns) {
    struct Case {
        const char* tag;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"<a>", "a", ""}, {"<a=1>", "a", "1"}, {"<<a=1=2>>", "a", "1"}, {"</a>", "/a", ""}, {"<a=>", "a", ""},
    };
    for (const Case& c : cases) {
        std::string name = "?";
        std::string value = "?";
        RichTagManager::GetTagKeyAndValue(c.tag, name, value);
        EXPECT_EQ(name, c.name) << c.tag;
        EXPECT_EQ(value, c.value) << c.tag;
    }
}

TEST_F(RichTagManagerTest, LocalizedReplacementsFollowTheCurrentLanguage) {
    Manager().ChangeLanguage(LanguageId::Chinese);
    EXPECT_EQ(Covert("<k1101/>"), "制作人员");
    EXPECT_EQ(Covert("<k1101=quit>"), "退出游戏？");
    EXPECT_EQ(Visitor::RichTag(), &RichTagManager::Instance());
}

TEST_F(RichTagManagerTest, MissingSettingsAreReportedAtEachTagAndLeaveTagsAsWritten) {
    UseContentRoot(TestDataRoot() / "empty");
    // No named tag: the settings are not needed.
    EXPECT_EQ(Covert("plain"), "plain");
    EXPECT_EQ(log.Count("项目未设置RichTagSettings"), 0);
    EXPECT_EQ(Covert("<hl>a</hl>"), "<hl>a</hl>");
    EXPECT_EQ(log.Count("项目未设置RichTagSettings"), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "项目未设置RichTagSettings"));
}

TEST_F(RichTagManagerTest, TheSettingsKeepTheirConcreteTypes) {
    RichTagSettings* settings = RichTagSettings::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->richTagDatas.size(), 8u);
    const BaseRichTagData* warn = settings->FindMatchTagData("/WARN/");
    ASSERT_NE(warn, nullptr);
    auto* data = dynamic_cast<const RichTagData*>(warn);
    ASSERT_NE(data, nullptr);
    auto* mesh = dynamic_cast<const RichTag::MeshTextReplaceData*>(data->replaceData.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->replaceTag, "color");
    EXPECT_TRUE(mesh->IsMatch("/COLOR") == false);  // the base's tag name is empty
    ASSERT_EQ(mesh->paramReplaceData.size(), 2u);
    EXPECT_NE(dynamic_cast<const RichTag::ColorData*>(mesh->paramReplaceData.at("soft").get()), nullptr);
    EXPECT_EQ(settings->FindMatchTagData(""), nullptr);
    EXPECT_EQ(settings->FindMatchTagData("nothing"), nullptr);

    // Written back in the same polymorphic form.
    const std::string json = engine::ToJson(*settings);
    EXPECT_NE(json.find("\"type\":\"VyrGame.RichTag.MeshTextReplaceData\""), std::string::npos);
    EXPECT_NE(json.find("\"meshReplaceTag\":\"color\""), std::string::npos);
}

TEST(RichTagParamTest, ColourTextsByType) {
    RichTag::ColorData colour;
    colour.colorSelection = "navy";
    EXPECT_EQ(colour.ToString(), "navy");
    colour.colorType = RichTag::ColorData::ColorType::ColorValue;
    colour.colorValue = {1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_EQ(colour.ToString(), "#FF8000FF");
    colour.colorType = static_cast<RichTag::ColorData::ColorType>(7);
    EXPECT_EQ(colour.ToString(), "");
}

}  // namespace
}  // namespace VyrGame
