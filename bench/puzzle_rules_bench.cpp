// The per-frame rule work of two puzzles:
//   - the ball field: one fixed step of the ball (its move and the rule step
//     over four baffles, the chamber walls, a dot and the goal), with every
//     baffle left as the scene sets it, so the ball bounces on for ever;
//   - a full star map: sixteen pieces of three points and two lines each,
//     all awake on the map; one drop (snap, point overlaps against every
//     other point, line crossings against every other line) and the solved
//     check over the whole board.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "gameplay/minigames/mg_ball.h"
#include "gameplay/minigames/mg_star.h"

namespace {

using engine::Vector3;

engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(at);
    return o;
}

void BM_BallFixedStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    engine::SceneObject* game = Child(nullptr, "Game", {});
    game->SetActive(false);
    auto* ball = game->AddComponent<Brinmor4::MGBall>();
    ball->miniGameID = "L_p11_1_Game";
    auto* red = Child(game, "RedObj", {-7, 0, 0})->AddComponent<Brinmor4::RedObj>();
    red->speed = 5.0f;
    Child(Child(game, "Blues", {}), "Dot", {2, -1.8f, 0})->AddComponent<Brinmor4::BlueObj>();
    Child(game, "Goal", {7, 0, 0});
    for (Vector3 at : {Vector3(-2, 0, 0), Vector3(-2, -1.8f, 0), Vector3(5, -1.8f, 0), Vector3(5, 0, 0)})
        ball->baffleObjs.emplace_back(Child(game, "Baffle", at)->AddComponent<Brinmor4::BaffleObj>());
    game->SetActive(true);
    world.Step(1);
    ball->OnGameStart();
    for (auto _ : state) {
        red->Advance(0.02f);
        benchmark::DoNotOptimize(red->transform().position());
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BallFixedStep);

void BM_StarDropOnAFullMap(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    engine::SceneObject* game = Child(nullptr, "Game", {});
    auto* map = Child(game, "Map", {})->AddComponent<Brinmor4::MapStar>();
    map->mapCircle.radius = 6.0f;
    engine::SceneObject* root = Child(game, "star", {});
    std::vector<Brinmor4::DragStar*> pieces;
    for (int i = 0; i < 16; ++i) {
        const Vector3 at(-2.4f + 1.6f * static_cast<float>(i % 4), -2.4f + 1.6f * static_cast<float>(i / 4), 0);
        engine::SceneObject* piece = Child(root, "Piece", at);
        auto* drag = piece->AddComponent<Brinmor4::DragStar>();
        drag->handle = map;
        engine::SceneObject* a = Child(piece, "A", {0, 0, 0});
        a->AddComponent<Brinmor4::StarPoint>()->pointType = Brinmor4::PointType::Star;
        engine::SceneObject* b = Child(piece, "B", {0.6f, 0, 0});
        b->AddComponent<Brinmor4::StarPoint>()->pointType = Brinmor4::PointType::PathPoint;
        engine::SceneObject* c = Child(piece, "C", {0, 0.6f, 0});
        c->AddComponent<Brinmor4::StarPoint>()->pointType = Brinmor4::PointType::Star;
        for (engine::SceneObject* end : {b, c}) {
            auto* path = Child(piece, "Line", {})->AddComponent<Brinmor4::StarPath>();
            path->start = &a->transform();
            path->end = &end->transform();
        }
        pieces.push_back(drag);
    }
    for (auto* piece : pieces) {
        for (const auto& p : piece->points()) map->AddPoint(*p);
        for (const auto& p : piece->paths()) map->AddPath(*p);
    }
    world.Step(1);
    for (auto* piece : pieces) map->AdsorbAndSetValue(*piece);
    Brinmor4::DragStar& dropped = *pieces[5];
    const Vector3 rest = dropped.transform().position();
    for (auto _ : state) {
        dropped.transform().SetPosition(rest);
        map->AdsorbAndSetValue(dropped);
        benchmark::DoNotOptimize(map->IsClear());
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_StarDropOnAFullMap);

}  // namespace
