/*
 * Lets behaviour trees drive the screen cover, canvas groups and camera sizes. A timed node starts
 * its effect in OnActionStart and stays running; a callback from the effect, or a check in OnTick,
 * later ends it with success. Such a callback can outlive its node, so it holds only a weak
 * pointer to a token the node owns and does nothing once that token is gone. A missing target is
 * logged and fails a timed node at its start.
 */
#include "gameplay/nodes/camera_nodes.h"

#include <vector>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "gameplay/scene/camera_ext.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

TaskStatus CameraFadeColor::OnTick() {
    // Without a cover there is nothing to colour, and the node still succeeds so that the tree
    // goes on.
    if (VyrGame::Visitor::CameraFade) VyrGame::Visitor::CameraFade->SetColor(color);
    return TaskStatus::Success;
}

void CameraFadeNode::OnActionStart() {
    auto fade = VyrGame::Visitor::CameraFade;
    if (!fade) {
        engine::Log::Error(typeName() + ": there is no camera fade");
        TaskFailure();
        return;
    }
    // A new flag for each run: replacing the old one frees it, so a late completion from an
    // earlier run finds its weak pointer expired and cannot end this run.
    done_ = std::make_shared<bool>(false);
    std::weak_ptr<bool> flag = done_;
    StartFade([flag] {
        if (auto f = flag.lock()) *f = true;
    });
}

TaskStatus CameraFadeNode::OnTick() {
    if (_taskStatus == TaskStatus::Running && done_) {
        // A later fade replaces this one's completion: its end (the cover at
        // rest) ends this node too.
        auto fade = VyrGame::Visitor::CameraFade;
        if (*done_ || !fade || !fade->IsBusy()) {
            // Dropping the flag cuts off a completion that is still to come.
            done_.reset();
            TaskSuccess();
        }
    }
    return _taskStatus;
}

void CameraFadeLightToDark::StartFade(std::function<void()> done) {
    // The caller has already checked that the cover exists, so it is used here without a test.
    VyrGame::Visitor::CameraFade->FadeIn(duration, std::move(done));
}

void CameraFadeDarkToLight::StartFade(std::function<void()> done) {
    VyrGame::Visitor::CameraFade->AlphaFadeOut(duration, std::move(done));
}

void CanvasFade::OnActionStart() {
    if (!_canvasGroup) {
        engine::Log::Error("CanvasFade: the canvas group is missing");
        TaskFailure();
        return;
    }
    // Two tweens on one alpha would pull against each other, so the old ones go first.
    engine::KillTweens(_canvasGroup.get());
    auto tween = engine::TweenAlpha(*_canvasGroup, forward ? 0.0f : 1.0f, duration);
    std::weak_ptr<bool> alive = alive_;
    // OnKill runs at every end, completed or killed by a later tween.
    tween->OnKill([this, alive] {
        // Only a mark is set here; OnTick turns it into success, so the node's status changes
        // during its own tick.
        if (alive.lock()) complete = true;
    });
}

TaskStatus CanvasFade::OnTick() {
    if (_taskStatus == TaskStatus::Running && complete) TaskSuccess();
    return _taskStatus;
}

void TweenCameraSize::OnActionStart() {
    if (!camera) {
        engine::Log::Error("TweenCameraSize: the camera is missing");
        TaskFailure();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto tween = CameraExt::TweenOrthoSizeTo(*camera, toSize, duration);
    tween->OnKill([this, alive] {
        // The status test keeps a tween that ends after the node was finished from changing its
        // result. There is no OnTick here, so this callback alone brings the success.
        if (alive.lock() && _taskStatus == TaskStatus::Running) TaskSuccess();
    });
    // The scene and top cameras follow along with no callback, so only the tween of the node's own
    // camera decides when it ends.
    std::vector<engine::Camera*> others{VyrGame::Visitor::SceneCamera(), VyrGame::Visitor::TopCamera.get()};
    for (std::size_t i = 0; i < others.size(); ++i) {
        engine::Camera* other = others[i];
        // Skips absent cameras and repeats. If the scene camera is also the top camera, the second
        // entry equals the first and is passed over, so no camera gets two tweens.
        if (other == nullptr || other == camera.get() || (i == 1 && other == others[0])) continue;
        CameraExt::TweenOrthoSizeTo(*other, toSize, duration);
    }
}

}  // namespace Brinmor4::Nodes

// The names registered from here on are the keys that tree data uses for the fields, so renaming
// one breaks the trees that set it.
ENGINE_REFLECT(Brinmor4::Nodes::CameraFadeColor, "Brinmor4.Nodes.CameraFadeColor") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("color", &Brinmor4::Nodes::CameraFadeColor::color);
}
ENGINE_REFLECT(Brinmor4::Nodes::CameraFadeNode, "Brinmor4.Nodes.CameraFadeNode") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("duration", &Brinmor4::Nodes::CameraFadeNode::duration);
}
ENGINE_REFLECT(Brinmor4::Nodes::CameraFadeLightToDark, "Brinmor4.Nodes.CameraFadeLightToDark") {
    t.Base<Brinmor4::Nodes::CameraFadeNode>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(Brinmor4::Nodes::CameraFadeDarkToLight, "Brinmor4.Nodes.CameraFadeDarkToLight") {
    t.Base<Brinmor4::Nodes::CameraFadeNode>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(Brinmor4::Nodes::CanvasFade, "Brinmor4.Nodes.CanvasFade") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("_canvasGroup", &Brinmor4::Nodes::CanvasFade::_canvasGroup);
    t.Field("duration", &Brinmor4::Nodes::CanvasFade::duration);
    t.Field("forward", &Brinmor4::Nodes::CanvasFade::forward);
}
ENGINE_REFLECT(Brinmor4::Nodes::TweenCameraSize, "Brinmor4.Nodes.TweenCameraSize") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("camera", &Brinmor4::Nodes::TweenCameraSize::camera);
    t.Field("toSize", &Brinmor4::Nodes::TweenCameraSize::toSize);
    t.Field("duration", &Brinmor4::Nodes::TweenCameraSize::duration);
}
