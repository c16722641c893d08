#include "engine/render/sdl_scene_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/scoped_env.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_text_painter.h"
#include "engine/render/sdl_texture_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/world_text.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/ui_skeleton.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/ui_test_util.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr int kW = 200;
constexpr int kH = 100;

const Color8 kRed{255, 0, 0, 255};
const Color8 kGreen{0, 255, 0, 255};
const Color8 kBlue{0, 0, 255, 255};
const Color8 kBlack{0, 0, 0, 255};
const Color8 kMagenta{255, 0, 255, 255};
const Color8 kBackdrop{10, 20, 30, 255};

std::string Show(Color8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A 200x100 screen drawn offscreen, a content folder for pictures, and a
// world built in code.
class SdlDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetForTests();
        Screen::SetSize(kW, kH);
        previousRoot_ = ContentPath::Root();
        ContentPath::SetRoot(content_.Path());
        Resources::Clear();
        offscreen_ = std::make_unique<SdlOffscreen>(kW, kH);
        ASSERT_NE(offscreen_->renderer(), nullptr) << offscreen_->error();
        scene_ = std::make_unique<SdlSceneRenderer>(offscreen_->renderer());
    }
    void TearDown() override {
        scene_.reset();
        offscreen_.reset();
        Resources::Clear();
        ContentPath::SetRoot(previousRoot_);
        ProjectSettings::Current().ResetToDefaults();
        Screen::ResetForTests();
    }

    // Writes Images/<name>.png under the content root; `at` gives the colour
    // of pixel (x, y) counted from the lower left.
    void WritePng(const std::string& name, int w, int h, const std::function<Color8(int, int)>& at) {
        Texture2D t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, at(x, y));
        const auto png = t.EncodePng();
        std::filesystem::create_directories(content_.Path() / "Images");
        ASSERT_TRUE(WriteFileAtomic(content_.Path() / "Images" / (name + ".png"),
                                    std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
    }
    void WriteSolidPng(const std::string& name, Color8 c) {
        WritePng(name, 4, 4, [c](int, int) { return c; });
    }

    // An orthographic camera at z -10: size 5 shows 10 units over 100 pixels.
    Camera* MakeCamera(const std::string& name = "Camera", Vector2 at = {0, 0}) {
        SceneObject* o = world_.CreateObject(name);
        o->transform().SetPosition(Vector3(at.x, at.y, -10));
        Camera* c = o->AddComponent<Camera>();
        c->SetClearColor(kBackdrop.ToColor());
        return c;
    }

    // A sprite renderer showing Images/<texture> at 10 pixels per unit (one
    // unit on screen per texture pixel... times ten).
    SpriteRenderer* MakeSprite(const std::string& name, const std::string& texture, Vector3 at, Vector2 size = {4, 4},
                               float ppu = 4.0f) {
        SceneObject* o = world_.CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create("Images/" + texture, size, Rect(Vector2::zero(), size), {0.5f, 0.5f}, ppu));
        return r;
    }

    void Draw() { scene_->Draw(world_, kW, kH); }

    // Pixel (x, y) of the target, from the upper left.
    Color8 Pixel(int x, int y) const {
        Uint8 rgba[4] = {0, 0, 0, 0};
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(offscreen_->renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0)
            << SDL_GetError();
        return Color8(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    // Pixels in the rectangle that differ from `background`.
    int CountOther(int x0, int y0, int w, int h, Color8 background) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (!(Pixel(x, y) == background)) ++n;
        return n;
    }
    // Bounding columns of the pixels that differ from `background` (-1 when none).
    std::pair<int, int> InkColumns(Color8 background) const {
        int lo = -1;
        int hi = -1;
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                if (!(Pixel(x, y) == background)) {
                    if (lo < 0) lo = x;
                    hi = x;
                    break;
                }
        return {lo, hi};
    }

    World world_;
    testing::TempFolder content_;
    std::filesystem::path previousRoot_;
    std::unique_ptr<SdlOffscreen> offscreen_;
    std::unique_ptr<SdlSceneRenderer> scene_;
};

// --- cameras and sprites ---------------------------------------------------

TEST_F(SdlDrawTest, SpriteLandsWhereTheCameraPutsIt) {
    WriteSolidPng("Red", kRed);
    Camera* camera = MakeCamera("Camera", {1, 0});
    MakeSprite("Dot", "Red", {4, 2, 0});  // one unit square
    Draw();
    // The camera's own conversion (origin lower left) to target pixels.
    const Vector3 s = camera->WorldToScreen(Vector3(4, 2, 0));
    const int cx = static_cast<int>(s.x);
    const int cy = kH - 1 - static_cast<int>(s.y);
    EXPECT_EQ(cx, 130);
    EXPECT_EQ(cy, 29);
    EXPECT_EQ(Pixel(cx, cy), kRed) << Show(Pixel(cx, cy));
    // Ten pixels wide: the edges of the square, and just outside them.
    EXPECT_EQ(Pixel(126, cy), kRed);
    EXPECT_EQ(Pixel(133, cy), kRed);
    EXPECT_EQ(Pixel(122, cy), kBackdrop);
    EXPECT_EQ(Pixel(138, cy), kBackdrop);
    EXPECT_EQ(Pixel(100, 50), kBackdrop);
    EXPECT_EQ(CountOther(0, 0, kW, kH, kBackdrop), 100);
}

TEST_F(SdlDrawTest, CamerasClearTheirViewportsInDepthOrderAndCullByLayer) {
    WriteSolidPng("Red", kRed);
    WriteSolidPng("Green", kGreen);
    Camera* back = MakeCamera("Back");
    back->SetClearColor(kBlue.ToColor());
    back->SetDepth(0);
    // The right half of the screen, drawn later (higher depth), seeing only
    // layer 5.
    Camera* front = MakeCamera("Front");
    front->SetDepth(1);
    front->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    front->SetCullingMask(1 << 5);
    SpriteRenderer* left = MakeSprite("Left", "Red", {-5, 0, 0});   // back camera: x 50; front: off its view
    SpriteRenderer* onUi = MakeSprite("OnUi", "Green", {0, 0, 0});  // back: x 100; front: x 150
    onUi->sceneObject().SetLayer(5);
    (void)left;
    Draw();
    EXPECT_EQ(Pixel(50, 50), kRed);         // back camera, its own clear colour around
    EXPECT_EQ(Pixel(20, 50), kBlue);
    EXPECT_EQ(Pixel(98, 50), kGreen);       // the back camera's view of layer 5 ...
    EXPECT_EQ(Pixel(102, 50), kBackdrop);   // ... is cleared over inside the front viewport
    EXPECT_EQ(Pixel(150, 50), kGreen);      // front camera shows layer 5
    EXPECT_EQ(Pixel(120, 50), kBackdrop);   // front viewport cleared to its colour
    // Red sits on layer 0, which the front camera does not show.
    front->transform().SetPosition(Vector3(-10, 0, -10));
    Draw();
    EXPECT_EQ(CountOther(100, 0, 100, kH, kBackdrop), 0);
}

TEST_F(SdlDrawTest, ADepthOnlyCameraDrawsOverTheCamerasBelowIt) {
    WriteSolidPng("Red", kRed);
    WriteSolidPng("Green", kGreen);
    Camera* scene = MakeCamera("Scene");
    scene->SetClearColor(kBlue.ToColor());
    Camera* ui = MakeCamera("Ui");
    ui->SetDepth(10);
    ui->SetClearFlags(CameraClearFlags::DepthOnly);
    ui->SetCullingMask(1 << 5);
    MakeSprite("Backdrop", "Red", {-5, 0, 0});
    SpriteRenderer* badge = MakeSprite("Badge", "Green", {0, 0, 0});
    badge->sceneObject().SetLayer(5);
    Draw();
    EXPECT_EQ(Pixel(50, 50), kRed);    // the scene camera's sprite survives the UI camera
    EXPECT_EQ(Pixel(20, 50), kBlue);   // and so does its clear colour
    EXPECT_EQ(Pixel(100, 50), kGreen); // the UI camera's own layer on top
}

