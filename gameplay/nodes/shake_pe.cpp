/*
 * Drives a camera's Shake effect from a behaviour tree in three phases. OnActionStart finds the
 * effect, fetches its configured intensity and notes the start time; OnTick compares the current
 * time with that start and writes the intensity for the phase. EndShake is the way out for
 * success. The configured intensities sit in one list shared by all ShakePE nodes.
 */
#include "gameplay/nodes/shake_pe.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "framework/effect/shake.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

namespace {
struct Remembered {
    engine::Ref<VyrGame::Shake> effect;
    float intensity = 0.0f;
};
std::vector<Remembered>& RememberedIntensities() {
    static std::vector<Remembered> list;
    return list;
}
}  // namespace

float ShakePE::ConfiguredIntensity(VyrGame::Shake& effect) {
    auto& list = RememberedIntensities();
    // Entries whose effect is gone are dropped first, so the address comparison below runs only
    // against live effects.
    std::erase_if(list, [](const Remembered& r) { return !r.effect; });
    for (const Remembered& r : list)
        if (r.effect.get() == &effect) return r.intensity;
    list.push_back({engine::Ref<VyrGame::Shake>(&effect), effect.GetIntensity()});
    return list.back().intensity;
}

void ShakePE::Apply(float value) {
    if (shake_) shake_->SetIntensity(value);
}

void ShakePE::EndShake() {
    Apply(0.0f);
    if (shake_) shake_->SetEnabled(false);
    TaskSuccess();
}

void ShakePE::OnActionStart() {
    shake_ = {};
    if (!camera) {
        engine::Log::Error("ShakePE: the camera is missing");
        TaskFailure();
        return;
    }
    auto* effect = camera->sceneObject().GetComponent<VyrGame::Shake>();
    if (effect == nullptr) {
        engine::Log::Error("ShakePE: the camera has no shake effect");
        TaskFailure();
        return;
    }
    shake_ = engine::Ref<VyrGame::Shake>(effect);
    // This must come before the node's first SetIntensity, as the value read at an effect's first
    // shake is the one kept.
    origidIntensity_ = ConfiguredIntensity(*effect);
    effect->SetEnabled(true);
    startTime_ = engine::Time::time();
    // A duration of 2 gives 0.4: up until 0.4 s, hold until 1.6 s, down until 2 s. A duration of 5
    // gives 1.0, cut to 0.5.
    transition_ = std::clamp(0.2f * duration, 0.0f, 0.5f);
    // Finishing here keeps OnTick from dividing by a transition of 0.
    if (duration <= 0.0f) EndShake();
}

TaskStatus ShakePE::OnTick() {
    if (_taskStatus != TaskStatus::Running) return _taskStatus;
    const double t = engine::Time::time();
    const double end = startTime_ + duration;
    // With a configured intensity of 0.8, a transition of 0.4 s and a frame of 0.02 s the step is
    // 0.04, so a ramp takes about 20 ticks.
    const float step = origidIntensity_ / transition_ * engine::Time::deltaTime();
    if (t > end) {
        EndShake();
    } else if (t < startTime_ + transition_) {
        intensity += step;
        Apply(intensity);
    } else if (t < end - transition_) {
        Apply(origidIntensity_);
    } else {
        intensity -= step;
        Apply(intensity);
    }
    return _taskStatus;
}

// Started at 10, paused at 11 and resumed at 14, startTime_ becomes 13, so one second still counts
// as elapsed.
void ShakePE::OnPaused(bool paused) {
    BaseTreeAction::OnPaused(paused);
    if (paused)
        pauseTime_ = engine::Time::time();
    else
        startTime_ += engine::Time::time() - pauseTime_;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::ShakePE, "Brinmor4.Nodes.ShakePE") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("camera", &Brinmor4::Nodes::ShakePE::camera);
    t.Field("duration", &Brinmor4::Nodes::ShakePE::duration);
    t.Field("intensity", &Brinmor4::Nodes::ShakePE::intensity);
}
