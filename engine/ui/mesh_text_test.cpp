#include "engine/ui/mesh_text.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class MeshTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A world-space label: no canvas, the rectangle is its text box.
        SceneObject* o = SceneObject::Create("Label");
        label = o->AddComponent<MeshText>();
        box = RectTransform::Of(*o);
        box->SetSizeDelta({15, 50});
        label->SetFontSize(10);
    }
    World world;
    RectTransform* box = nullptr;
    MeshText* label = nullptr;
};

TEST_F(MeshTextTest, LinesSeparateVisibleAndSourceIndices) {
    ASSERT_NE(box, nullptr);  // the label added its rectangle
    label->SetText("<color=red>ab</color> cd");
    const auto& lines = label->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].firstVisibleIndex, 0);
    EXPECT_EQ(lines[0].firstSourceIndex, 11);
    EXPECT_EQ(lines[0].lastVisibleIndex, 2);
    EXPECT_EQ(lines[1].firstVisibleIndex, 3);
    EXPECT_EQ(lines[1].firstSourceIndex, 22);
    EXPECT_EQ(lines[1].lastVisibleIndex, 4);
    EXPECT_EQ(label->visibleCount(), 5);
    // Plain text: the two first indices agree.
    label->SetText("ab cd");
    EXPECT_EQ(label->lines()[1].firstVisibleIndex, label->lines()[1].firstSourceIndex);
    // Without rich text the tags are characters.
    label->SetRichText(false);
    label->SetWordWrapping(false);
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->visibleCount(), 8);
}

TEST_F(MeshTextTest, MeasureAndPreferredSizeLeaveTheLabelAlone) {
    label->SetText("ab");
    const MeshTextInfo other = label->Measure("aaaa bbbb");
    EXPECT_EQ(other.lineCount, 4);  // "aaa", "a ", "bbb", "b" at width 15
    EXPECT_EQ(label->visibleCount(), 2);
    EXPECT_EQ(label->PreferredSize("aaaa bbbb"), Vector2(45, 12));
    EXPECT_EQ(label->PreferredSize("aaaa bbbb", 25), Vector2(20, 24));
    label->SetLineSpacing(50);  // hundredths of an em: 12 + 5 per line
    EXPECT_FLOAT_EQ(label->PreferredSize("a\nb").y, 34.0f);
    label->SetCharacterSpacing(10);
    EXPECT_FLOAT_EQ(label->PreferredSize("aa").x, 12.0f);
    EXPECT_EQ(label->PreferredSize(), Vector2(12, 17));
}

TEST_F(MeshTextTest, SettingsMarkTheLayoutDirtyUntilLaidOut) {
    label->SetText("abc");
    label->LayoutNow();
    EXPECT_FALSE(label->layoutDirty());
    label->SetFontSize(20);
    EXPECT_TRUE(label->layoutDirty());
    world.Step(1);
    EXPECT_FALSE(label->layoutDirty());
    label->RefreshFont();
    EXPECT_TRUE(label->layoutDirty());
    // Alpha is the colour's alpha.
    label->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
}

}  // namespace
}  // namespace engine
