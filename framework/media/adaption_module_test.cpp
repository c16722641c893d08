/*
 * Checks that cameras and canvas fit the screen at creation and after a resize, and that lost or
 * missing objects are tolerated. The tests set a fake screen size, build cameras and a canvas in
 * the fixture's world, create the module and read back the orthographic sizes, the scaler's match
 * and the canvas rectangle. Screen, Visitor and VyrUtils hold state shared between tests, so the
 * order of setup matters. The last two tests cover FullSizeFitter, which depends on the module
 * stored in Visitor::Adaption.
 */
#include "framework/media/adaption_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/testing/temp_folder.h"
#include "engine/res/content_path.h"

#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_utils.h"
#include "framework/media/full_size_fitter.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class AdaptionTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Screen size and the VyrUtils state are global, so they are reset before and after a
        // test; otherwise a size set by one test would decide the fit in the next.
        engine::Screen::ResetForTests();
        VyrUtils::Internal_Reset();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        engine::Screen::ResetForTests();
        VyrUtils::Internal_Reset();
    }

    engine::Camera* MakeCamera(const char* name) {
        engine::Camera* camera = world().CreateObject(name)->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Size 1 differs from the fitted sizes expected below, so a camera that was never adapted
        // cannot pass by chance.
        camera->SetOrthographicSize(1.0f);
        return camera;
    }
    engine::Canvas* MakeCanvas() {
        engine::RectTransform* root = engine::RectTransform::Create("Canvas");
        engine::Canvas* canvas = root->sceneObject().AddComponent<engine::Canvas>();
        // The scaler must be on the object before the module is created, because binding already
        // adapts the canvas.
        root->sceneObject().AddComponent<engine::CanvasScaler>();
        return canvas;
    }
};

TEST_F(AdaptionTest, CameraSizeAndCanvasMatchForTheGameScreens) {
    struct Case {
        int width;
        float cameraSize;
        float match;
        float canvasWidth;
        float canvasHeight;
    };
    // For 1440x1080 the aspect is 1.333, below the design's 1.778, so the width decides: 1920 / (2
    // * 1.333) / 100 = 7.2. The other rows fit the height: 1080 / 2 / 100 = 5.4.
    const Case cases[] = {
        {1920, 5.4f, 1.0f, 1920.0f, 1080.0f},  // same aspect as the design: fit the height
        {2400, 5.4f, 1.0f, 2400.0f, 1080.0f},  // wider: fit the height, the canvas grows wide
        {1440, 7.2f, 0.0f, 1920.0f, 1440.0f},  // narrower: fit the width, the canvas grows tall
        {2340, 5.4f, 1.0f, 2340.0f, 1080.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, 1080);
        engine::Camera* root = MakeCamera("RootCamera");
        engine::Camera* top = MakeCamera("TopCamera");
        // Set before Create, since the first fit happens during binding and would otherwise miss
        // this camera.
        Visitor::TopCamera = engine::Ref<engine::Camera>(top);
        engine::Canvas* canvas = MakeCanvas();

        auto module = AdaptionModule::Create(root, canvas);

        EXPECT_NEAR(root->orthographicSize(), c.cameraSize, 1e-4f);
        EXPECT_NEAR(top->orthographicSize(), c.cameraSize, 1e-4f);
        EXPECT_EQ(module->RootCamera(), root);
        EXPECT_EQ(module->RootCanvas(), canvas);
        auto* scaler = canvas->sceneObject().GetComponent<engine::CanvasScaler>();
        EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1920.0f, 1080.0f));
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
        engine::Vector2 size = canvas->rectTransform()->rect().size();
        EXPECT_NEAR(size.x, c.canvasWidth, 0.5f);
        EXPECT_NEAR(size.y, c.canvasHeight, 0.5f);
    }
}

// What the adaption left on the cameras and the canvas.
struct Fit {
    float rootSize, topSize, match, canvasWidth, canvasHeight;
};

