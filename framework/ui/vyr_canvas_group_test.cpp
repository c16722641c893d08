/*
 * Small object trees are built by hand and SetAlpha is called on their root without stepping a
 * frame; the checks then tell which groups and skeleton colours changed and which stayed as they
 * were.
 */
#include "framework/ui/vyr_canvas_group.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/skeleton/ui_skeleton.h"
#include "engine/ui/canvas_group.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using VyrCanvasGroupTest = testing::FrameworkTest;

TEST_F(VyrCanvasGroupTest, CanvasGroupSetsTheFirstActiveGroupBelowIt) {
    engine::SceneObject* root = world().CreateObject("Panel");
    engine::SceneObject* hidden = world().CreateObject("Hidden", &root->transform());
    auto* hiddenGroup = hidden->AddComponent<engine::CanvasGroup>();
    // "Hidden" is created before "Shown", so a search that included inactive objects would meet
    // its group first.
    hidden->SetActive(false);
    engine::SceneObject* shown = world().CreateObject("Shown", &root->transform());
    auto* shownGroup = shown->AddComponent<engine::CanvasGroup>();
    auto* fader = root->AddComponent<VyrCanvasGroup>();

    fader->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(shownGroup->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(hiddenGroup->alpha(), 1.0f);

    // This group is the newest of the three, which shows that the place in the tree decides, not
    // the order of creation.
    auto* own = root->AddComponent<engine::CanvasGroup>();  // the object itself comes first
    fader->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(own->alpha(), 0.25f);
    // Still the value of the first call, since a call sets the alpha of one group only.
    EXPECT_FLOAT_EQ(shownGroup->alpha(), 0.5f);
}

TEST_F(VyrCanvasGroupTest, SkeletonGraphicsTakeTheAlphaOnTheirColourUnderAGroupOfTheirOwn) {
    engine::SceneObject* root = world().CreateObject("Panel");
    auto* rootGroup = root->AddComponent<engine::CanvasGroup>();
    // Makes a child with a skeleton of a known colour. Red, green and blue differ, so a lost or
    // swapped channel would be noticed.
    auto make = [&](const char* name, engine::SceneObject* parent) {
        auto* s = world().CreateObject(name, &parent->transform())->AddComponent<engine::UISkeleton>();
        s->color = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
        return s;
    };
    auto* a = make("A", root);
    // B sits below A, so the call has to reach deeper than direct children, and B ends up under
    // both A's new group and the root's.
    auto* b = make("B", &a->sceneObject());
    // B's own group was not interactable and counted its parents.
    auto* bGroup = b->sceneObject().AddComponent<engine::CanvasGroup>();
    bGroup->SetInteractable(false);
    auto* hidden = make("Hidden", root);
    hidden->sceneObject().SetActive(false);
    auto* fader = root->AddComponent<VyrCanvasGroup>();

    fader->SetAlpha(0.5f);
    for (engine::UISkeleton* s : {a, b}) {
        SCOPED_TRACE(s->sceneObject().name());
        EXPECT_EQ(s->color, engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
        auto* group = s->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->ignoreParentGroups());
        EXPECT_TRUE(group->interactable());
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // only the first group takes the alpha
    }
    EXPECT_EQ(b->GetComponents<engine::CanvasGroup>().size(), 1u);  // the existing group is reused
    EXPECT_FLOAT_EQ(rootGroup->alpha(), 0.5f);
    // Skeletons on inactive objects are skipped altogether: the colour stays and no group is
    // added.
    EXPECT_EQ(hidden->color.a, 1.0f);
    EXPECT_EQ(hidden->GetComponent<engine::CanvasGroup>(), nullptr);
}

// The root has no group here. The first pass gives "Hero" one and the second pass then finds it,
// so the skeleton's colour and its group both end at 0.25.
TEST_F(VyrCanvasGroupTest, WithoutAGroupOfItsOwnTheSkeletonsAddedGroupTakesTheAlpha) {
    engine::SceneObject* root = world().CreateObject("Panel");
    auto* s = world().CreateObject("Hero", &root->transform())->AddComponent<engine::UISkeleton>();
    auto* fader = root->AddComponent<VyrCanvasGroup>();
    fader->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(s->color.a, 0.25f);
    auto* added = s->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.25f);
}

}  // namespace
}  // namespace VyrGame