struct OverlapCase {
    const char* name;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* greenLayer;
    int greenOrder;
    float greenZ;
    bool redOnTop;
};

// An opaque picture drawn first over a camera's whole viewport hides its
// clear colour, and the target's black where the viewport is the whole
// target: what shows must be what showed with both clears drawn.
TEST_F(SdlDrawTest, AnOpaquePictureOverTheWholeViewportShowsWhatTheClearsWouldUnderIt) {
    WriteSolidPng("Solid", kRed);
    struct Case {
        const char* name;
        Vector2 scale;    // of a 10x10 pixel sprite at the centre
        float alpha;
        bool depthOnly;   // the camera does not clear
        bool leftHalf;    // the camera's viewport is the left half
        Color8 corner;    // pixel (0, 0)
        Color8 edge;      // pixel (199, 50)
    };
    const Color8 halfRed(static_cast<std::uint8_t>((255 + 10) / 2), 10, 15, 255);
    const Case cases[] = {
        {"covers", {21, 11}, 1, false, false, kRed, kRed},
        {"a pixel short each side", {19.8f, 11}, 1, false, false, kBackdrop, kBackdrop},
        {"faded", {21, 11}, 0.5f, false, false, halfRed, halfRed},
        {"depth only, covers", {21, 11}, 1, true, false, kRed, kRed},
        {"depth only, short", {19.8f, 11}, 1, true, false, kBlack, kBlack},
        {"left half", {21, 11}, 1, false, true, kRed, kBlack},
    };
    Camera* camera = MakeCamera();
    SpriteRenderer* sprite = MakeSprite("cover", "Solid", {0, 0, 0});
    for (const Case& c : cases) {
        sprite->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        sprite->SetColor(Color(1, 1, 1, c.alpha));
        camera->SetClearFlags(c.depthOnly ? CameraClearFlags::DepthOnly : CameraClearFlags::SolidColor);
        camera->SetRect(c.leftHalf ? Rect(0, 0, 0.5f, 1) : Rect(0, 0, 1, 1));
        Draw();
        Draw();  // the stretched copy's frame too
        for (const auto& [got, want] : {std::pair{Pixel(0, 0), c.corner}, std::pair{Pixel(199, 50), c.edge}}) {
            EXPECT_NEAR(got.r, want.r, 1) << c.name << " " << Show(got);
            EXPECT_NEAR(got.g, want.g, 1) << c.name << " " << Show(got);
            EXPECT_NEAR(got.b, want.b, 1) << c.name << " " << Show(got);
        }
    }
}

TEST_F(SdlDrawTest, SortingDecidesWhichOverlappingSpriteIsOnTop) {
    ASSERT_TRUE(ProjectSettings::Current().LoadText(R"({"sortingLayers": ["Back", "Default", "Front"]})", "test"));
    WriteSolidPng("Red", kRed);
    WriteSolidPng("Green", kGreen);
    const OverlapCase cases[] = {
        {"order in layer", "Default", 2, 0, "Default", 1, 0, true},
        {"order in layer, other way", "Default", -1, 0, "Default", 0, 0, false},
        {"layer beats order", "Front", -5, 0, "Default", 9, 0, true},
        {"layer beats order, other way", "Back", 9, 0, "Default", -5, 0, false},
        {"nearer on top at equal order", "Default", 0, -1, "Default", 0, 1, true},
        {"farther below at equal order", "Default", 0, 3, "Default", 0, 2, false},
        {"creation order last", "Default", 0, 0, "Default", 0, 0, false},
    };
    MakeCamera();
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* red = MakeSprite("Red", "Red", {0, 0, c.redZ});
        SpriteRenderer* green = MakeSprite("Green", "Green", {0.3f, 0, c.greenZ});
        red->SetSortingLayerName(c.redLayer);
        red->SetSortingOrder(c.redOrder);
        green->SetSortingLayerName(c.greenLayer);
        green->SetSortingOrder(c.greenOrder);
        Draw();
        EXPECT_EQ(Pixel(102, 50), c.redOnTop ? kRed : kGreen) << Show(Pixel(102, 50));
        EXPECT_EQ(Pixel(96, 50), kRed);     // only red
        EXPECT_EQ(Pixel(107, 50), kGreen);  // only green
        world_.DestroyNow(red->sceneObject());
        world_.DestroyNow(green->sceneObject());
    }
}

struct SpritePartCase {
    const char* name;
    Rect rect;  // of the 4x2 texture: left half red, right half green
    bool flipX;
    Color8 leftSide;
    Color8 rightSide;
};

