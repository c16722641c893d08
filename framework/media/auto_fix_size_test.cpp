/*
 * Runs FixSize on a real label, fitter and rectangle and compares the resulting box with sizes
 * worked out from the fixed headless text metrics. One test walks through the three outcomes, the
 * other removes the fitter.
 */
#include "framework/media/auto_fix_size.h"

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

// Headless text at font size 10: 5 units per character, 12 per line.
class AutoFixSizeTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::SceneObject* go = engine::SceneObject::Create("Label");
        label_ = go->AddComponent<engine::MeshText>();
        label_->SetFontSize(10);
        box_ = engine::RectTransform::Of(*go);
        // 200x50 matches none of the fitted sizes, so an untouched box can be told from a fitted
        // one.
        box_->SetSizeDelta({200, 50});
        fitter_ = go->AddComponent<engine::SizeFitter>();
        fix_ = go->AddComponent<AutoFixSize>();
        fix_->meshText = engine::Ref<engine::MeshText>(label_);
        fix_->fitter = engine::Ref<engine::SizeFitter>(fitter_);
        fix_->originWidth = 30;
        fix_->maxWidth = 60;
        fix_->maxHeight = 100;
    }
    engine::MeshText* label_ = nullptr;
    engine::RectTransform* box_ = nullptr;
    engine::SizeFitter* fitter_ = nullptr;
    AutoFixSize* fix_ = nullptr;
};

TEST_F(AutoFixSizeTest, FitsTheTextWithinTheWidthAndHeightLimits) {
    struct Case {
        const char* text;
        float maxHeight;
        engine::Vector2 size;
    };
    // "ab" is 2 * 5 = 10 wide. The long text has 14 characters, 70 units, so at width 30 it takes
    // three lines of 12. At 60, "aaaa bbbb" (45) shares a line, which leaves two lines, 24.
    const Case cases[] = {
        {"ab", 100, {10, 12}},               // narrower than originWidth: its preferred width
        {"aaaa bbbb cccc", 100, {30, 36}},   // wraps at originWidth into three lines
        {"aaaa bbbb cccc", 20, {60, 24}},    // too tall: maxWidth, the height from the text there
    };
    // The cases share one box, so FixSize must also undo the fit mode and width left by the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fix_->maxHeight = c.maxHeight;
        label_->SetText(c.text);
        fix_->FixSize();
        EXPECT_EQ(box_->rect().size(), c.size);
    }
}

TEST_F(AutoFixSizeTest, WithoutAFitterNothingChanges) {
    fix_->fitter = nullptr;
    label_->SetText("aaaa bbbb cccc");
    engine::LogCapture log;
    fix_->FixSize();
    EXPECT_EQ(box_->rect().size(), engine::Vector2(200, 50));
    EXPECT_TRUE(log.Contains("AutoFixSize: no size fitter to fit the text with"));
}

}  // namespace
}  // namespace VyrGame
