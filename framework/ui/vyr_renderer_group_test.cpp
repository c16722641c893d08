/*
 * Checks the renderer group against real scene objects: which renderers it collects, that writes
 * reach each of them, what an empty group answers, and how skeleton colours are read and written.
 * The tests build the children first and add the group last, because the list is filled when the
 * group component is added.
 */
#include "framework/ui/vyr_renderer_group.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/skeleton_data.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

// Supplies sprite children with a known colour to the tests below.
class RendererGroupTest : public testing::FrameworkTest {
  protected:
    engine::SpriteRenderer* Sprite(engine::SceneObject* parent, const char* name, engine::Vector3 pos) {
        engine::SceneObject* go = world().CreateObject(name, parent ? &parent->transform() : nullptr);
        go->transform().SetLocalPosition(pos);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Sprite::Create(name, {100.0f, 100.0f}));
        // Three different colour channels and full alpha, so a test can tell a replaced alpha from
        // an overwritten colour.
        renderer->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        return renderer;
    }
};

TEST_F(RendererGroupTest, RendererGroupCollectsActiveRenderersOnceAndActsOnAll) {
    engine::SceneObject* root = world().CreateObject("Group");
    auto* a = Sprite(root, "a", {0, 0, 0});
    auto* b = Sprite(root, "b", {3, 1, 0});
    auto* off = Sprite(root, "off", {9, 9, 0});
    // Must happen before the group is added, since only active children are collected.
    off->sceneObject().SetActive(false);
    auto* group = root->AddComponent<VyrRendererGroup>();
    Sprite(root, "late", {0, 0, 0});  // added after creation: not picked up

    // The two are a and b; "off" was inactive and "late" did not exist yet.
    ASSERT_EQ(group->rendererList.size(), 2u);
    group->SetAlpha(0.3f);
    EXPECT_EQ(a->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.3f));
    EXPECT_EQ(b->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.3f));
    // Still the alpha from Sprite(), which shows the group did not touch the inactive child.
    EXPECT_EQ(off->color().a, 1.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);

    group->SetSortingOrder(7);
    EXPECT_EQ(a->sortingOrder(), 7);
    EXPECT_EQ(b->sortingOrder(), 7);
    group->SetColour(engine::Color::white());
    EXPECT_EQ(b->color(), engine::Color::white());

    // b sits at (3, 1), away from a, so bounds that covered only the first renderer would fail the
    // comparison.
    engine::Bounds expected = a->bounds();
    expected.Encapsulate(b->bounds());
    EXPECT_EQ(group->RenderBound().center, expected.center);
    EXPECT_EQ(group->RenderBound().extents, expected.extents);
}

TEST_F(RendererGroupTest, AnEmptyRendererGroupHasNoAlphaAndCountsAsVisible) {
    // The object has no renderer of its own and no children, so collection finds nothing.
    auto* group = world().CreateObject("Empty")->AddComponent<VyrRendererGroup>();
    EXPECT_TRUE(group->rendererList.empty());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(group->IsVisible());
    EXPECT_EQ(group->RenderBound().extents, engine::Vector3());
    group->SetAlpha(0.5f);  // nothing to do, nothing breaks
}

TEST_F(RendererGroupTest, SkeletonMeshRenderersUseTheSkeletonColour) {
    engine::SceneObject* root = world().CreateObject("Group");
    auto* sprite = Sprite(root, "sprite", {0, 0, 0});
    engine::SceneObject* heroObject = world().CreateObject("hero", &root->transform());
    // Kept inactive while it is put together, so the data asset is in place when the object is
    // activated.
    heroObject->SetActive(false);
    auto* hero = heroObject->AddComponent<engine::SkeletonComponent>();
    hero->SetDataAsset(engine::SkeletonData::Parse("hero", R"({"animations": [{"name": "idle", "duration": 1}]})"));
    auto* mesh = heroObject->AddComponent<engine::Renderer>();
    // The object has to be active again before the group is added, or its mesh renderer would not
    // be collected.
    heroObject->SetActive(true);
    ASSERT_NE(hero->skeleton(), nullptr);
    hero->skeleton()->color = engine::Color(0.5f, 0.5f, 0.5f, 0.8f);
    // A plain renderer without a skeleton beside it reads as white.
    auto* plain = world().CreateObject("plain", &root->transform())->AddComponent<engine::Renderer>();
    auto* group = root->AddComponent<VyrRendererGroup>();
    // The sprite, the skeleton's mesh renderer and the plain renderer.
    ASSERT_EQ(group->rendererList.size(), 3u);

    EXPECT_EQ(VyrRendererGroup::GetColor(mesh), engine::Color(0.5f, 0.5f, 0.5f, 0.8f));
    EXPECT_EQ(VyrRendererGroup::GetColor(plain), engine::Color::white());
    group->SetAlpha(0.4f);
    // Only the alpha moves, from 0.8 to 0.4; the grey 0.5 channels stay.
    EXPECT_EQ(hero->skeleton()->color, engine::Color(0.5f, 0.5f, 0.5f, 0.4f));
    EXPECT_EQ(sprite->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.4f));
    EXPECT_EQ(VyrRendererGroup::GetColor(plain), engine::Color::white());  // nothing to write to

    // Unlike SetAlpha, this replaces all four channels, so sprite and skeleton end up the same.
    group->SetColour(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(hero->skeleton()->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(sprite->color(), engine::Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace VyrGame