TEST_F(SdlDrawTest, SpriteRectPivotAndFlipPickThePixelsShown) {
    WritePng("Halves", 4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    const SpritePartCase cases[] = {
        {"whole", Rect(0, 0, 4, 2), false, kRed, kGreen},
        {"whole, flipped", Rect(0, 0, 4, 2), true, kGreen, kRed},
        {"right half of an atlas", Rect(2, 0, 2, 2), false, kGreen, kGreen},
        {"left half of an atlas", Rect(0, 0, 2, 2), false, kRed, kRed},
    };
    MakeCamera();
    for (const SpritePartCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = world_.CreateObject("S");
        auto* r = o->AddComponent<SpriteRenderer>();
        // 1 texture pixel = 1 unit = 10 screen pixels; pivot at the left edge.
        r->SetSprite(Sprite::Create("Images/Halves", {4, 2}, c.rect, {0.0f, 0.5f}, 1.0f));
        r->SetFlipX(c.flipX);
        Draw();
        // Unflipped the sprite runs right from x 100; flipped, left from it.
        const int from = c.flipX ? 100 - static_cast<int>(c.rect.width * 10) : 100;
        const int to = from + static_cast<int>(c.rect.width * 10);
        EXPECT_EQ(Pixel(from + 2, 50), c.leftSide) << Show(Pixel(from + 2, 50));
        EXPECT_EQ(Pixel(to - 3, 50), c.rightSide) << Show(Pixel(to - 3, 50));
        EXPECT_EQ(Pixel(from - 3, 50), kBackdrop);
        EXPECT_EQ(Pixel(to + 2, 50), kBackdrop);
        world_.DestroyNow(*o);
    }
}

TEST_F(SdlDrawTest, SpriteTintMultipliesItsTexture) {
    WriteSolidPng("White", Color8(255, 255, 255, 255));
    MakeCamera();
    SpriteRenderer* s = MakeSprite("S", "White", {0, 0, 0});
    s->SetColor(Color(1, 0, 0, 1));
    Draw();
    EXPECT_EQ(Pixel(100, 50), kRed);
    s->SetColor(Color(1, 1, 1, 0));
    Draw();
    EXPECT_EQ(Pixel(100, 50), kBackdrop);
}

// Opaque pictures at full alpha are copied without blending: the pixels must
// be what blending gives, and a picture with one transparent pixel, or a
// sprite faded below full alpha, must still blend.
TEST_F(SdlDrawTest, OpaquePicturesCoverAndTheRestStillBlend) {
    WriteSolidPng("Solid", kRed);
    WritePng("Holed", 4, 4, [](int x, int y) { return x == 0 && y == 0 ? Color8(0, 255, 0, 0) : kGreen; });
    MakeCamera();
    MakeSprite("back", "Solid", {-3, 0, 0})->SetSortingOrder(0);
    SpriteRenderer* faded = MakeSprite("faded", "Solid", {3, 0, 0});
    faded->SetColor(Color(1, 1, 1, 0.5f));
    MakeSprite("holed", "Holed", {0, 0, 0});
    Draw();
    EXPECT_TRUE(scene_->textures().IsOpaque(scene_->textures().ForPath("Images/Solid")));
    EXPECT_FALSE(scene_->textures().IsOpaque(scene_->textures().ForPath("Images/Holed")));
    EXPECT_EQ(Show(Pixel(70, 50)), Show(kRed));    // opaque, full alpha
    EXPECT_EQ(Show(Pixel(101, 49)), Show(kGreen));  // the holed picture where it is solid
    // Its transparent lower left pixel shows mostly the backdrop (pictures are
    // filtered, so a little of the green beside it bleeds in); copied without
    // blending it would be full green.
    EXPECT_LT(Pixel(96, 54).g, 128) << Show(Pixel(96, 54));
    const Color8 half = Pixel(130, 50);           // half red over the backdrop
    EXPECT_NEAR(half.r, (255 + 10) / 2, 2);
    EXPECT_NEAR(half.g, 20 / 2, 2);
    EXPECT_NEAR(half.b, 30 / 2, 2);
}

// Stretched pictures are drawn from copies at their drawn size from their
// second frame on: the pixels must stay those of the stretch itself, for a
// plain, a faded and a tinted picture, one of them partly off the screen.
TEST_F(SdlDrawTest, StretchedPicturesDrawTheSameFromTheirKeptCopies) {
    WritePng("Grad", 4, 4, [](int x, int y) { return Color8(60 * x, 60 * y, 200, 255); });
    WritePng("Holed", 4, 4, [](int x, int y) { return x == 0 && y == 0 ? Color8(0, 255, 0, 0) : Color8(40, 200, 90, 255); });
    MakeCamera();
    SpriteRenderer* plain = MakeSprite("plain", "Grad", {-5, 1, 0});
    plain->transform().SetLocalScale({3.37f, 2.1f, 1});
    SpriteRenderer* faded = MakeSprite("faded", "Grad", {4, -2, 0});
    faded->transform().SetLocalScale({2.5f, 2.5f, 1});
    faded->SetColor(Color(1, 1, 1, 0.5f));
    SpriteRenderer* tinted = MakeSprite("tinted", "Holed", {9.5f, 0, 0});  // past the right edge
    tinted->transform().SetLocalScale({4.3f, 1.7f, 1});
    tinted->SetColor(Color(1, 0.5f, 0.25f, 1));
    SpriteRenderer* away = MakeSprite("away", "Grad", {30, 0, 0});  // seen by no camera
    away->transform().SetLocalScale({3, 3, 1});
    auto all = [&] {
        std::vector<Uint8> px(static_cast<std::size_t>(kW * kH * 4));
        EXPECT_EQ(SDL_RenderReadPixels(offscreen_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4), 0);
        return px;
    };
    Draw();
    const std::vector<Uint8> first = all();
    EXPECT_EQ(scene_->textures().stretchedCount(), 0);
    Draw();
    EXPECT_EQ(scene_->textures().stretchedCount(), 3);
    EXPECT_TRUE(all() == first);
    Draw();
    EXPECT_TRUE(all() == first);
    EXPECT_GT(CountOther(0, 0, kW, kH, kBackdrop), 1500);
    // A stretch that changes every frame is never copied; copies not drawn
    // in a frame are freed after it.
    for (int i = 0; i < 3; ++i) {
        plain->transform().SetLocalScale({3.37f + 0.5f * static_cast<float>(i + 1), 2.1f, 1});
        faded->SetEnabled(false);
        tinted->SetEnabled(false);
        Draw();
        EXPECT_EQ(scene_->textures().stretchedCount(), 0);
    }
}

// A large picture with clear, opaque and in-between stretches is drawn part
// by part; the pixels must be those of the picture copied whole with
// blending, at fractional places (truncated either way of zero), faded and
// tinted, and partly off the screen: offscreen, and in a software window
// (whose opaque parts come from a copy in the window's pixel format).
TEST_F(SdlDrawTest, SplitPicturesDrawWhatOneBlendedCopyDraws) {
    constexpr int kPw = 256;
    constexpr int kPh = 160;
    WritePng("Layer", kPw, kPh, [](int x, int y) {
        if (x < 64) return x == 40 && y == 100 ? Color8(250, 250, 250, 1) : Color8(0, 0, 0, 0);  // clear, one faint dot
        if (x < 160) {
            if (x == 100 && y == 20) return Color8(0, 0, 0, 0);  // a hole in the opaque band
            return Color8(static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y), 120, 255);
        }
        return Color8(200, static_cast<std::uint8_t>(x), 40, static_cast<std::uint8_t>((x + y) % 256));
    });
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    // Screen pixels: the picture is drawn at its own size.
    Image* image = testing::MakeImage("Layer", *canvas, {0, 0}, {kPw, kPh});
    image->SetSprite(Sprite::Create("Images/Layer", {kPw, kPh}, Rect(0, 0, kPw, kPh), {0.5f, 0.5f}, 100.0f));
    struct Case {
        Vector2 at;  // the picture's centre from the screen's
        Color color;
    };
    const Case cases[] = {
        {{2.5f, 3.75f}, Color::white()},
        {{-33.75f, 16.25f}, Color(1, 1, 1, 0.5f)},
        {{28.75f, -6.25f}, Color(1, 0.5f, 0.25f, 1)},
        {{150.0f, -70.0f}, Color::white()},  // mostly off the lower right
    };
    auto check = [&](SDL_Renderer* r, SdlSceneRenderer& scene, const char* where) {
        auto all = [&] {
            std::vector<Uint8> px(static_cast<std::size_t>(kW * kH * 4));
            EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4), 0);
            return px;
        };
        for (const Case& c : cases) {
            image->rectTransform()->SetAnchoredPosition(c.at);
            image->SetColor(c.color);
            scene.Draw(world_, kW, kH);
            const std::vector<Uint8> drawn = all();
            SDL_Texture* texture = scene.textures().ForPath("Images/Layer");
            const SdlTextureCache::Parts* parts = scene.textures().PartsOf(texture);
            ASSERT_NE(parts, nullptr) << where;
            EXPECT_FALSE(parts->opaque.empty());
            EXPECT_FALSE(parts->mixed.empty());
            // The same picture copied whole, blended, where the canvas puts it.
            SDL_SetRenderDrawColor(r, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
            SDL_RenderSetClipRect(r, nullptr);
            SDL_RenderClear(r);
            const Color8 c8(c.color);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, c8.r, c8.g, c8.b);
            SDL_SetTextureAlphaMod(texture, c8.a);
            const SDL_FRect place{kW / 2.0f + c.at.x - kPw / 2.0f, kH / 2.0f - c.at.y - kPh / 2.0f, kPw, kPh};
            SDL_RenderCopyF(r, texture, nullptr, &place);
            EXPECT_TRUE(all() == drawn) << where << " " << c.at.x << "," << c.at.y;
        }
    };
    check(offscreen_->renderer(), *scene_, "offscreen");

    testing::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("layers", 0, 0, kW, kH, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    {
        SdlSceneRenderer windowed(r);
        check(r, windowed, "window");
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a software window, opaque pictures copied without blending are copied
// from a copy in the window's own pixel format; it must keep their colours,
// and pictures with transparent pixels get none.
TEST_F(SdlDrawTest, OpaquePicturesCopyFromACopyInTheWindowsPixelFormat) {
    testing::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pictures", 0, 0, 8, 4, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    const Color8 opaque[4] = {kRed, kGreen, kBlue, Color8(250, 140, 20, 255)};
    WritePng("Opaque", 4, 1, [&](int x, int) { return opaque[x]; });
    WritePng("Seethrough", 4, 1, [](int x, int) { return x == 0 ? Color8(255, 0, 0, 0) : Color8(0, 0, 255, 128); });
    {
        SdlTextureCache cache(r);
        SDL_Texture* a = cache.ForPath("Images/Opaque");
        SDL_Texture* b = cache.ForPath("Images/Seethrough");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(cache.InWindowOrder(b), nullptr);
        SDL_Texture* ordered = cache.InWindowOrder(a);
        Uint32 format = 0;
        SDL_QueryTexture(a, &format, nullptr, nullptr, nullptr);
        if (format != SDL_GetWindowPixelFormat(window)) {
            ASSERT_NE(ordered, nullptr);
            SDL_QueryTexture(ordered, &format, nullptr, nullptr, nullptr);
            EXPECT_EQ(format, SDL_GetWindowPixelFormat(window)) << SDL_GetPixelFormatName(format);
            EXPECT_EQ(cache.InWindowOrder(a), ordered);  // kept
        }
        SDL_SetRenderDrawColor(r, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
        SDL_RenderClear(r);
        const SDL_Rect top{0, 0, 4, 1};
        const SDL_Rect mid{0, 1, 4, 1};
        const SDL_Rect below{0, 2, 4, 1};
        SDL_RenderCopy(r, ordered != nullptr ? ordered : a, nullptr, &top);
        SDL_SetTextureColorMod(ordered != nullptr ? ordered : a, 255, 128, 0);  // tinted
        SDL_RenderCopy(r, ordered != nullptr ? ordered : a, nullptr, &mid);
        SDL_RenderCopy(r, b, nullptr, &below);
        Uint8 px[8 * 4 * 4];
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px, 8 * 4), 0) << SDL_GetError();
        auto at = [&](int x, int y) {
            const Uint8* p = px + (y * 8 + x) * 4;
            return Color8(p[0], p[1], p[2], 255);
        };
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Show(at(x, 0)), Show(opaque[x])) << x;
            const Color8 tinted(opaque[x].r, static_cast<std::uint8_t>(opaque[x].g * 128 / 255), 0, 255);
            EXPECT_EQ(Show(at(x, 1)), Show(tinted)) << x;
        }
        EXPECT_EQ(Show(at(0, 2)), Show(kBackdrop));  // clear: the backdrop
        const Color8 half = at(2, 2);                 // half blue over the backdrop
        EXPECT_NEAR(half.r, 10 / 2, 2);
        EXPECT_NEAR(half.g, 20 / 2, 2);
        EXPECT_NEAR(half.b, (255 + 30) / 2, 2);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlDrawTest, MissingTextureLogsOnceAndDrawsMagenta) {
    LogCapture log;
    MakeCamera();
    MakeSprite("Lost", "Nowhere", {0, 0, 0});
    Canvas* canvas = testing::MakeOverlayCanvas();
    Image* image = testing::MakeImage("LostImage", *canvas, {-60, 0}, {20, 20});
    image->SetSprite(Sprite::Create("Images/Nowhere", {4, 4}));
    Draw();
    Draw();
    EXPECT_EQ(log.Count("texture not found: Images/Nowhere"), 1);
    EXPECT_EQ(Pixel(100, 50), kMagenta) << Show(Pixel(100, 50));
    EXPECT_EQ(Pixel(40, 50), kMagenta) << Show(Pixel(40, 50));
    EXPECT_EQ(Pixel(10, 10), kBackdrop);
}

