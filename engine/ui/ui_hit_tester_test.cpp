/*
 * Runs the hit queries on small scenes and compares the names and order of what they return. The
 * fixture centres three squares on (960, 540): A is 200 wide, its child B 100, and C 50, so the
 * centre lies in all three and points further right leave C, then B, then A. Most tests change the
 * scene and ask again at the centre. The last one adds a canvas seen through a camera.
 */
#include "engine/ui/ui_hit_tester.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/testing/ui_test_util.h"

namespace engine {
namespace {

using testing::MakeImage;
using testing::MakeOverlayCanvas;

// Keeps the hit order, so a comparison checks order as well as membership.
std::vector<std::string> Names(const std::vector<UiHit>& hits) {
    std::vector<std::string> out;
    for (const UiHit& h : hits) out.push_back(h.object->name());
    return out;
}

using Names_t = std::vector<std::string>;

class UiHitTesterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset first, so a screen size left by another test cannot move the centre.
        Screen::ResetForTests();
        Build();
    }
    // The scene in the current world.
    void Build() {
        // Overwrites the four pointers, so after a second call the tests act on the newer scene.
        canvas = MakeOverlayCanvas();
        // Draw order (pre-order): A, B (child of A), C (sibling after A).
        a = MakeImage("A", *canvas, {0, 0}, {200, 200});
        b = MakeImage("B", *a, {0, 0}, {100, 100});
        c = MakeImage("C", *canvas, {0, 0}, {50, 50});
    }
    std::vector<std::string> HitsAtCentre() const { return Names(UiHitTester::RaycastOverlays({960.0f, 540.0f})); }

    World world;
    Canvas* canvas = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    Image* c = nullptr;
};

TEST_F(UiHitTesterTest, TopmostFirstInReverseDrawOrder) {
    EXPECT_EQ(HitsAtCentre(), (Names_t{"C", "B", "A"}));
    // Outside C and B, inside A.
    EXPECT_EQ(Names(UiHitTester::RaycastOverlays({960.0f + 80.0f, 540.0f})), (Names_t{"A"}));
    // Edges count as inside; just past them nothing.
    EXPECT_EQ(Names(UiHitTester::RaycastOverlays({960.0f + 100.0f, 540.0f})), (Names_t{"A"}));
    // A reaches 100 from the centre, so x 1060 is its edge and 1060.5 is outside.
    EXPECT_TRUE(UiHitTester::RaycastOverlays({960.0f + 100.5f, 540.0f}).empty());
    // A later sibling is drawn above: move A last.
    a->transform().SetAsLastSibling();
    // B moves with its parent: the draw order is now C, A, B.
    EXPECT_EQ(HitsAtCentre(), (Names_t{"B", "A", "C"}));
}

TEST_F(UiHitTesterTest, FlagsActivityAndGroupsDecideWhatIsHit) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Names_t hits;
    };
    // The lambdas read a, b and c through the fixture when they run, so each acts on the scene
    // built for its own round.
    std::vector<Case> cases = {
        {"raycastTarget off", [&] { b->SetRaycastTarget(false); }, {"C", "A"}},
        {"inactive object", [&] { c->sceneObject().SetActive(false); }, {"B", "A"}},
        {"disabled graphic", [&] { b->SetEnabled(false); }, {"C", "A"}},
        {"inactive parent hides the child", [&] { a->sceneObject().SetActive(false); }, {"C"}},
        {"group that does not block", [&] { a->sceneObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"C"}},
        {"a group ignoring its parents blocks again",
         [&] {
             a->sceneObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             // B's group stops the walk upwards before A's group is reached, so B is hit while A
             // is not.
             b->sceneObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         {"C", "B"}},
        {"a disabled group does not count",
         [&] {
             auto* g = a->sceneObject().AddComponent<CanvasGroup>();
             g->SetBlocksRaycasts(false);
             g->SetEnabled(false);
         },
         {"C", "B", "A"}},
        {"alpha does not matter",
         [&] {
             a->sceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
             c->SetAlpha(0.0f);
         },
         {"C", "B", "A"}},
        {"disabled hit tester", [&] { canvas->GetComponent<UiHitTester>()->SetEnabled(false); }, {}},
        // A graphic hidden by scale zero covers no point (its inverse
        // transform would bring every point into it), nor do its children.
        {"scaled to zero", [&] { c->transform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f)); }, {"B", "A"}},
        {"parent scaled to zero", [&] { a->transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f)); }, {"C"}},
        {"flattened on one axis", [&] { c->transform().SetLocalScale(Vector3(1.0f, 0.0f, 1.0f)); }, {"B", "A"}},
    };
    for (auto& tc : cases) {
        // Changes do not carry over between cases. The fixture's own scene is still alive, but
        // Active() skips testers of a world that is not current.
        World fresh;  // current while it lives
        Build();
        tc.change();
        EXPECT_EQ(HitsAtCentre(), tc.hits) << tc.what;
    }
}