// The expected values come from a second module created directly at the final size, so the test
// holds for any pair of sizes without worked-out numbers.
TEST_F(AdaptionTest, AResizedScreenFitsAsIfTheGameHadStartedAtThatSize) {
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    const Case cases[] = {
        {1920, 1080, 2400, 1080},  // wider: still by height, the canvas grows wide
        {1920, 1080, 1440, 1080},  // narrower: switches to fitting the width
        {1440, 1080, 1920, 1080},  // and back to fitting the height
        {2400, 1080, 1440, 1080},
        {1920, 1080, 1080, 1920},  // turned on its side
    };
    // Makes a fresh set of objects, lets the given function size the screen and create the module,
    // then measures. The local module stays alive until the values are read, so its listener is
    // still registered during the resize.
    auto fitAfter = [&](auto&& sizeTheScreen) {
        engine::Camera* root = MakeCamera("RootCamera");
        engine::Camera* top = MakeCamera("TopCamera");
        Visitor::TopCamera = engine::Ref<engine::Camera>(top);
        engine::Canvas* canvas = MakeCanvas();
        auto module = sizeTheScreen(root, canvas);
        auto* scaler = canvas->sceneObject().GetComponent<engine::CanvasScaler>();
        const engine::Vector2 size = canvas->rectTransform()->rect().size();
        return Fit{root->orthographicSize(), top->orthographicSize(), scaler->matchWidthOrHeight(), size.x, size.y};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " +
                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight));
        const Fit started = fitAfter([&](engine::Camera* root, engine::Canvas* canvas) {
            engine::Screen::SetSize(c.toWidth, c.toHeight);
            return AdaptionModule::Create(root, canvas);
        });
        // The module exists before the second SetSize, so the new fit can come only from the size
        // listener.
        const Fit resized = fitAfter([&](engine::Camera* root, engine::Canvas* canvas) {
            engine::Screen::SetSize(c.fromWidth, c.fromHeight);
            auto module = AdaptionModule::Create(root, canvas);
            engine::Screen::SetSize(c.toWidth, c.toHeight);
            return module;
        });
        EXPECT_NEAR(resized.rootSize, started.rootSize, 1e-4f);
        EXPECT_NEAR(resized.topSize, started.topSize, 1e-4f);
        EXPECT_EQ(resized.match, started.match);
        EXPECT_NEAR(resized.canvasWidth, started.canvasWidth, 0.5f);
        EXPECT_NEAR(resized.canvasHeight, started.canvasHeight, 0.5f);
    }
}

TEST_F(AdaptionTest, ResizesAfterTheModuleOrItsObjectsAreGoneAreHarmless) {
    engine::LogCapture log;
    engine::Screen::SetSize(1920, 1080);
    engine::Camera* kept = MakeCamera("KeptCamera");
    {
        // The module has no other owner, so it is destroyed at the closing brace and its
        // destructor removes the listener.
        auto module = AdaptionModule::Create(kept, MakeCanvas());
    }
    engine::Screen::SetSize(1440, 1080);  // the module is gone: nothing follows
    // Had the camera followed the resize to 1440x1080, its size would be 7.2.
    EXPECT_NEAR(kept->orthographicSize(), 5.4f, 1e-4f);

    engine::Camera* root = MakeCamera("RootCamera");
    engine::Canvas* canvas = MakeCanvas();
    // Here the module stays alive in Visitor::Adaption while the camera and canvas go, the reverse
    // of the case above. Readapt then has to skip both halves.
    Visitor::Adaption = AdaptionModule::Create(root, canvas);
    world().DestroyNow(root->sceneObject());
    world().DestroyNow(canvas->sceneObject());
    engine::Screen::SetSize(2400, 1080);
    EXPECT_EQ(Visitor::Adaption->RootCamera(), nullptr);
    EXPECT_EQ(Visitor::Adaption->RootCanvas(), nullptr);
    // The log must stay free of complaints from the adaption classes and from the screen's
    // listener handling.
    EXPECT_FALSE(log.Contains("Adaption"));
    EXPECT_FALSE(log.Contains("Screen size listener"));
}