// A real 4x4 PNG file, then altered: its header claiming another size, or
// cut short after its first chunks.
std::string AlteredPng(unsigned claimW, unsigned claimH, std::size_t keep) {
    Texture2D t(4, 4);
    const auto png = t.EncodePng();
    std::string s(reinterpret_cast<const char*>(png.data()), png.size());
    if (claimW != 0) {
        // IHDR's width and height, big-endian at bytes 16..23.
        for (int i = 0; i < 4; ++i) {
            s[static_cast<std::size_t>(16 + i)] = static_cast<char>((claimW >> (24 - 8 * i)) & 0xff);
            s[static_cast<std::size_t>(20 + i)] = static_cast<char>((claimH >> (24 - 8 * i)) & 0xff);
        }
    }
    return s.substr(0, std::min(keep, s.size()));
}

struct BadPictureCase {
    const char* name;
    std::string bytes;
    const char* logged;  // start of the one error line
};

TEST_F(SdlDrawTest, BadPicturesLogOnceAndDrawMagenta) {
    const BadPictureCase cases[] = {
        {"not a PNG", "GIF89a and then some more bytes", "Images/Bad: not a PNG image"},
        {"too large to take", AlteredPng(100000, 100000, 1000), "texture too large: Images/Bad (100000x100000)"},
        {"cut short after the header", AlteredPng(0, 0, 40), "texture could not be read: Images/Bad"},
    };
    MakeCamera();
    std::filesystem::create_directories(content_.Path() / "Images");
    for (const BadPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(content_.Path() / "Images" / "Bad.png", c.bytes));
        scene_->textures().Clear();
        LogCapture log;
        SpriteRenderer* s = MakeSprite("Bad", "Bad", {0, 0, 0});
        Draw();
        Draw();
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Entries()[0].text.rfind(c.logged, 0), 0u) << log.Entries()[0].text;
        EXPECT_EQ(Pixel(100, 50), kMagenta);
        world_.DestroyNow(s->sceneObject());
    }
}

