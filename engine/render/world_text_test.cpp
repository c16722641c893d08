/*
 * Checks where WorldText places its block, how sizes and the transform scale it, and which fields
 * scene data can name. The tests create an object in a fresh World, set the text through its
 * setters and compare LocalRect() or bounds() with sizes worked out from fixed letter metrics. The
 * last test only looks at the registered type.
 */
#include "engine/render/world_text.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// "abcd\nef" at size 10 (headless metrics: 5 points a letter, 12 a line):
// a block of 20 x 24 points, 2 x 2.4 units at characterSize 1.
TEST(WorldTextTest, TheAnchorPlacesTheTextBlockAroundTheObjectsPosition) {
    World world;
    auto* text = world.CreateObject("Sign")->AddComponent<WorldText>();
    text->SetText("abcd\nef");
    text->SetFontSize(10);
    struct Case {
        WorldTextAnchor anchor;
        float left;
        float bottom;
    };
    // Left is 0, half the width (-1) or the full width (-2) by column. Bottom is -2.4, -1.2 or 0
    // by row, since the block hangs below an upper anchor and stands on a lower one.
    const Case cases[] = {
        {WorldTextAnchor::UpperLeft, 0.0f, -2.4f},   {WorldTextAnchor::UpperCenter, -1.0f, -2.4f},
        {WorldTextAnchor::UpperRight, -2.0f, -2.4f}, {WorldTextAnchor::MiddleLeft, 0.0f, -1.2f},
        {WorldTextAnchor::MiddleCenter, -1.0f, -1.2f}, {WorldTextAnchor::MiddleRight, -2.0f, -1.2f},
        {WorldTextAnchor::LowerLeft, 0.0f, 0.0f},    {WorldTextAnchor::LowerCenter, -1.0f, 0.0f},
        {WorldTextAnchor::LowerRight, -2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Adds the anchor's number to a failure message, as all nine cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->SetAnchor(c.anchor);
        const Rect r = text->LocalRect();
        EXPECT_NEAR(r.xMin(), c.left, 1e-5f);
        EXPECT_NEAR(r.yMin(), c.bottom, 1e-5f);
        EXPECT_NEAR(r.width, 2.0f, 1e-5f);
        EXPECT_NEAR(r.height, 2.4f, 1e-5f);
    }
}

TEST(WorldTextTest, SizesScaleTheBlockAndTheBoundsFollowTheObject) {
    World world;
    SceneObject* sign = world.CreateObject("Sign");
    sign->transform().SetPosition(Vector3(10, 5, 0));
    sign->transform().SetLocalScale(Vector3(2, 2, 1));
    auto* text = sign->AddComponent<WorldText>();
    EXPECT_FALSE(text->hasContent()) << "nothing to draw yet";
    text->SetText("ab");
    EXPECT_EQ(text->EffectiveFontSize(), 13.0f) << "size 0 uses the default";
    text->SetFontSize(20);
    text->SetCharacterSize(0.5f);
    text->SetAnchor(WorldTextAnchor::MiddleCenter);
    // 2 letters of 10 points, 24 points high; 0.05 units a point, scale 2.
    const Bounds b = text->bounds();
    // The width is 2 x 10 x 0.05 x 2 = 2, centred on x = 10; the height is 24 x 0.05 x 2 = 2.4,
    // centred on y = 5.
    EXPECT_NEAR(b.min().x, 9.0f, 1e-4f);
    EXPECT_NEAR(b.max().x, 11.0f, 1e-4f);
    EXPECT_NEAR(b.min().y, 3.8f, 1e-4f);
    EXPECT_NEAR(b.max().y, 6.2f, 1e-4f);
    // Tags are markup only with rich text on.
    text->SetText("<b>ab</b>");
    // LocalRect() leaves out the object's scale, so two visible letters are 2 x 10 x 0.05 = 1
    // wide.
    EXPECT_NEAR(text->LocalRect().width, 1.0f, 1e-5f);
    text->SetRichText(false);
    // Now all nine characters count: 9 x 10 x 0.05 = 4.5. This also proves that the switch
    // discards the cached layout.
    EXPECT_NEAR(text->LocalRect().width, 4.5f, 1e-5f);
}

TEST(WorldTextTest, SceneDataNamesItsFields) {
    const TypeInfo* type = TypeRegistry::Instance().Find("engine.WorldText");
    ASSERT_NE(type, nullptr);
    // sortingOrder is not registered by WorldText itself, so finding it shows that fields of the
    // Renderer base are searched too.
    for (const char* field : {"text", "font", "fontSize", "characterSize", "lineSpacing", "anchor", "alignment",
                              "richText", "color", "sortingOrder"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
}

}  // namespace
}  // namespace engine
