#include "framework/ui/vyr_canvas_group.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using VyrCanvasGroupTest = testing::FrameworkTest;

TEST_F(VyrCanvasGroupTest, CanvasGroupSetsTheFirstActiveGroupBelowIt) {
    engine::SceneObject* root = world().CreateObject("Panel");
    engine::SceneObject* hidden = world().CreateObject("Hidden", &root->transform());
    auto* hiddenGroup = hidden->AddComponent<engine::CanvasGroup>();
    hidden->SetActive(false);
    engine::SceneObject* shown = world().CreateObject("Shown", &root->transform());
    auto* shownGroup = shown->AddComponent<engine::CanvasGroup>();
    auto* fader = root->AddComponent<VyrCanvasGroup>();

    fader->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(shownGroup->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(hiddenGroup->alpha(), 1.0f);

    auto* own = root->AddComponent<engine::CanvasGroup>();  // the object itself comes first
    fader->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(own->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(shownGroup->alpha(), 0.5f);
}

}  // namespace
}  // namespace VyrGame