TEST_F(SdlDrawTest, SvgDrawingsAreRasterizedAtTheirSizeWithSoftEdges) {
    // A 40x40 drawing: a red disc of radius 16 on nothing, a green square in
    // its middle. At 4 pixels a unit it covers 10x10 units: the whole height.
    std::filesystem::create_directories(content_.Path() / "Images");
    ASSERT_TRUE(WriteFileAtomic(content_.Path() / "Images" / "Disc.svg",
                                R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                R"(<circle cx="20" cy="20" r="16" fill="#ff0000"/>)"
                                R"(<rect x="16" y="16" width="8" height="8" fill="#00ff00"/></svg>)"));
    MakeCamera();
    LogCapture log;
    MakeSprite("Disc", "Disc", {0, 0, 0}, {40, 40}, 4.0f);
    Draw();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    int tw = 0;
    int th = 0;
    ASSERT_NE(scene_->textures().ForPath("Images/Disc", &tw, &th), nullptr);
    EXPECT_EQ(tw, 40);
    EXPECT_EQ(th, 40);
    EXPECT_EQ(Show(Pixel(100, 50)), Show(kGreen));
    EXPECT_EQ(Show(Pixel(100, 25)), Show(kRed));
    EXPECT_EQ(Show(Pixel(100, 2)), Show(kBackdrop)) << "outside the disc";
    EXPECT_FALSE(scene_->textures().IsOpaque(scene_->textures().ForPath("Images/Disc")));
    // Along the disc's edge some pixels are part red, part backdrop.
    int soft = 0;
    for (int y = 0; y < 50; ++y) {
        const Color8 p = Pixel(100, y);
        if (p.r > kBackdrop.r + 20 && p.r < 235) ++soft;
    }
    EXPECT_GE(soft, 1);

    // A drawing without a size in pixels is refused before it is rasterized.
    ASSERT_TRUE(WriteFileAtomic(content_.Path() / "Images" / "Sizeless.svg",
                                R"(<svg viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)"));
    MakeSprite("Sizeless", "Sizeless", {-15, 0, 0});
    Draw();
    Draw();
    EXPECT_EQ(log.Count("Images/Sizeless: not an SVG drawing with a width and height in pixels"), 1);
}

TEST_F(SdlDrawTest, PicturesNoLongerDrawnAreFreedAndLoadAgainWhenDrawnAgain) {
    WriteSolidPng("Red", kRed);
    WriteSolidPng("Green", kGreen);
    MakeCamera();
    LogCapture log;
    SpriteRenderer* red = MakeSprite("red", "Red", {-3, 0, 0});
    MakeSprite("green", "Green", {3, 0, 0});
    MakeSprite("lost", "Nowhere", {0, 3, 0});
    Draw();
    EXPECT_EQ(scene_->textures().size(), 3);
    SDL_Texture* green = scene_->textures().ForPath("Images/Green");
    red->sceneObject().SetActive(false);
    for (std::uint64_t i = 0; i < SdlTextureCache::kKeepFrames + 61; ++i) Draw();
    // The red picture went; the green one, drawn all along, is the same
    // texture; the missing one keeps its place, so it is not logged again.
    EXPECT_EQ(scene_->textures().size(), 2);
    EXPECT_EQ(scene_->textures().ForPath("Images/Green"), green);
    EXPECT_EQ(log.Count("texture not found: Images/Nowhere"), 1);
    red->sceneObject().SetActive(true);
    Draw();
    EXPECT_EQ(Show(Pixel(70, 50)), Show(kRed));
    EXPECT_EQ(scene_->textures().size(), 3);
}

TEST_F(SdlDrawTest, LineRendererDrawsItsPolyline) {
    MakeCamera();
    SceneObject* o = world_.CreateObject("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->startColor = line->endColor = Color::green();
    line->SetPositions({{-5, 0, 0}, {5, 0, 0}, {5, 3, 0}});
    Draw();
    EXPECT_GT(CountOther(0, 49, kW, 2, kBackdrop), 80);  // the horizontal run
    EXPECT_GT(CountOther(149, 20, 2, 30, kBackdrop), 20);  // the vertical run
    EXPECT_EQ(CountOther(0, 0, 90, 40, kBackdrop), 0);
}

TEST_F(SdlDrawTest, RotatedSpriteTurnsWithItsObject) {
    WritePng("Halves", 4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    MakeCamera();
    SceneObject* o = world_.CreateObject("Turned");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create("Images/Halves", {4, 2}, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 1.0f));
    // A quarter turn anticlockwise: the red left half goes below, green above.
    o->transform().SetEulerAngles(Vector3(0, 0, 90));
    Draw();
    EXPECT_EQ(Pixel(100, 35), kGreen) << Show(Pixel(100, 35));
    EXPECT_EQ(Pixel(100, 65), kRed) << Show(Pixel(100, 65));
    EXPECT_EQ(Pixel(80, 50), kBackdrop);
    EXPECT_EQ(Pixel(120, 50), kBackdrop);
}

// A quarter turn made of two turns (a half turn under a turned parent) lands
// exactly on the axes; it still turns the picture.
TEST_F(SdlDrawTest, QuarterTurnsMadeOfTwoTurnsTurnThePicture) {
    WritePng("Halves", 4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    MakeCamera();
    const struct {
        float parent;
        float child;
        bool flipX;
        Color8 above;
        Color8 below;
    } cases[] = {
        {-90, 180, false, kGreen, kRed}, {90, 180, false, kRed, kGreen}, {180, -90, false, kGreen, kRed},
        {45, 45, false, kGreen, kRed},   {0, 90, false, kGreen, kRed},   {-90, 0, false, kRed, kGreen},
        {-90, 180, true, kRed, kGreen},  {90, 180, true, kGreen, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.parent) + " then " + std::to_string(c.child) + (c.flipX ? ", mirrored" : ""));
        SceneObject* p = world_.CreateObject("Parent");
        SceneObject* o = world_.CreateObject("Turned", &p->transform());
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create("Images/Halves", {4, 2}, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 1.0f));
        r->SetFlipX(c.flipX);
        o->transform().SetLocalEulerAngles(Vector3(0, 0, c.child));
        p->transform().SetLocalEulerAngles(Vector3(0, 0, c.parent));
        Draw();
        EXPECT_EQ(Pixel(100, 35), c.above) << Show(Pixel(100, 35));
        EXPECT_EQ(Pixel(100, 65), c.below) << Show(Pixel(100, 65));
        EXPECT_EQ(Pixel(80, 50), kBackdrop);
        EXPECT_EQ(Pixel(120, 50), kBackdrop);
        world_.DestroyNow(*p);
    }
}

TEST_F(SdlDrawTest, SkeletonDrawsTheFrameImagesOfItsAnimation) {
    WriteSolidPng("Red", kRed);
    WriteSolidPng("Green", kGreen);
    auto data = SkeletonData::Parse("test.skel.json", R"({
        "bones": [{"name": "root"}], "slots": [], "skins": [], "events": [],
        "animations": [
            {"name": "walk", "duration": 2, "frames": {"fps": 1, "images": ["Images/Red", "Images/Green"]}},
            {"name": "idle", "duration": 1}]})");
    ASSERT_NE(data, nullptr);
    MakeCamera();
    SceneObject* o = world_.CreateObject("Walker");
    o->transform().SetLocalScale(Vector3(25, 25, 1));  // 4 px at 100 per unit: one unit, 10 screen pixels
    auto* skeleton = o->AddComponent<SkeletonComponent>();
    skeleton->SetDataAsset(data);
    skeleton->SetLoop(true);
    skeleton->Reinitialize();
    skeleton->SetAnimationName("walk");
    Draw();
    EXPECT_EQ(Pixel(100, 50), kRed) << Show(Pixel(100, 50));
    EXPECT_EQ(Pixel(108, 50), kBackdrop);
    skeleton->Advance(1.25);
    Draw();
    EXPECT_EQ(Pixel(100, 50), kGreen);
    skeleton->Advance(1.0);  // looped round to the first frame
    Draw();
    EXPECT_EQ(Pixel(100, 50), kRed);
    // An animation without frame images draws nothing.
    skeleton->SetAnimationName("idle");
    Draw();
    EXPECT_EQ(CountOther(0, 0, kW, kH, kBackdrop), 0);

    // The UI skeleton draws its frame on the canvas, under its group's alpha.
    world_.DestroyNow(*o);
    Canvas* canvas = testing::MakeOverlayCanvas();
    canvas->sceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* rt = RectTransform::Create("UiWalker", &canvas->transform());
    rt->transform().SetLocalScale(Vector3(5, 5, 1));  // 4 px frame: 20 pixels
    auto* ui = rt->sceneObject().AddComponent<UISkeleton>();
    ui->startingAnimation = "walk";
    ui->startingLoop = true;
    ui->SetDataAsset(data);
    ui->Reinitialize();
    Draw();
    const Color8 p = Pixel(100, 50);
    EXPECT_NEAR(p.r, (255 + kBackdrop.r) / 2, 2) << Show(p);
    EXPECT_NEAR(p.g, kBackdrop.g / 2, 2) << Show(p);
    EXPECT_EQ(Pixel(112, 50), kBackdrop);
}

// A skeleton object seen by the camera whose 4 px frames cover 10 screen
// pixels, playing "body" on track 1 and "bird" on track 2.
SkeletonComponent* BodyAndBirdIn(World& world, std::shared_ptr<SkeletonData> data) {
    SceneObject* o = world.CreateObject("Pair");
    o->transform().SetLocalScale(Vector3(25, 25, 1));
    auto* skeleton = o->AddComponent<SkeletonComponent>();
    skeleton->SetDataAsset(std::move(data));
    skeleton->Reinitialize();
    skeleton->state()->SetAnimation(1, "body", true);
    skeleton->state()->SetAnimation(2, "bird", true);
    return skeleton;
}

// A figure on each track: the higher track's frame lies over the lower one's,
// and where it is transparent the lower one shows.
TEST_F(SdlDrawTest, SkeletonDrawsEachTracksFrameOverTheTracksBelow) {
    WriteSolidPng("Red", kRed);
    WritePng("GreenRight", 4, 4, [](int x, int) { return x >= 2 ? kGreen : Color8{0, 0, 0, 0}; });
    auto data = SkeletonData::Parse("test.skel.json", R"({
        "bones": [{"name": "root"}], "slots": [], "skins": [], "events": [],
        "animations": [
            {"name": "body", "duration": 1, "frames": {"fps": 1, "images": ["Images/Red"]}},
            {"name": "bird", "duration": 1, "frames": {"fps": 1, "images": ["Images/GreenRight"]}}]})");
    ASSERT_NE(data, nullptr);
    MakeCamera();
    SkeletonComponent* skeleton = BodyAndBirdIn(world_, data);
    Draw();
    EXPECT_EQ(Pixel(97, 50), kRed) << Show(Pixel(97, 50));
    EXPECT_EQ(Pixel(103, 50), kGreen) << Show(Pixel(103, 50));
    // The lower track alone once the higher one is cleared.
    skeleton->state()->ClearTrack(2);
    Draw();
    EXPECT_EQ(Pixel(103, 50), kRed) << Show(Pixel(103, 50));
}

