/*
 * Drives a ScrollRect through its public drag and position calls and checks where the content ends
 * up. No viewport is set, so the image carrying the component is the view, and the listener added
 * in SetUp records the vertical value of each notification in seen.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/testing/ui_test_util.h"

namespace engine {
namespace {

// A 100 x 100 viewport at the screen centre with a 100 x 300 content
// anchored to its top.
class ScrollRectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        Canvas* canvas = testing::MakeOverlayCanvas();
        Image* view = testing::MakeImage("Scroll", *canvas, {0, 0}, {100, 100});
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        content = RectTransform::Create("Content", view->rectTransform());
        content->SetAnchors({0, 1}, {1, 1});
        // With pivot and anchors at the top, anchored y is how far the content's top lies above
        // the view's top. It starts at 0 and can reach 300 - 100 = 200.
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0, 300});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener(Delegate<Vector2>([this](Vector2 p) { seen.push_back(p.y); }));
    }
    World world;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> seen;
};

TEST_F(ScrollRectTest, DragsMoveTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
    scroll->BeginDrag({960.0f, 540.0f});
    scroll->Drag({965.0f, 640.0f});  // up by 100; sideways ignored
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 100));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    // The pointer is 1000 - 540 = 460 above its start, far past the 200 limit.
    scroll->Drag({960.0f, 1000.0f});  // clamped at the bottom end
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));
    scroll->EndDrag();
    scroll->Drag({960.0f, 540.0f});  // no drag: nothing
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));
    // One entry for each drag that moved the content; the call after EndDrag adds none.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f}));
    // No inertia: nothing moves after the drag.
    world.Step(5);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200));
}

TEST_F(ScrollRectTest, NormalizedPositionAndUnrestrictedMovement) {
    // The low edge must lie 0.25 * 200 = 50 below the view's, which leaves 150 of the 200
    // scrolled.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 150.0f, 1e-3f);
    scroll->SetMovementType(ScrollMovement::Unrestricted);
    scroll->BeginDrag({960.0f, 540.0f});
    // Down by 400 from 150 gives -250, where Clamped would have stopped at 0.
    scroll->Drag({960.0f, 140.0f});
    EXPECT_NEAR(content->anchoredPosition().y, -250.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AContentSmallerThanTheViewStaysAtItsStart) {
    content->SetSizeDelta({0, 60});
    scroll->BeginDrag({960.0f, 540.0f});
    // The 60 upward is taken back in full, because the content counts as view-sized.
    scroll->Drag({960.0f, 600.0f});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine
