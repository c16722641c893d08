// Headless frames: a scene of plain components that each have an update
// (10,000 and 100,000 of them), and a level-like scene of sprites under a
// camera (1,000 and 10,000, each with a box collider on a body, and a canvas
// of tinted images under a group). Per-item costs are reported as
// items_per_second; scripts/ratios.sh sets them against the 16.7 ms budget.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void OnUpdate() override { angle += 90.0f * engine::Time::deltaTime(); }
};

void BuildComponents(engine::World& world, int count) {
    for (int i = 0; i < count / 100; ++i) {
        engine::SceneObject* group = world.CreateObject("Group" + std::to_string(i));
        for (int j = 0; j < 100; ++j)
            world.CreateObject("Item", &group->transform())->AddComponent<Spinner>();
    }
}

void BM_HeadlessFrame10kComponents(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    BuildComponents(world, 10000);
    world.Step();  // first-frame hooks
    for (auto _ : state) world.loop().RunFrame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HeadlessFrame10kComponents)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameComponents(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    BuildComponents(world, count);
    world.Step();
    for (auto _ : state) world.loop().RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeadlessFrameComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Sprites in rows of 80 under one camera (the first thousand about half in
// its view, the rest above it), each
// on a body with a box collider; a tenth of them move every frame. A canvas
// holds one tinted image per ten sprites under a half-transparent group.
void BM_HeadlessFrameSprites(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const int count = static_cast<int>(state.range(0));
    engine::Screen::SetSize(1920, 1080);
    engine::World world;
    engine::SceneObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    auto sprite = engine::Sprite::Create("Images/Tile", {32, 32});
    std::vector<engine::Transform*> moving;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* holder = world.CreateObject("Prop");
        holder->AddComponent<engine::Body2D>();
        holder->transform().SetPosition({-18.0f + 0.45f * static_cast<float>(i % 80),
                                         -4.8f + 0.4f * static_cast<float>(i / 80), 0.0f});
        engine::SceneObject* o = world.CreateObject("Sprite", &holder->transform());
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(i % 7);
        o->AddComponent<engine::BoxShape2D>()->SetSize({0.3f, 0.3f});
        if (i % 10 == 0) moving.push_back(&holder->transform());
    }
    engine::RectTransform* root = engine::RectTransform::Create("Canvas");
    root->sceneObject().AddComponent<engine::Canvas>()->ApplyScreenNow();
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", root);
    panel->sceneObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    for (int i = 0; i < count / 10; ++i) {
        engine::RectTransform* rt = engine::RectTransform::Create("Image", panel);
        rt->SetSizeDelta({40, 40});
        rt->sceneObject().AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 0.8f, 0.6f, 1.0f));
    }
    world.Step();
    float phase = 0.0f;
    for (auto _ : state) {
        phase = -phase + 0.01f;
        for (engine::Transform* t : moving) t->Translate({phase, 0.0f, 0.0f});
        world.loop().RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeadlessFrameSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
