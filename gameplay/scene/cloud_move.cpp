/*
 * Scatters clouds over the band at start, then moves each one by a small two-state cycle. A cloud
 * with moving set drifts until its x leaves xRange; it is then put at the opposite edge with
 * moving off and a wait in duration, and sets off again once that has run down. OnStart leaves
 * both at their defaults, so the first update starts the clouds at once. Height drives the rest:
 * scale, speed and wait all come from y.
 */
#include "gameplay/scene/cloud_move.h"

#include <algorithm>
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace Brinmor4 {

void CloudMove::OnStart() {
    BaseObject::OnStart();
    direction = engine::Random::Range(-1.0f, 1.0f) > 0.0f ? 1 : -1;
    clouds.clear();
    if (cloudTemplate.empty()) return;
    // The upper bound is exclusive for integers, so this gives 3 to 7, and the pick below stays a
    // valid index.
    const int count = engine::Random::Range(3, 8);
    for (int i = 0; i < count; ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(cloudTemplate.size()));
        engine::SceneObject* made = engine::Instantiate(cloudTemplate[static_cast<std::size_t>(pick)], &transform());
        if (!made) continue;
        made->SetActive(true);
        Cloud cloud;
        cloud.transform = engine::Ref<engine::Transform>(&made->transform());
        cloud.renderer = engine::Ref<engine::SpriteRenderer>(made->GetComponent<engine::SpriteRenderer>());
        // Clouds start 2 units inside the side edges: with the default range, x lies between -12
        // and 12 and y between -1 and 5.
        const float x = engine::Random::Range(xRange.x + 2.0f, xRange.y - 2.0f);
        const float y = engine::Random::Range(yRange.x, yRange.y - 2.0f);
        made->transform().SetPosition({x, y, 0.0f});
        const float s = ScaleAt(y);
        made->transform().SetLocalScale({s, s, s});
        clouds.push_back(cloud);
    }
}

void CloudMove::OnUpdate() {
    BaseObject::OnUpdate();
    const float dt = engine::Time::deltaTime();
    for (Cloud& cloud : clouds) {
        engine::Transform* t = cloud.transform.get();
        // A cloud whose object has been destroyed stays in the list and is skipped.
        if (!t) continue;
        if (!cloud.moving && cloud.duration <= 0.0f) {
            if (engine::SpriteRenderer* r = cloud.renderer.get())
                r->SetColor(engine::Color::white().WithAlpha(engine::Random::Range(0.6f, 1.0f)));
            cloud.moving = true;
        }
        if (cloud.moving) {
            engine::Vector3 p = t->position();
            if (p.x < xRange.x || p.x > xRange.y) {
                // The nearer edge is the one it left by. At x = 14.01 left is 28.01 and right
                // 0.01, so it goes to -14, which the strict test above does not count as outside.
                const float left = std::abs(p.x - xRange.x);
                const float right = std::abs(p.x - xRange.y);
                // The wait uses the old height, before the new y is drawn: leaving at y = 5 gives
                // 5 * 0.268 = 1.34 s.
                const float wait = std::clamp(std::abs(p.y) * 0.067f * 4.0f, 0.0f, 3.0f);
                const float y = engine::Random::Range(yRange.x, yRange.y - 2.0f);
                t->SetPosition({left < right ? xRange.y : xRange.x, y, p.z});
                const float s = ScaleAt(y);
                t->SetLocalScale({s, s, s});
                cloud.moving = false;
                cloud.duration = wait;
            } else {
                // At y = 5 the speed is 0.38 units per second. The lower clamp keeps clouds at or
                // below y = 0.2 moving at 0.092.
                p.x += dt * (std::clamp(p.y, 0.2f, 7.0f) * 0.06f + 0.08f) * static_cast<float>(direction);
                t->SetPosition(p);
            }
        }
        if (cloud.duration > 0.0f) cloud.duration -= dt;
    }
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::CloudMove, "Brinmor4.CloudMove") {
    t.Base<VyrGame::BaseObject>();
    t.Field("xRange", &Brinmor4::CloudMove::xRange);
    t.Field("yRange", &Brinmor4::CloudMove::yRange);
    t.Field("cloudTemplate", &Brinmor4::CloudMove::cloudTemplate);
}