// A figure mixed out to empty (the options screen's man before each line)
// keeps its last frame until the mix has passed, under the other track's
// figure, and is gone after it.
TEST_F(SdlDrawTest, ATrackMixingOutToEmptyShowsItsLastFrameUntilTheMixHasPassed) {
    WritePng("Steps", 4, 4, [](int x, int) { return x < 2 ? kRed : kBlue; });
    WritePng("Blue", 4, 4, [](int x, int) { return x < 2 ? kBlue : kRed; });
    WritePng("GreenRight", 4, 4, [](int x, int) { return x >= 2 ? kGreen : Color8{0, 0, 0, 0}; });
    auto data = SkeletonData::Parse("test.skel.json", R"({
        "bones": [{"name": "root"}], "slots": [], "skins": [], "events": [],
        "animations": [
            {"name": "body", "duration": 2, "frames": {"fps": 1, "images": ["Images/Steps", "Images/Blue"]}},
            {"name": "bird", "duration": 1, "frames": {"fps": 1, "images": ["Images/GreenRight"]}}]})");
    ASSERT_NE(data, nullptr);
    MakeCamera();
    SkeletonComponent* skeleton = BodyAndBirdIn(world_, data);
    skeleton->Advance(1.25);  // the body's second frame
    Draw();
    ASSERT_EQ(Pixel(97, 50), kBlue) << Show(Pixel(97, 50));
    skeleton->state()->SetEmptyAnimation(1, 0.8f);
    // Twice: an empty entry set over one still mixing keeps the same frame.
    skeleton->state()->SetEmptyAnimation(1, 0.8f);
    for (double step : {0.0, 0.5}) {
        skeleton->Advance(step);
        Draw();
        EXPECT_EQ(Pixel(97, 50), kBlue) << "after " << step << " s: " << Show(Pixel(97, 50));
        EXPECT_EQ(Pixel(103, 50), kGreen) << Show(Pixel(103, 50));
    }
    skeleton->Advance(0.4);
    Draw();
    EXPECT_EQ(Pixel(97, 50), kBackdrop) << Show(Pixel(97, 50));
    EXPECT_EQ(Pixel(103, 50), kGreen) << Show(Pixel(103, 50));
    // A cut (mix 0) shows nothing at once.
    skeleton->state()->SetAnimation(1, "body", true);
    skeleton->state()->SetEmptyAnimation(1, 0.0f);
    Draw();
    EXPECT_EQ(Pixel(97, 50), kBackdrop) << Show(Pixel(97, 50));
}

// --- canvases ----------------------------------------------------------------

struct GroupAlphaCase {
    const char* name;
    float outer;
    float inner;
    bool innerIgnoresParents;
    int expected;  // grey level of a white image over black
};

TEST_F(SdlDrawTest, GroupAlphaMultipliesDownTheTree) {
    const GroupAlphaCase cases[] = {
        {"half", 0.5f, 1.0f, false, 128},
        {"half of half", 0.5f, 0.5f, false, 64},
        {"inner ignores the outer", 0.25f, 0.5f, true, 128},
        {"zero hides", 0.0f, 1.0f, false, 0},
    };
    Camera* camera = MakeCamera();
    camera->SetClearColor(Color::black());
    for (const GroupAlphaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = testing::MakeOverlayCanvas();
        RectTransform* outer = RectTransform::Create("Outer", &canvas->transform());
        outer->sceneObject().AddComponent<CanvasGroup>()->SetAlpha(c.outer);
        RectTransform* inner = RectTransform::Create("Inner", outer);
        auto* group = inner->sceneObject().AddComponent<CanvasGroup>();
        group->SetAlpha(c.inner);
        group->SetIgnoreParentGroups(c.innerIgnoresParents);
        testing::MakeImage("White", *inner, {0, 0}, {40, 40})->SetColor(Color::white());
        Draw();
        const Color8 p = Pixel(100, 50);
        EXPECT_NEAR(p.r, c.expected, 2) << Show(p);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
        world_.DestroyNow(canvas->sceneObject());
    }
}

TEST_F(SdlDrawTest, InactiveAndDisabledGraphicsAreNotDrawnAndSiblingsStackInOrder) {
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    Image* first = testing::MakeImage("First", *canvas, {0, 0}, {40, 40});
    first->SetColor(Color::red());
    Image* second = testing::MakeImage("Second", *canvas, {10, 0}, {40, 40});
    second->SetColor(Color::green());
    Draw();
    EXPECT_EQ(Pixel(100, 50), kGreen);  // later sibling on top
    EXPECT_EQ(Pixel(85, 50), kRed);
    second->sceneObject().SetActive(false);
    Draw();
    EXPECT_EQ(Pixel(100, 50), kRed);
    first->SetEnabled(false);
    Draw();
    EXPECT_EQ(Pixel(100, 50), kBackdrop);
    // A later sibling moved first draws first.
    second->sceneObject().SetActive(true);
    first->SetEnabled(true);
    second->transform().SetSiblingIndex(0);
    Draw();
    EXPECT_EQ(Pixel(100, 50), kRed);
}

TEST_F(SdlDrawTest, OverlayCanvasesDrawOverCamerasBySortingOrder) {
    WriteSolidPng("Blue", kBlue);
    MakeCamera();
    MakeSprite("World", "Blue", {0, 0, 0}, {4, 4}, 0.4f);  // covers the screen centre
    Canvas* high = testing::MakeOverlayCanvas("High", 5);
    testing::MakeImage("Green", *high, {0, 0}, {20, 20})->SetColor(Color::green());
    Canvas* low = testing::MakeOverlayCanvas("Low", 1);
    testing::MakeImage("Red", *low, {0, 0}, {40, 40})->SetColor(Color::red());
    Draw();
    EXPECT_EQ(Pixel(100, 50), kGreen);
    EXPECT_EQ(Pixel(85, 50), kRed);
    EXPECT_EQ(Pixel(100, 20), kBlue);
}

TEST_F(SdlDrawTest, CanvasScaleFactorScalesImagesAndLabels) {
    MakeCamera();
    RectTransform* root = RectTransform::Create("Canvas");
    Canvas* canvas = root->sceneObject().AddComponent<Canvas>();
    auto* scaler = root->sceneObject().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    scaler->Apply();
    canvas->ApplyScreenNow();
    testing::MakeImage("Square", *canvas, {-30, 0}, {10, 10})->SetColor(Color::red());
    // 20 canvas units square: 40 pixels, centred at x 40.
    Draw();
    EXPECT_EQ(Pixel(31, 50), kRed);
    EXPECT_EQ(Pixel(48, 50), kRed);
    EXPECT_EQ(Pixel(28, 50), kBackdrop);
    EXPECT_EQ(Pixel(52, 50), kBackdrop);
    // A label's glyphs grow with the factor too.
    auto font = std::make_shared<FontAsset>();
    font->SetPattern("default", "DejaVu Sans");
    RectTransform* rt = RectTransform::Create("Label", root);
    rt->SetSizeDelta({40, 40});
    rt->SetAnchoredPosition({20, 0});
    auto* label = rt->sceneObject().AddComponent<MeshText>();
    label->SetFont(font);
    label->SetFontSize(10);
    label->SetText("H");
    Draw();
    const int atTwo = CountOther(100, 0, 100, kH, kBackdrop);
    scaler->SetScaleFactor(1.0f);
    scaler->Apply();
    canvas->ApplyScreenNow();
    Draw();
    const int atOne = CountOther(100, 0, 100, kH, kBackdrop);
    EXPECT_GT(atOne, 10);
    EXPECT_GT(atTwo, atOne * 3);
}

