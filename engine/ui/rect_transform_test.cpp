/*
 * Checks RectTransform's geometry against corners worked out by hand. The tests that create
 * children in code hang them under a 200 x 100 root centred on the origin, whose edges lie at x =
 * -100 and 100 and y = -50 and 50, then read back corners, anchored positions or sizes after a
 * change. The last test builds its own objects from scene-file text.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/res/scene_file.h"

namespace engine {
namespace {

// Compares x and y within 0.001 and ignores z. Corners are matched by index, so both arrays must
// run bottom-left, top-left, top-right, bottom-right.
void ExpectCorners(const std::array<Vector3, 4>& got, const std::array<Vector2, 4>& want, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << what << " corner " << i;
    }
}

// world is a member, so it already exists when SetUp creates the root. Each test gets a fresh pair
// and may resize or move parent freely.
class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = RectTransform::Create("Parent");
        parent->SetSizeDelta({200.0f, 100.0f});  // a root: size = sizeDelta, centred pivot
    }
    World world;
    RectTransform* parent = nullptr;
};

// The pivot lands at the anchor reference point plus the anchored position. In the bottom-left row
// that is (-100, -50) + (10, 5) = (-90, -45), which is also the corner because the pivot is (0,
// 0); adding 50 x 20 puts the opposite corner at (-40, -25).
TEST_F(RectTransformTest, CornersFromAnchorsPivotAndSizeTable) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    };
    // Where the anchors differ, sizeDelta is added to the span between them, so negative values
    // inset: 200 - 20 = 180 wide and 100 - 10 = 90 high.
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20},
         {{{-25, -10}, {-25, 10}, {25, 10}, {25, -10}}}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20},
         {{{-90, -45}, {-90, -25}, {-40, -25}, {-40, -45}}}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
         {{{-90, -45}, {-90, 45}, {90, 45}, {90, -45}}}},
        {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30},
         {{{65, 15}, {65, 45}, {95, 45}, {95, 15}}}},
        {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {0, 40},
         {{{-100, -10}, {-100, 30}, {100, 30}, {100, -10}}}},
    };
    for (const auto& c : cases) {
        RectTransform* r = RectTransform::Create("Child", parent);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        ExpectCorners(r->GetWorldCorners(), c.corners, c.what);
        EXPECT_EQ(r->anchoredPosition(), c.anchored) << c.what;
        DestroyNow(&r->sceneObject());
    }
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentsPose) {
    parent->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    RectTransform* r = RectTransform::Create("Child", parent);
    r->SetSizeDelta({50.0f, 20.0f});
    // The parent's scale applies before its offset: the left edge is 10 + 2 * -25 = -40 and the
    // right edge 10 + 2 * 25 = 60. Local corners stay unscaled.
    ExpectCorners(r->GetWorldCorners(), {{{-40, -20}, {-40, 20}, {60, 20}, {60, -20}}}, "scaled parent");
    ExpectCorners(r->GetLocalCorners(), {{{-25, -10}, {-25, 10}, {25, 10}, {25, -10}}}, "local corners");
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* r = RectTransform::Create("Child", parent);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({-20, -10});
    EXPECT_EQ(r->offsetMin(), Vector2(10, 5));
    EXPECT_EQ(r->offsetMax(), Vector2(-10, -5));
    // Moving one offset holds the opposite corner: the left edge goes from -90 to -80 while the
    // right stays at 90, so the width is 170 and sizeDelta.x is 170 - 200 = -30.
    r->SetOffsetMin({20, 5});
    EXPECT_EQ(r->sizeDelta(), Vector2(-30, -10));
    ExpectCorners(r->GetWorldCorners(), {{{-80, -45}, {-80, 45}, {90, 45}, {90, -45}}}, "offsetMin moved");
    r->SetOffsetMax({0, 0});
    EXPECT_EQ(r->offsetMax(), Vector2(0, 0));
    EXPECT_EQ(r->offsetMin(), Vector2(20, 5));

    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_FLOAT_EQ(r->rect().width, 100.0f);
    EXPECT_FLOAT_EQ(r->sizeDelta().x, -100.0f);

    RectTransform* edge = RectTransform::Create("Edge", parent);
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10.0f, 30.0f);
    EXPECT_NEAR(edge->GetWorldCorners()[1].y, 40.0f, 1e-4f);  // 10 below the parent's top (50)
    EXPECT_NEAR(edge->GetWorldCorners()[0].y, 10.0f, 1e-4f);
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    RectTransform* corner = RectTransform::Create("Corner", parent);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({30, 30});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* fill = RectTransform::Create("Fill", parent);
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* inner = RectTransform::Create("Inner", fill);  // top-right of the fill
    inner->SetAnchors({1, 1}, {1, 1});
    inner->SetSizeDelta({10, 10});
    inner->SetAnchoredPosition({-5, -5});

    // Only parent is resized directly. fill stretches with it and inner hangs from fill, so the
    // change must travel two levels. The right edge moves from 100 to 200, which puts corner's at
    // 200 - 5 = 195.
    parent->SetSizeDelta({400.0f, 100.0f});

    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    EXPECT_NEAR(corner->GetWorldCorners()[2].x, 195.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fill->rect().width, 400.0f);
    EXPECT_EQ(inner->anchoredPosition(), Vector2(-5, -5));
    EXPECT_NEAR(inner->GetWorldCorners()[2].x, 200.0f, 1e-4f);  // 200 - 5 + 5 (centred pivot)
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionAreOneValue) {
    RectTransform* r = RectTransform::Create("Child", parent);
    r->SetAnchors({0, 0}, {0, 0});
    // The (0, 0) anchor sits at (-100, -50), so a local (-60, 0) reads as (40, 50), and an
    // anchored (1, 2) is stored as (-99, -48). z passes through unchanged.
    r->transform().SetLocalPosition({-60.0f, 0.0f, 3.0f});  // a move tween, say
    EXPECT_EQ(r->anchoredPosition(), Vector2(40.0f, 50.0f));
    EXPECT_FLOAT_EQ(r->anchoredPosition3D().z, 3.0f);
    r->SetAnchoredPosition3D({1.0f, 2.0f, 4.0f});
    EXPECT_EQ(Vector3(r->transform().localPosition()), Vector3(-99.0f, -48.0f, 4.0f));
    // A new pivot keeps the anchored position, so the rectangle moves.
    r->SetSizeDelta({10, 10});
    // With the centred pivot the 10-wide rectangle began at -99 - 5 = -104. With the pivot at its
    // corner, the left edge is the local position itself.
    r->SetPivot({0, 0});
    EXPECT_EQ(r->anchoredPosition(), Vector2(1.0f, 2.0f));
    EXPECT_NEAR(r->GetWorldCorners()[0].x, -99.0f, 1e-4f);
}

TEST_F(RectTransformTest, SceneFilesLoadRectanglesInAnyOrder) {
    // The child comes first in the file, so its fields are read before its
    // parent's size.
    const char* text = R"({"objects": [
        {"id": 1, "name": "Child", "parent": 2, "components": [{"id": 3, "type": "engine.RectTransform",
          "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [20, 10],
                     "anchoredPosition": [-4, -2]}}]},
        {"id": 2, "name": "Panel", "components": [{"id": 4, "type": "engine.RectTransform",
          "fields": {"sizeDelta": [300, 200]}}]}
    ]})";
    auto doc = SceneFile::Parse(text, "test.scene.json");
    ASSERT_TRUE(doc.has_value());
    auto roots = SceneFile::Build(*doc);
    ASSERT_EQ(roots.size(), 1u);
    RectTransform* child = RectTransform::Of(roots[0]->transform().GetChild(0)->sceneObject());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->anchoredPosition(), Vector2(-4, -2));
    // The panel's top-right corner is (150, 100), so the child's is (150 - 4, 100 - 2). A position
    // worked out against the default 100 x 100 size and never updated would give (46, 48).
    EXPECT_NEAR(child->GetWorldCorners()[2].x, 146.0f, 1e-4f);
    EXPECT_NEAR(child->GetWorldCorners()[2].y, 98.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
