/*
 * Tests group alpha and interaction on a chain of three nested objects, with an image on the
 * innermost one. Groups are added to chosen levels and the combined result is read from the
 * bottom, both through CanvasGroup's static functions and through the image and a button. The last
 * test changes the tree step by step to show that kept groups never give an outdated answer.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class CanvasGroupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        outer = RectTransform::Create("Outer");
        middle = RectTransform::Create("Middle", outer);
        inner = RectTransform::Create("Inner", middle);
        image = inner->sceneObject().AddComponent<Image>();
    }
    CanvasGroup* Group(RectTransform* r, float alpha) {
        CanvasGroup* g = r->sceneObject().AddComponent<CanvasGroup>();
        g->SetAlpha(alpha);
        return g;
    }
    World world;
    RectTransform* outer = nullptr;
    RectTransform* middle = nullptr;
    RectTransform* inner = nullptr;
    Image* image = nullptr;
};

TEST_F(CanvasGroupTest, AlphaIsClamped) {
    CanvasGroup* g = Group(outer, 1.5f);
    EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
    g->SetAlpha(-0.2f);
    EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
    g->SetAlpha(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
}

TEST_F(CanvasGroupTest, EffectiveAlphaIsTheProductUpTheChain) {
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->sceneObject()), 1.0f);
    Group(outer, 0.5f);
    CanvasGroup* mid = Group(middle, 0.4f);
    // 0.5 from outer times 0.4 from middle.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->sceneObject()), 0.2f);
    // Two groups on one object both count.
    Group(inner, 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->sceneObject()), 0.1f);
    // A group that ignores its parents ends the chain at its object.
    mid->SetIgnoreParentGroups(true);
    // Outer's 0.5 drops out, leaving 0.5 on inner times 0.4 on middle.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->sceneObject()), 0.2f);
    // A disabled group does not count (and does not end the chain).
    mid->SetEnabled(false);
    // Middle's 0.4 drops out and outer is reached again: 0.5 x 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->sceneObject()), 0.25f);
    // The graphic's drawn colour carries it.
    image->SetColor(Color(1.0f, 0.5f, 0.0f, 0.8f));
    // The image's own 0.8 times the group product of 0.25; the colour channels are not scaled.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image->drawColor().g, 0.5f);
}

TEST_F(CanvasGroupTest, InteractionFollowsGroupsAbove) {
    Button* button = inner->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(Delegate<>([&] { ++clicks; }));
    CanvasGroup* g = Group(outer, 1.0f);
    g->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // The state follows at once, without a world step.
    EXPECT_EQ(button->currentState(), WidgetState::Disabled);
    button->Press();
    EXPECT_EQ(clicks, 0);
    // A nearer group ignoring its parents lets it through.
    Group(middle, 1.0f)->SetIgnoreParentGroups(true);
    // Outer is still not interactable, but the walk ends at middle and never reaches it.
    EXPECT_TRUE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 1);
}

// Graphics and widgets keep the groups found over them: every change after a
// first answer must still show in the next one, the same as a fresh walk.
TEST_F(CanvasGroupTest, KeptAnswersFollowEveryChange) {
    Button* button = inner->sceneObject().AddComponent<Button>();
    CanvasGroup* top = Group(outer, 0.5f);
    RectTransform* side = RectTransform::Create("Side");
    struct Step {
        const char* what;
        std::function<void()> change;
        float alpha;
        bool interactable;
    };
    // Filled by the step that adds the middle group and used by later ones, so the steps depend on
    // their order.
    CanvasGroup* added = nullptr;
    // Each step builds on the ones before. Adding the middle group gives 0.25 x 0.5 = 0.125, and
    // ignoring parents leaves its 0.5 alone. Destroying it changes no value, as it was already
    // disabled, but a kept pointer to it must be dropped. The move leaves outer's group behind, so
    // alpha returns to 1. At the end inner's own group shuts out the side branch's 0.4 and its
    // interaction ban.
    const Step steps[] = {
        {"first answer", [] {}, 0.5f, true},
        {"alpha changed", [&] { top->SetAlpha(0.25f); }, 0.25f, true},
        {"group added in the middle", [&] { added = Group(middle, 0.5f); }, 0.125f, true},
        {"middle ignores its parents", [&] { added->SetIgnoreParentGroups(true); }, 0.5f, true},
        {"middle disabled", [&] { added->SetEnabled(false); }, 0.25f, true},
        {"top not interactable", [&] { top->SetInteractable(false); }, 0.25f, false},
        {"middle destroyed", [&] { world.DestroyNow(*added); }, 0.25f, false},
        {"moved under a side branch", [&] { middle->transform().SetParent(&side->transform(), false); }, 1.0f, true},
        {"side gets a group", [&] { Group(side, 0.4f)->SetInteractable(false); }, 0.4f, false},
        {"group on the object itself", [&] { Group(inner, 0.5f)->SetIgnoreParentGroups(true); }, 0.5f, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The drawn colour and the static walk must agree after every change, and the button must
        // agree with AllowsInteraction in the same way.
        EXPECT_FLOAT_EQ(image->drawColor().a, step.alpha);
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->sceneObject()), step.alpha);
        EXPECT_EQ(button->IsInteractable(), step.interactable);
        EXPECT_EQ(CanvasGroup::AllowsInteraction(inner->sceneObject()), step.interactable);
    }
}

}  // namespace
}  // namespace engine