TEST_F(SdlDrawTest, CameraCanvasDrawsThroughItsCamera) {
    Camera* camera = MakeCamera();
    // A camera canvas is drawn in its camera's pass, under overlay ones.
    RectTransform* root = RectTransform::Create("CameraCanvas");
    Canvas* canvas = root->sceneObject().AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::Camera);
    canvas->SetWorldCamera(Ref<Camera>(camera));
    canvas->SetPlaneDistance(5);
    canvas->ApplyScreenNow();
    // Left quarter of the canvas: anchors span x 0..0.25.
    RectTransform* band = RectTransform::Create("Band", root);
    band->SetAnchors({0, 0}, {0.25f, 1});
    band->SetSizeDelta({0, 0});
    band->SetAnchoredPosition({0, 0});
    band->sceneObject().AddComponent<Image>()->SetColor(Color::red());
    Draw();
    EXPECT_EQ(Pixel(20, 50), kRed) << Show(Pixel(20, 50));
    EXPECT_EQ(Pixel(80, 50), kBackdrop) << Show(Pixel(80, 50));
}

TEST_F(SdlDrawTest, ClipRectClipsItsSubtree) {
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    RectTransform* window = RectTransform::Create("Window", &canvas->transform());
    window->SetSizeDelta({40, 40});
    window->sceneObject().AddComponent<ClipRect>();
    testing::MakeImage("Wide", *window, {0, 0}, {160, 20})->SetColor(Color::red());
    testing::MakeImage("Outside", *canvas, {-70, 0}, {10, 10})->SetColor(Color::green());
    Draw();
    EXPECT_EQ(Pixel(100, 50), kRed);
    EXPECT_EQ(Pixel(82, 50), kRed);
    EXPECT_EQ(Pixel(75, 50), kBackdrop);  // clipped
    EXPECT_EQ(Pixel(125, 50), kBackdrop);
    EXPECT_EQ(Pixel(30, 50), kGreen);  // not under the clip
}

TEST_F(SdlDrawTest, SlicedImageKeepsItsBorders) {
    // 6x6: a one-pixel red frame around green.
    WritePng("Frame", 6, 6, [](int x, int y) { return (x == 0 || y == 0 || x == 5 || y == 5) ? kRed : kGreen; });
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    Image* image = testing::MakeImage("Panel", *canvas, {0, 0}, {80, 60});
    auto sprite = Sprite::Create("Images/Frame", {6, 6}, Rect(0, 0, 6, 6), {0.5f, 0.5f}, 20.0f);  // border 5 units
    sprite->SetBorder(Vector4(1, 1, 1, 1));
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    Draw();
    // Rectangle x 60..140, y 20..80; borders 5 pixels wide.
    EXPECT_EQ(Pixel(62, 50), kRed);
    EXPECT_EQ(Pixel(137, 50), kRed);
    EXPECT_EQ(Pixel(100, 22), kRed);
    EXPECT_EQ(Pixel(70, 50), kGreen);
    EXPECT_EQ(Pixel(100, 50), kGreen);
    EXPECT_EQ(Pixel(130, 50), kGreen);
    EXPECT_EQ(Pixel(67, 50), kGreen);
    // Stretched, the frame would be 80 / 6 wide (filtered: mostly red at 7 pixels in).
    image->SetType(ImageType::Simple);
    Draw();
    const Color8 stretched = Pixel(67, 50);
    EXPECT_GT(stretched.r, 200) << int(stretched.r) << "," << int(stretched.g);
    EXPECT_LT(stretched.g, 60);
}

TEST_F(SdlDrawTest, RawImageShowsItsTextureUpright) {
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    RectTransform* rt = RectTransform::Create("Raw", &canvas->transform());
    rt->SetSizeDelta({40, 40});
    auto* raw = rt->sceneObject().AddComponent<RawImage>();
    auto texture = std::make_shared<Texture2D>(4, 4);
    // Row 0 is the bottom row: red below, green above.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 2 ? kRed : kGreen);
    texture->Apply();
    raw->SetTexture(texture);
    Draw();
    EXPECT_EQ(Pixel(100, 60), kRed);    // lower half on screen
    EXPECT_EQ(Pixel(100, 40), kGreen);  // upper half
    // Changed pixels show after Apply.
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, 3, kBlue);
    texture->Apply();
    Draw();
    EXPECT_EQ(Pixel(100, 33), kBlue);
}

// --- labels -----------------------------------------------------------------

std::shared_ptr<FontAsset> PatternFont(std::string language, std::string pattern) {
    auto font = std::make_shared<FontAsset>();
    font->SetPattern(std::move(language), std::move(pattern));
    return font;
}

MeshText* MakeLabel(Canvas& canvas, const std::string& text, std::shared_ptr<FontAsset> font, Vector2 size = {180, 60}) {
    RectTransform* rt = RectTransform::Create("Label", &canvas.transform());
    rt->SetSizeDelta(size);
    auto* label = rt->sceneObject().AddComponent<MeshText>();
    label->SetFont(std::move(font));
    label->SetFontSize(24);
    label->SetText(text);
    label->SetColor(Color::white());
    return label;
}

TEST_F(SdlDrawTest, ChineseLabelDrawsWithTheChineseFont) {
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    auto font = PatternFont("zh-cn", "WenQuanYi Micro Hei:lang=zh-cn");
    MakeLabel(*canvas, "你好世界", font);
    LogCapture log;
    Draw();
    const ResolvedFont used = scene_->text().FontFor(font, "你好世界");
    EXPECT_NE(used.family.find("WenQuanYi"), std::string::npos) << used.family;
    EXPECT_GT(CountOther(0, 0, kW, kH, kBackdrop), 200);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SdlDrawTest, ArabicLabelDrawsRightToLeftWithTheArabicFont) {
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    auto font = PatternFont("ar", "Amiri:lang=ar");
    const std::string shaped = ArabicShaper::Shape("مرحبا بالعالم");
    MeshText* label = MakeLabel(*canvas, shaped, font);
    label->SetRightToLeft(true);
    label->SetHorizontalAlignment(MeshTextHAlign::Right);
    LogCapture log;
    Draw();
    EXPECT_NE(scene_->text().FontFor(font, shaped).family.find("Amiri"), std::string::npos);
    EXPECT_GT(CountOther(0, 0, kW, kH, kBackdrop), 100);
    // Right-aligned: the ink ends at the rectangle's right edge (x 190).
    const auto [lo, hi] = InkColumns(kBackdrop);
    EXPECT_GT(lo, 60);
    EXPECT_GE(hi, 180);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SdlDrawTest, RightToLeftFollowsTheLabelsFlag) {
    MakeCamera();
    auto font = PatternFont("default", "DejaVu Sans");
    // The whole target's pixels with one label drawn.
    auto draw = [&](const std::string& text, bool rightToLeft) {
        Canvas* canvas = testing::MakeOverlayCanvas();
        MakeLabel(*canvas, text, font)->SetRightToLeft(rightToLeft);
        Draw();
        std::vector<Color8> pixels;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) pixels.push_back(Pixel(x, y));
        world_.DestroyNow(canvas->sceneObject());
        return pixels;
    };
    EXPECT_EQ(draw("abc", true), draw("cba", false));
    EXPECT_NE(draw("abc", true), draw("abc", false));
    // Arabic letters in a label not marked right to left do not turn it round.
    const std::string mixed = "abc " + ArabicShaper::Shape("مر");
    EXPECT_NE(draw(mixed, false), draw(mixed, true));
}

