/*
 * Tests the sprite renderer together with the sprite loader, the cameras and the project settings.
 * The fixture gives each test its own World and resets the shared state that tests change: screen,
 * project settings and the list of notices. Visibility is checked in two ways, by asking the
 * renderer directly and by letting a probe component record the notices that have arrived after
 * World::Step. The loading tests write small picture files into a temporary folder and point the
 * content root at it, then clear the resources and put the old root back.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace engine {
namespace {

// Every probe writes here, so the order of notices across objects is kept. SetUp empties it before
// each test.
std::vector<std::string> g_notices;

// Records each visibility change as the object's name and the new state, such as "lamp visible",
// so that a test can compare whole sequences. It must sit on the same object as the renderer it
// watches.
class VisibilityProbe : public Component, public VisibilityHandler {
  public:
    void OnBecameVisible() override { g_notices.push_back(name() + " visible"); }
    void OnBecameInvisible() override { g_notices.push_back(name() + " invisible"); }
};

// The header of a PNG picture of the given size (enough for the sprite
// loader, which reads only the size).
std::string PngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, at which a plain C string would end. The value 13
    // is the size of the chunk's data: width 4, height 4 and the five bytes added below.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Writes each number with its highest byte first, as ReadPngSize reads it: 200 becomes 00 00
    // 00 C8.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string(4, '\0');  // checksum (not read)
    return s;
}

class SpriteRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        g_notices.clear();
    }
    void TearDown() override {
        // Project settings are shared by the whole process; without this the sorting layers of one
        // test would show up in the next.
        ProjectSettings::Current().ResetToDefaults();
        Screen::ResetForTests();
    }

    // Returns a renderer without a sprite on a new object. The world owns the object, so the
    // pointer is good only while the world keeps it.
    SpriteRenderer* Make(const std::string& name, Vector3 at) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        return o->AddComponent<SpriteRenderer>();
    }

    World world;
};

// Runs one table of sprites and transforms through bounds(). Each row gets its own object, so no
// row can be answered from the cached box of another.
TEST_F(SpriteRendererTest, BoundsFollowPivotUnitsFlipAndTransform) {
    struct Case {
        const char* what;
        Rect rect;
        Vector2 pivot;
        float ppu;
        bool flipX, flipY;
        Vector3 position, scale, euler;
        Bounds expected;
    };
    // A 200 x 100 rect at 100 pixels per unit is 2 x 1 units, and at 50 it is 4 x 2. Scaling by
    // (2, -1) gives 4 x 1 with a positive height, because the box is gathered from minima and
    // maxima. A quarter turn swaps the sides to 1 x 2.
    const Case cases[] = {
        {"centred", {0, 0, 200, 100}, {0.5f, 0.5f}, 100, false, false, {}, {1, 1, 1}, {}, Bounds({0, 0, 0}, {2, 1, 0})},
        {"pivot at the lower left", {0, 0, 200, 100}, {0, 0}, 100, false, false, {}, {1, 1, 1}, {},
         Bounds({1, 0.5f, 0}, {2, 1, 0})},
        {"flipped about the pivot", {0, 0, 200, 100}, {0, 0}, 100, true, true, {}, {1, 1, 1}, {},
         Bounds({-1, -0.5f, 0}, {2, 1, 0})},
        {"more pixels per unit", {0, 0, 200, 100}, {0.5f, 0.5f}, 50, false, false, {}, {1, 1, 1}, {},
         Bounds({0, 0, 0}, {4, 2, 0})},
        {"moved and scaled", {0, 0, 200, 100}, {0.5f, 0.5f}, 100, false, false, {3, 4, 1}, {2, -1, 1}, {},
         Bounds({3, 4, 1}, {4, 1, 0})},
        {"quarter turn", {0, 0, 200, 100}, {0.5f, 0.5f}, 100, false, false, {}, {1, 1, 1}, {0, 0, 90},
         Bounds({0, 0, 0}, {1, 2, 0})},
        {"a part of the texture", {50, 50, 20, 40}, {0.5f, 0.5f}, 100, false, false, {}, {1, 1, 1}, {},
         Bounds({0, 0, 0}, {0.2f, 0.4f, 0})},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = Make(c.what, c.position);
        r->transform().SetLocalScale(c.scale);
        r->transform().SetEulerAngles(c.euler);
        // The texture is 256 x 256 in every row, so an expected size can come only from the rect.
        r->SetSprite(Sprite::Create("Images/x", {256, 256}, c.rect, c.pivot, c.ppu));
        r->SetFlipX(c.flipX);
        r->SetFlipY(c.flipY);
        Bounds b = r->bounds();
        EXPECT_EQ(b, c.expected) << c.what << ": " << b.ToString();
    }
    // Without a sprite the base class answers: a box of no size at the object's position.
    SpriteRenderer* empty = Make("empty", {5, 5, 0});
    EXPECT_EQ(empty->bounds(), Bounds({5, 5, 0}, {0, 0, 0}));
    EXPECT_FALSE(empty->hasContent());
}

// Takes one sprite through each reason for being seen or not: no sprite, out of view, hidden
// layer, disabled renderer, disabled camera. Direct queries are checked straight after a change,
// the notices after a Step.
TEST_F(SpriteRendererTest, VisibilityAndItsNotices) {
    SceneObject* camObject = world.CreateObject("cam");
    camObject->transform().SetPosition({0, 0, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    SpriteRenderer* r = Make("lamp", {0, 0, 0});
    r->sceneObject().AddComponent<VisibilityProbe>();
    EXPECT_FALSE(r->isVisible()) << "nothing to draw yet";
    r->SetSprite(Sprite::Create("Images/x", {100, 100}));
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(r->IsVisibleFrom(*cam));
    world.Step();
    EXPECT_EQ(g_notices, (std::vector<std::string>{"lamp visible"}));
    // A second step without any change must add nothing to the list.
    world.Step();
    EXPECT_EQ(g_notices.size(), 1u) << "a notice only when it changes";

    r->transform().SetPosition({20, 0, 0});
    EXPECT_FALSE(r->isVisible());
    // This step delivers "lamp invisible". The sprite then moves back into view, so that the layer
    // mask alone can hide it in the next check.
    world.Step();
    r->transform().SetPosition({0, 0, 0});
    r->sceneObject().SetLayer(4);
    // Clears bit 4 only, the layer the sprite has just been given.
    cam->SetCullingMask(~(1 << 4));
    EXPECT_FALSE(r->isVisible()) << "the camera does not show the layer";
    // -1 has all bits set, so every layer shows again and the next step delivers the second "lamp
    // visible".
    cam->SetCullingMask(-1);
    world.Step();
    r->SetEnabled(false);
    world.Step();
    EXPECT_EQ(g_notices, (std::vector<std::string>{"lamp visible", "lamp invisible", "lamp visible", "lamp invisible"}));
    // The renderer is enabled again first, which leaves the disabled camera as the only reason for
    // the answer.
    r->SetEnabled(true);
    cam->SetEnabled(false);
    EXPECT_FALSE(r->isVisible()) << "no enabled camera";
}

// Answers are kept while neither the views nor the sprite change: a sprite
// that stands still must still follow every change of the cameras.
TEST_F(SpriteRendererTest, VisibilityFollowsTheCamerasWhenTheSpriteStandsStill) {
    SceneObject* camObject = world.CreateObject("cam");
    camObject->transform().SetPosition({0, 0, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The sprite is one unit wide and centred at x = 12, so it covers 11.5 to 12.5. That is
    // outside the view at size 5 and inside it at size 8, which the steps below use.
    cam->SetOrthographicSize(5);
    SpriteRenderer* r = Make("lamp", {12, 0, 0});
    r->SetSprite(Sprite::Create("Images/x", {100, 100}));
    r->sceneObject().AddComponent<VisibilityProbe>();
    // Filled by the step that adds the second camera and used by the one after it. The lambdas
    // capture it by reference, so they see the later value.
    Camera* second = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* notice;  // "" when none is due
    };
    // The steps build on each other and must run in this order. The view widened to size 8 stays,
    // for example, which is why showing the layer again is enough to bring the sprite back near
    // the end.
    const Step steps[] = {
        {"out of view", [] {}, ""},
        {"camera moved over it", [&] { camObject->transform().SetPosition({10, 0, -10}); }, "lamp visible"},
        {"camera moved back", [&] { camObject->transform().SetPosition({0, 0, -10}); }, "lamp invisible"},
        {"view widened", [&] { cam->SetOrthographicSize(8); }, "lamp visible"},
        {"layer masked out", [&] { cam->SetCullingMask(~1); }, "lamp invisible"},
        {"a second camera sees it", [&] {
             SceneObject* o = world.CreateObject("second");
             o->transform().SetPosition({12, 0, -10});
             second = o->AddComponent<Camera>();
         }, "lamp visible"},
        {"the second camera disabled", [&] { second->SetEnabled(false); }, "lamp invisible"},
        {"the sprite's layer shown again", [&] { cam->SetCullingMask(-1); }, "lamp visible"},
        {"nothing changed", [] {}, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Emptied before each change, so the comparison sees only what this step caused. A step
        // without a due notice must leave the list empty.
        g_notices.clear();
        step.change();
        world.Step();
        EXPECT_EQ(g_notices, std::string(step.notice).empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{step.notice});
    }
}

TEST_F(SpriteRendererTest, SortingLayersComeFromProjectSettings) {
    // "Default" is placed second on purpose: its index is then 1, which tells a real lookup from a
    // plain zero.
    ASSERT_TRUE(ProjectSettings::Current().LoadText(R"({"sortingLayers": ["Back", "Default", "Front"]})", "test"));
    SpriteRenderer* r = Make("r", {});
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_EQ(r->sortingLayerIndex(), 1);
    r->SetSortingLayerName("Front");
    EXPECT_EQ(r->sortingLayerIndex(), 2);
    LogCapture log;
    // An unknown name is logged but kept, and only the index falls back to that of "Default".
    r->SetSortingLayerName("Ceiling");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unknown sorting layer \"Ceiling\""));
    EXPECT_EQ(r->sortingLayerName(), "Ceiling") << "kept for settings that list it later";
    EXPECT_EQ(r->sortingLayerIndex(), 1) << "sorts as Default meanwhile";
}

// Follows a PNG from file to sprite, first through Resources and then through the reflected scene
// field, and ends with a broken and a missing file.
TEST_F(SpriteRendererTest, SpritesLoadFromPngFilesByPath) {
    testing::TempFolder content;
    // The content root is shared by the process, so it is saved here and put back at the end.
    std::filesystem::path previous = ContentPath::Root();
    ContentPath::SetRoot(content.Path());
    // Drops assets loaded earlier, so that the paths below are read from the new root.
    Resources::Clear();
    std::filesystem::create_directories(content / "Images");
    // The text after the header is no valid picture data; loading still succeeds because only the
    // first 24 bytes are looked at.
    std::ofstream(content / "Images/door.png", std::ios::binary) << PngHeader(200, 100) << "rest of the file";
    // These 13 bytes are fewer than the 24 a header needs, so the reader refuses them on length.
    std::ofstream(content / "Images/broken.png", std::ios::binary) << "not a picture";

    std::shared_ptr<Sprite> door = Resources::Load<Sprite>("Images/door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->textureSize(), Vector2(200, 100));
    EXPECT_EQ(door->rect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(door->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(door->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(door->path(), "Images/door");

    // Through the scene-file field.
    SceneObject* o = world.CreateObject("door");
    // Created by its registered type name, as a scene file would name it, instead of through the
    // C++ type.
    Component* c = o->AddComponent("engine.SpriteRenderer");
    ASSERT_NE(c, nullptr);
    JsonReadContext ctx;
    EXPECT_TRUE(FieldsFromJson(*c, Json::parse(R"({"sprite": {"asset": "Images/door"}, "flipX": true,
        "sortingOrder": 3, "color": {"r": 1, "g": 1, "b": 1, "a": 0.5}})"), ctx));
    auto* r = dynamic_cast<SpriteRenderer*>(c);
    ASSERT_NE(r, nullptr);
    // Compares pointers: the field must yield the very sprite loaded above, not an equal copy.
    EXPECT_EQ(r->sprite(), door) << "cached";
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(r->color().a, 0.5f);
    // The reference is read from an object with "asset" but written back as a plain path string.
    EXPECT_EQ(FieldsToJson(*r)["sprite"], Json("Images/door"));

    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>("Images/broken"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Images/broken.png: not a PNG image"));
    // The renderer still holds the door here, so this also shows that a failed load removes the
    // former sprite.
    r->SetSpritePath(AssetRef<Sprite>{"Images/missing"});
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sprite not found: Images/missing"));

    // Cleared before the root changes back, so that no sprite from the temporary folder stays
    // cached for later tests.
    Resources::Clear();
    ContentPath::SetRoot(previous);
}

// One SVG text and the size it must give. A width of 0 marks a text that must be refused, whatever
// the height says.
struct SvgSizeCase {
    const char* name;
    const char* text;
    int width;  // 0: refused
    int height;
};

// First feeds texts straight to ReadSvgSize, then loads real files to check how the extension
// leads to the right reader.
TEST_F(SpriteRendererTest, SvgDrawingsGiveTheSizeOfTheirRootElement) {
    // The accepted rows cover rounding (20.5 to 21, 10.2 to 11), both kinds of quotes and the "px"
    // suffix. In each refused row one thing is wrong, such as a unit, a sign, a zero, a lookalike
    // attribute or a missing ">".
    const SvgSizeCase cases[] = {
        {"plain sizes", R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="108"><rect/></svg>)", 192, 108},
        {"after a prolog and a comment, px and single quotes",
         "<?xml version=\"1.0\"?>\n<!-- sky -->\n<svg\n  width='64px' height='32px' viewBox='0 0 64 32'>", 64, 32},
        {"a fraction rounds up", R"(<svg height="10.2" width="20.5">)", 21, 11},
        {"the size of a later element does not count", R"(<svgx width="5" height="5"><svg width="7" height="9">)", 7, 9},
        {"stroke-width is not width", R"(<svg stroke-width="3" height="4">)", 0, 0},
        {"a percentage", R"(<svg width="100%" height="50">)", 0, 0},
        {"zero", R"(<svg width="0" height="50">)", 0, 0},
        {"negative", R"(<svg width="-4" height="50">)", 0, 0},
        {"no root element", R"(<html width="4" height="4">)", 0, 0},
        {"an unclosed tag", R"(<svg width="4" height="4")", 0, 0},
    };
    for (const SvgSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // -1 cannot come from a successful read, so it shows whether a refusal left the output
        // untouched.
        int w = -1;
        int h = -1;
        const bool ok = Sprite::ReadSvgSize(c.text, "Images/a.svg", w, h);
        EXPECT_EQ(ok, c.width > 0);
        if (c.width > 0) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        } else {
            EXPECT_EQ(w, -1) << "left as it was";
            EXPECT_TRUE(log.Has(LogLevel::Error, "Images/a.svg: not an SVG drawing with a width and height in pixels"));
        }
    }

    // Loaded by path like a PNG; a PNG of the same path comes first.
    testing::TempFolder content;
    std::filesystem::path previous = ContentPath::Root();
    ContentPath::SetRoot(content.Path());
    Resources::Clear();
    std::filesystem::create_directories(content / "Images");
    std::ofstream(content / "Images/sky.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150"/>)";
    std::ofstream(content / "Images/both.svg") << R"(<svg width="300" height="150"/>)";
    // The two files of this path differ in size, so the 20 x 10 expected below can come only from
    // the PNG.
    std::ofstream(content / "Images/both.png", std::ios::binary) << PngHeader(20, 10) << "rest";
    std::shared_ptr<Sprite> sky = Resources::Load<Sprite>("Images/sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->textureSize(), Vector2(300, 150));
    EXPECT_EQ(sky->texture(), "Images/sky");
    ASSERT_NE(Resources::Load<Sprite>("Images/both"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Images/both")->textureSize(), Vector2(20, 10));
    Resources::Clear();
    ContentPath::SetRoot(previous);
}

}  // namespace
}  // namespace engine