TEST_F(UiHitTesterTest, ClipRectsClipHits) {
    // It spans 275 to 325 from the centre while A ends at 100, so a parent's rectangle alone does
    // not limit its children.
    Image* outside = MakeImage("Outside", *a, {300, 0}, {50, 50});  // beyond A's rectangle
    const Vector2 at(960.0f + 300.0f, 540.0f);
    EXPECT_EQ(Names(UiHitTester::RaycastOverlays(at)), (Names_t{"Outside"}));
    a->sceneObject().AddComponent<ClipRect>();
    EXPECT_TRUE(UiHitTester::RaycastOverlays(at).empty());
    // Inside the clip the child is still hit.
    outside->rectTransform()->SetAnchoredPosition({90, 0});
    // Now it spans 65 to 115 and the point at 90 is also in A, but beyond B, which ends at 50.
    EXPECT_EQ(Names(UiHitTester::RaycastOverlays({960.0f + 90.0f, 540.0f})), (Names_t{"Outside", "A"}));
}

TEST_F(UiHitTesterTest, OverlayCanvasesBySortingOrder) {
    Canvas* top = MakeOverlayCanvas("Top", 5);
    MakeImage("T", *top, {0, 0}, {10, 10});
    Canvas* same = MakeOverlayCanvas("Same", 0);  // equal to the first: newer first
    MakeImage("S", *same, {0, 0}, {10, 10});
    // Order 5 puts T first although Same was created later.
    EXPECT_EQ(HitsAtCentre(), (Names_t{"T", "S", "C", "B", "A"}));
    const auto hits = UiHitTester::RaycastOverlays({960.0f, 540.0f});
    EXPECT_EQ(hits.front().sortingOrder, 5);
    EXPECT_FLOAT_EQ(hits.front().distance, 0.0f);
}

TEST_F(UiHitTesterTest, CameraCanvasesAreHitThroughTheirCamera) {
    SceneObject* camObject = SceneObject::Create("Camera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // Half the view height: 10.8 units over 1080 pixels make 100 pixels a unit.
    cam->SetOrthographicSize(5.4f);
    camObject->transform().SetPosition({0.0f, 0.0f, -10.0f});

    RectTransform* root = RectTransform::Create("CameraCanvas");
    Canvas* cc = root->sceneObject().AddComponent<Canvas>();
    root->sceneObject().AddComponent<UiHitTester>();
    cc->SetWorldCamera(cam);
    // The camera stands at z -10, so the plane is at z 0 and the expected distance is 10.
    cc->SetPlaneDistance(10.0f);
    cc->SetRenderMode(CanvasRenderMode::Camera);
    cc->ApplyScreenNow();
    MakeImage("Right", *cc, {480, 0}, {100, 100});  // canvas units are pixels here

    // 1440 is 480 right of the centre, and 480 / 100 gives the expected world x of 4.8.
    const auto hits = UiHitTester::RaycastForCamera(*cam, {1440.0f, 540.0f});
    ASSERT_EQ(Names(hits), (Names_t{"Right"}));
    EXPECT_NEAR(hits[0].distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hits[0].worldPosition.x, 4.8f, 1e-3f);
    // Right starts at x 1390, so the centre misses it.
    EXPECT_TRUE(UiHitTester::RaycastForCamera(*cam, {960.0f, 540.0f}).empty());
    // Not an overlay: the overlay query does not see it.
    EXPECT_EQ(Names(UiHitTester::RaycastOverlays({1440.0f, 540.0f})), Names_t{});
}

}  // namespace
}  // namespace engine
