#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box = RectTransform::Create("Label");
        box->SetSizeDelta({30, 100});  // local y from -50 to 50
        label = box->sceneObject().AddComponent<Text>();
        label->SetFontSize(10);  // Latin 5 wide, lines 12 high
    }
    World world;
    RectTransform* box = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, LineRecordsGiveStartIndexHeightAndTop) {
    label->SetText("aaa bbb\nc");
    const auto& lines = label->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].startIndex, 0);
    EXPECT_EQ(lines[1].startIndex, 4);
    EXPECT_EQ(lines[2].startIndex, 8);
    for (const auto& l : lines) EXPECT_FLOAT_EQ(l.height, 12.0f);
    EXPECT_FLOAT_EQ(lines[0].topY, 50.0f);
    EXPECT_FLOAT_EQ(lines[1].topY, 38.0f);
    EXPECT_FLOAT_EQ(lines[2].topY, 26.0f);
    // Centred vertically: the 36-high block is centred on the pivot.
    label->SetAlignment(TextAlign::MiddleCenter);
    EXPECT_FLOAT_EQ(label->lines()[0].topY, 18.0f);
    label->SetAlignment(TextAlign::LowerRight);
    EXPECT_FLOAT_EQ(label->lines()[0].topY, -14.0f);
}

TEST_F(TextTest, LegacyTagsAreSkippedAndCountedInTheSource) {
    box->SetSizeDelta({10, 100});
    label->SetText("<b>aa</b> <i>bb</i>");
    ASSERT_EQ(label->lineCount(), 2);
    EXPECT_EQ(label->lines()[1].startIndex, 13);  // the 'b' after "<i>"
    label->SetSupportRichText(false);             // now every character is text
    EXPECT_GT(label->lineCount(), 2);
}

TEST_F(TextTest, AFinalLineBreakGivesAnEmptyLineAtTheTextsEnd) {
    label->SetText("ab\n");
    ASSERT_EQ(label->lineCount(), 2);
    EXPECT_EQ(label->lines()[1].startIndex, 3);
}

TEST_F(TextTest, PreferredSizesAndSpacing) {
    label->SetText("aaaa bbbb");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 45.0f);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 24.0f);  // wrapped at 30
    label->SetLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 36.0f);
    label->SetHorizontalOverflow(HorizontalOverflow::Overflow);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 18.0f);
    // The width is read at layout time: a wider box re-wraps.
    label->SetHorizontalOverflow(HorizontalOverflow::Wrap);
    box->SetSizeDelta({100, 100});
    EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(TextTest, LayoutIsLazyAndRefreshedAtTheLayoutStep) {
    label->SetText("abc");
    world.Step(1);
    EXPECT_FALSE(label->layoutDirty());
    label->SetText("abcdefgh");
    EXPECT_TRUE(label->layoutDirty());
    world.Step(1);  // a routine resuming now reads fresh records
    EXPECT_FALSE(label->layoutDirty());
    EXPECT_EQ(label->lineCount(), 2);
    label->MarkGlyphsDirty();  // only marks
    EXPECT_TRUE(label->layoutDirty());
}

}  // namespace
}  // namespace engine