TEST_F(AdaptionTest, DesignSizeComesFromTheSettings) {
    engine::testing::TempFolder content;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the settings can be read from it.
    std::ofstream(content / "VyrSetting.json")
        << R"({"type": "VyrGame.VyrSetting", "fields": {"designWidth": 1280, "designHeight": 720}})";
    // The content root is global as well; it is put back at the end so later tests find their own
    // content.
    auto previousRoot = engine::ContentPath::Root();
    engine::ContentPath::SetRoot(content.Path());
    engine::Screen::SetSize(1280, 1024);  // narrower than the design: fit the width
    engine::Camera* root = MakeCamera("RootCamera");
    engine::Canvas* canvas = MakeCanvas();

    // The returned module is dropped at once. That is enough here, because the fit made during
    // binding stays on the camera and the canvas.
    AdaptionModule::Create(root, canvas);

    // The aspect is 1280 / 1024 = 1.25, so the size is 1280 / 2.5 / 100 = 5.12; fitting the height
    // of 720 would give 3.6.
    EXPECT_NEAR(root->orthographicSize(), 1280.0f / (2.0f * 1280.0f / 1024.0f) * 0.01f, 1e-4f);
    auto* scaler = canvas->sceneObject().GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1280.0f, 720.0f));
    engine::ContentPath::SetRoot(previousRoot);
}

TEST_F(AdaptionTest, MissingPartsAreLoggedAndTheRestStillAdapts) {
    engine::LogCapture log;
    engine::Camera* root = MakeCamera("RootCamera");
    // This canvas is made without MakeCanvas so that it lacks a scaler. The camera half must still
    // be fitted, to 5.4 at the screen's reset size.
    engine::RectTransform* bare = engine::RectTransform::Create("BareCanvas");
    engine::Canvas* canvas = bare->sceneObject().AddComponent<engine::Canvas>();

    auto module = AdaptionModule::Create(root, canvas);
    EXPECT_NEAR(root->orthographicSize(), 5.4f, 1e-4f);
    EXPECT_TRUE(log.Contains("CanvasAdaption: the root canvas has no canvas scaler"));

    // Even with both arguments null a module is returned, and its accessors give null instead of
    // failing.
    auto none = AdaptionModule::Create(nullptr, nullptr);
    EXPECT_EQ(none->RootCamera(), nullptr);
    EXPECT_EQ(none->RootCanvas(), nullptr);
    EXPECT_TRUE(log.Contains("AdaptionModule: no root camera to adapt"));
}

TEST_F(AdaptionTest, FullSizeFitterWaitsForTheModuleThenFollowsTheCanvas) {
    engine::Screen::SetSize(2400, 1080);
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", canvas->rectTransform());
    panel->SetSizeDelta({100.0f, 100.0f});
    auto* fitter = panel->sceneObject().AddComponent<FullSizeFitter>();
    fitter->expandX = 10.0f;
    fitter->expandY = -20.0f;

    // Two frames pass without a module in Visitor::Adaption, and the panel must keep the size set
    // by hand.
    Step(2);
    EXPECT_EQ(panel->rect().size(), engine::Vector2(100.0f, 100.0f));  // no module yet

    Visitor::Adaption = AdaptionModule::Create(MakeCamera("RootCamera"), canvas);
    Step();
    engine::Vector2 size = panel->rect().size();
    // The canvas is 2400x1080 at this screen size, and the expand values are added to it: 2400 +
    // 10 and 1080 - 20.
    EXPECT_NEAR(size.x, 2410.0f, 0.5f);
    EXPECT_NEAR(size.y, 1060.0f, 0.5f);
}

TEST_F(AdaptionTest, FullSizeFitterOnStartSizesOnlyOnce) {
    engine::Screen::SetSize(1920, 1080);
    engine::Canvas* canvas = MakeCanvas();
    Visitor::Adaption = AdaptionModule::Create(MakeCamera("RootCamera"), canvas);
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", canvas->rectTransform());
    auto* fitter = panel->sceneObject().AddComponent<FullSizeFitter>();
    fitter->excuteCondition = FullSizeFitter::ExcuteCondition::onStart;

    Step();
    EXPECT_NEAR(panel->rect().width, 1920.0f, 0.5f);
    // A size set by hand after the first fit shows whether the fitter runs again: with onStart the
    // 50x50 must survive further frames.
    panel->SetSizeDelta({50.0f, 50.0f});
    Step(2);
    EXPECT_EQ(panel->rect().size(), engine::Vector2(50.0f, 50.0f));
}

}  // namespace
}  // namespace VyrGame