TEST_F(SdlDrawTest, ColourTagsColourTheirRuns) {
    Camera* camera = MakeCamera();
    camera->SetClearColor(Color::black());
    Canvas* canvas = testing::MakeOverlayCanvas();
    MeshText* label = MakeLabel(*canvas, "HHH <color=#FF0000>HHH</color> HHH", PatternFont("default", "DejaVu Sans"));
    label->SetFontSize(20);
    Draw();
    // Ink by colour, in thirds of the target's width.
    auto count = [&](int x0, int x1, auto pred) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = x0; x < x1; ++x) n += pred(Pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](Color8 p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto white = [](Color8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto [lo, hi] = InkColumns(kBlack);
    ASSERT_GT(hi, lo);
    const int third = (hi - lo + 1) / 3;
    EXPECT_GT(count(lo, lo + third, white), 20);
    EXPECT_EQ(count(lo, lo + third, red), 0);
    EXPECT_GT(count(lo + third, lo + 2 * third, red), 20);
    EXPECT_GT(count(lo + 2 * third, hi + 1, white), 20);
    EXPECT_EQ(count(lo + 2 * third, hi + 1, red), 0);
}

TEST_F(SdlDrawTest, MeshTextOnNoCanvasDrawsInTheWorld) {
    MakeCamera();
    SceneObject* sign = world_.CreateObject("Sign");
    sign->transform().SetPosition(Vector3(5, 0, 0));  // right half of the screen
    RectTransform* rt = sign->AddComponent<RectTransform>();
    rt->SetSizeDelta({6, 2});  // world units: 60 x 20 pixels
    auto* label = sign->AddComponent<MeshText>();
    label->SetFont(PatternFont("default", "DejaVu Sans"));
    label->SetFontSize(1.5f);
    label->SetText("Lighthouse");
    label->SetHorizontalAlignment(MeshTextHAlign::Center);
    Draw();
    EXPECT_GT(CountOther(120, 40, 60, 20, kBackdrop), 30);
    EXPECT_EQ(CountOther(0, 0, 110, kH, kBackdrop), 0);
    // Culled with its layer like any world drawing.
    sign->SetLayer(3);
    for (Camera* c : Camera::ActiveCameras()) c->SetCullingMask(1);
    Draw();
    EXPECT_EQ(CountOther(0, 0, kW, kH, kBackdrop), 0);
}

TEST_F(SdlDrawTest, WorldTextDrawsInTheCameraPassAtItsAnchor) {
    MakeCamera();
    SceneObject* sign = world_.CreateObject("Sign");
    sign->transform().SetPosition(Vector3(5, 0, 0));  // x 150, y 50 on the target
    auto* text = sign->AddComponent<WorldText>();
    text->SetFont(PatternFont("default", "DejaVu Sans"));
    text->SetFontSize(15);  // 1.5 units, 15 pixels a line
    text->SetText("Lighthouse");
    text->SetAnchor(WorldTextAnchor::MiddleCenter);
    Draw();
    EXPECT_GT(CountOther(100, 40, 100, 20, kBackdrop), 30);
    EXPECT_EQ(CountOther(0, 0, 100, kH, kBackdrop), 0);
    EXPECT_EQ(CountOther(100, 0, 100, 35, kBackdrop), 0);
    // Anchored at its upper left, the text hangs below and right of the point.
    text->SetAnchor(WorldTextAnchor::UpperLeft);
    Draw();
    EXPECT_GT(CountOther(150, 50, 50, 20, kBackdrop), 30);
    EXPECT_EQ(CountOther(0, 0, 148, kH, kBackdrop), 0);
    EXPECT_EQ(CountOther(0, 0, kW, 48, kBackdrop), 0);
    // Its colour, and culled with its layer like any world drawing.
    text->SetColor(Color(1, 0, 0, 1));
    Draw();
    int red = 0;
    for (int y = 50; y < 70; ++y)
        for (int x = 150; x < 200; ++x) red += Pixel(x, y).r > 200 && Pixel(x, y).g < 60 ? 1 : 0;
    EXPECT_GT(red, 20);
    sign->SetLayer(3);
    for (Camera* c : Camera::ActiveCameras()) c->SetCullingMask(1);
    Draw();
    EXPECT_EQ(CountOther(0, 0, kW, kH, kBackdrop), 0);
}

TEST_F(SdlDrawTest, AFontFileThatDoesNotOpenLogsOnceAndDrawsMagenta) {
    std::filesystem::create_directories(content_.Path() / "Fonts");
    ASSERT_TRUE(WriteFileAtomic(content_.Path() / "Fonts" / "Broken.ttf", "not a font at all"));
    auto font = std::make_shared<FontAsset>();
    font->SetFile("Fonts/Broken.ttf");
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    MakeLabel(*canvas, "Hello", font, {100, 40})->SetHorizontalAlignment(MeshTextHAlign::Center);
    LogCapture log;
    Draw();
    Draw();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("font could not be opened: " + (content_.Path() / "Fonts" / "Broken.ttf").string()));
    EXPECT_EQ(Pixel(100, 40), kMagenta) << Show(Pixel(100, 40));
    EXPECT_EQ(Pixel(100, 75), kBackdrop);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    int inkFrom;  // expected ink columns, roughly
    int inkTo;
    int inkTop;  // expected ink rows, roughly
    int inkBottom;
};

TEST_F(SdlDrawTest, LabelsAlignInTheirRectangle) {
    MakeCamera();
    // Rectangle x 10..190, y 10..90; "iii" is narrow and one line high.
    const AlignCase cases[] = {
        {"upper left", TextAlign::UpperLeft, 10, 40, 10, 40},
        {"middle centre", TextAlign::MiddleCenter, 80, 120, 35, 65},
        {"lower right", TextAlign::LowerRight, 160, 190, 60, 90},
    };
    auto font = PatternFont("default", "DejaVu Sans");
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = testing::MakeOverlayCanvas();
        RectTransform* rt = RectTransform::Create("Label", &canvas->transform());
        rt->SetSizeDelta({180, 80});
        auto* text = rt->sceneObject().AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(20);
        text->SetAlignment(c.align);
        text->SetText("iii");
        Draw();
        int left = kW, right = -1, top = kH, bottom = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(Pixel(x, y) == kBackdrop)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GE(left, c.inkFrom);
        EXPECT_LE(right, c.inkTo);
        EXPECT_GE(top, c.inkTop);
        EXPECT_LE(bottom, c.inkBottom);
        world_.DestroyNow(canvas->sceneObject());
    }
}

TEST_F(SdlDrawTest, LabelLinesBreakWhereTheLayoutBreaksThem) {
    MakeCamera();
    Canvas* canvas = testing::MakeOverlayCanvas();
    auto font = PatternFont("default", "DejaVu Sans");
    // 10 units a character at size 20: "aaaa bbbb" wraps after the space in 60.
    MeshText* label = MakeLabel(*canvas, "aaaa bbbb", font, {60, 80});
    label->SetFontSize(20);
    label->SetWordWrapping(true);
    ASSERT_EQ(label->lines().size(), 2u);
    Draw();
    const int firstLine = CountOther(70, 10, 60, 24, kBackdrop);
    const int secondLine = CountOther(70, 34, 60, 24, kBackdrop);
    EXPECT_GT(firstLine, 20);
    EXPECT_GT(secondLine, 20);
    label->SetWordWrapping(false);
    Draw();
    EXPECT_EQ(CountOther(0, 34, kW, 24, kBackdrop), 0);  // one line only
}

TEST_F(SdlDrawTest, SaveRendererPngWritesAPictureOfTheTarget) {
    WriteSolidPng("Red", kRed);
    MakeCamera();
    MakeSprite("Dot", "Red", {0, 0, 0});
    Draw();
    const std::filesystem::path file = content_.Path() / "shot.png";
    std::string error;
    ASSERT_TRUE(SaveRendererPng(offscreen_->renderer(), file.string(), error)) << error;
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    const Uint8* centre = px + 50 * rgba->pitch + 100 * 4;
    EXPECT_EQ(Color8(centre[0], centre[1], centre[2], centre[3]), kRed);
    const Uint8* corner = px;
    EXPECT_EQ(Color8(corner[0], corner[1], corner[2], corner[3]), kBackdrop);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);

    // A folder that does not exist: refused with the reason, nothing claimed.
    error.clear();
    EXPECT_FALSE(SaveRendererPng(offscreen_->renderer(), (content_.Path() / "no" / "shot.png").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SaveRendererPng(nullptr, (content_.Path() / "x.png").string(), error));
}

}  // namespace
}  // namespace engine
