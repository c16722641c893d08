// Drawing a frame offscreen at 1920x1080 with the SDL scene renderer: 1,000
// sprites under an orthographic camera and 200 labels on an overlay canvas.
// The steady case reuses the labels' line pictures from frame to frame; the
// changing case gives every label a new text each frame, so every line is
// shaped and drawn again.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_scene_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/text/font_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int kSprites = 1000;
constexpr int kLabels = 200;

// Both benchmarks measure this one world, built whole in the constructor so that none of the
// set-up is timed. The labels are kept as plain pointers to components that live on scene objects,
// so they are good only as long as those objects. Members go in reverse order of declaration: the
// world is destroyed before the temporary folder its picture came from.
struct Scene {
    engine::testing::TempFolder content;
    engine::World world;
    std::vector<engine::MeshText*> labels;

    Scene() {
        engine::Screen::SetSize(kW, kH);
        engine::ContentPath::SetRoot(content.Path());
        engine::Resources::Clear();
        engine::Texture2D picture(32, 32);
        // With x and y at most 31, x * 8 and y * 8 reach 248 and still fit a byte. The first row
        // and first column get alpha 0 and the rest 255, so the picture has both clear and solid
        // pixels.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture.SetPixel(x, y, engine::Color8(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                                                      128, static_cast<std::uint8_t>(x == 0 || y == 0 ? 0 : 255)));
        const auto png = picture.EncodePng();
        std::filesystem::create_directories(content.Path() / "Images");
        // Written under the content root set above as Images/Tile.png; the sprite below names it
        // without the extension.
        engine::WriteFileAtomic(content.Path() / "Images" / "Tile.png",
                                std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));

        engine::SceneObject* cam = world.CreateObject("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        auto sprite = engine::Sprite::Create("Images/Tile", {32, 32});
        for (int i = 0; i < kSprites; ++i) {
            engine::SceneObject* o = world.CreateObject("Sprite");
            // A grid of 40 columns and 25 rows. Sprite 0 is at (-9, -4.8); sprite 999 has column
            // 39 and row 24, which gives (8.55, 4.8).
            o->transform().SetPosition({-9.0f + 0.45f * static_cast<float>(i % 40),
                                        -4.8f + 0.4f * static_cast<float>(i / 40), 0.0f});
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(sprite);
            // Orders run 0 to 6 and repeat, so neighbours in a row differ and the drawing order is
            // not simply the order of creation.
            r->SetSortingOrder(i % 7);
        }

        auto font = std::make_shared<engine::FontAsset>();
        font->SetPattern("default", "DejaVu Sans");
        engine::RectTransform* root = engine::RectTransform::Create("Canvas");
        root->sceneObject().AddComponent<engine::Canvas>()->ApplyScreenNow();
        for (int i = 0; i < kLabels; ++i) {
            engine::RectTransform* rt = engine::RectTransform::Create("Label", root);
            rt->SetSizeDelta({180, 40});
            // Ten columns and twenty rows, from (-860, -500) to (850, 450). The steps of 190 and
            // 50 leave a gap of 10 between labels of 180 by 40.
            rt->SetAnchoredPosition({-860.0f + 190.0f * static_cast<float>(i % 10),
                                     -500.0f + 50.0f * static_cast<float>(i / 10)});
            auto* label = rt->sceneObject().AddComponent<engine::MeshText>();
            label->SetFont(font);
            label->SetFontSize(20);
            label->SetText("Label " + std::to_string(i));
            labels.push_back(label);
        }
    }
    // Runs before the members are destroyed, so the resources are cleared while the world and the
    // folder still exist.
    ~Scene() { engine::Resources::Clear(); }
};

void BM_DrawSpritesAndLabels(benchmark::State& state) {
    Scene scene;
    // The renderer is built on the target's own renderer, so it must be declared after the target
    // and is then destroyed before it.
    engine::SdlOffscreen target(kW, kH);
    engine::SdlSceneRenderer renderer(target.renderer());
    renderer.Draw(scene.world, kW, kH);  // textures and line pictures made once
    for (auto _ : state) renderer.Draw(scene.world, kW, kH);
}
BENCHMARK(BM_DrawSpritesAndLabels)->Unit(benchmark::kMillisecond);

void BM_DrawWithNewLabelTexts(benchmark::State& state) {
    Scene scene;
    engine::SdlOffscreen target(kW, kH);
    engine::SdlSceneRenderer renderer(target.renderer());
    long long frame = 0;
    for (auto _ : state) {
        // Making the strings and setting them is kept out of the measured time; what the new texts
        // cost inside Draw is still counted.
        state.PauseTiming();
        ++frame;
        // There are fewer than 1000 labels, so no text comes twice: frame 1 gives 1000 to 1199,
        // frame 2 gives 2000 to 2199.
        for (std::size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->SetText("Score " + std::to_string(frame * 1000 + static_cast<long long>(i)));
        state.ResumeTiming();
        renderer.Draw(scene.world, kW, kH);
    }
}
BENCHMARK(BM_DrawWithNewLabelTexts)->Unit(benchmark::kMillisecond);

}  // namespace
