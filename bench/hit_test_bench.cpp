// Hit-testing one pointer position against 1,000 UI rectangles on an overlay
// canvas and against 1,000 2D colliders under an orthographic camera, the
// way the UI event system does it for every pointer each frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/picker.h"
#include "engine/input/ui_event_system.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_tester.h"

namespace {

constexpr int kCount = 1000;

// A 40 x 25 grid of 40 x 40 px buttons over the screen.
void MakeUi(engine::World& world) {
    (void)world;
    engine::RectTransform* root = engine::RectTransform::Create("Canvas");
    root->sceneObject().AddComponent<engine::Canvas>()->ApplyScreenNow();
    root->sceneObject().AddComponent<engine::UiHitTester>();
    for (int i = 0; i < kCount; ++i) {
        engine::RectTransform* r = engine::RectTransform::Create("Button", root);
        r->SetSizeDelta({40, 40});
        r->SetAnchoredPosition({-960.0f + 24.0f + 48.0f * static_cast<float>(i % 40),
                                -540.0f + 22.0f + 43.0f * static_cast<float>(i / 40)});
        r->sceneObject().AddComponent<engine::Image>();
    }
}

// A 40 x 25 grid of 0.3-unit boxes in front of an orthographic camera.
engine::Camera* MakeColliders(engine::World& world) {
    engine::SceneObject* cam = world.CreateObject("Camera");
    cam->SetTag("Main");
    cam->transform().SetPosition({0, 0, -10});
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::Picker2D>();
    for (int i = 0; i < kCount; ++i) {
        engine::SceneObject* o = world.CreateObject("Prop");
        o->transform().SetPosition({-8.0f + 0.4f * static_cast<float>(i % 40), -4.8f + 0.4f * static_cast<float>(i / 40), 0});
        o->AddComponent<engine::BoxShape2D>()->SetSize({0.3f, 0.3f});
    }
    return camera;
}

void BM_HitTest1000UiRects(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Screen::ResetForTests();
    engine::World world;
    MakeUi(world);
    world.Step();
    engine::Vector2 p(984, 538);  // on a button and on a collider
    std::size_t hits = 0;
    for (auto _ : state) {
        std::vector<engine::UiHit> out = engine::UiHitTester::RaycastOverlays(p);
        hits += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HitTest1000UiRects)->Unit(benchmark::kMicrosecond);

void BM_HitTest1000Colliders(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Screen::ResetForTests();
    engine::World world;
    engine::Camera* camera = MakeColliders(world);
    world.Step();
    engine::Picker2D* picker = camera->GetComponent<engine::Picker2D>();
    engine::Vector2 p(984, 538);  // on a button and on a collider
    for (auto _ : state) {
        std::vector<engine::PointerHit> out = picker->Raycast(p);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HitTest1000Colliders)->Unit(benchmark::kMicrosecond);

void BM_PointQuery1000Colliders(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    MakeColliders(world);
    world.Step();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint({0.0f, 0.0f}));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PointQuery1000Colliders)->Unit(benchmark::kMicrosecond);

// Both together through the event system's full ordering.
void BM_EventSystemRaycastAll(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Screen::ResetForTests();
    engine::World world;
    MakeUi(world);
    MakeColliders(world);
    auto* events = world.CreateObject("EventDispatcher")->AddComponent<engine::UiEventSystem>();
    world.Step();
    engine::Vector2 p(984, 538);  // on a button and on a collider
    for (auto _ : state) {
        std::vector<engine::PointerHit> out = events->RaycastAll(p);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kCount);
}
BENCHMARK(BM_EventSystemRaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace
