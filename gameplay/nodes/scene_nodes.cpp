/*
 * Switches scene objects, starts trees and changes scenes from within a behaviour tree. The show
 * and hide nodes share one helper and differ only in the flag and name they pass. JumpScene works
 * in two halves: OnTick hands the level manager a request together with OnSceneLoaded, and that
 * callback later restores the picture without the node taking part.
 */
#include "gameplay/nodes/scene_nodes.h"

#include "engine/bt/tree_component.h"
#include "engine/core/any.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/level/load_scene_args.h"
#include "game/utility/game_utility.h"
#include "gameplay/scene/camera_ext.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

TaskStatus EnableTree::OnTick() {
    if (!tree) {
        engine::Log::Error("EnableTree: the tree is missing");
        return TaskStatus::Failure;
    }
    tree->Run();
    return TaskStatus::Success;
}

namespace {
// The node name serves only the log line, where it tells a failed show from a failed hide.
TaskStatus SetShown(const char* node, const engine::Ref<engine::SceneObject>& target, bool active) {
    if (!target) {
        engine::Log::Error(std::string(node) + ": the scene object is missing");
        return TaskStatus::Failure;
    }
    target->SetActive(active);
    return TaskStatus::Success;
}
}  // namespace

TaskStatus ShowSceneObject::OnTick() { return SetShown("ShowSceneObject", target.Value(), true); }

TaskStatus HideSceneObject::OnTick() { return SetShown("HideSceneObject", target.Value(), false); }

// Static, so the callback needs no JumpScene instance, which may be gone by the time the load
// ends. The fade and the cameras are looked up here, at call time, and one that is absent is
// skipped.
void JumpScene::OnSceneLoaded() {
    if (VyrGame::Visitor::CameraFade) VyrGame::Visitor::CameraFade->FadeOut(0.4f);
    const float preferred = GameUtility::CameraPreferredOrthoSize;
    if (engine::Camera* scene = VyrGame::Visitor::SceneCamera())
        CameraExt::TweenOrthoSizeTo(*scene, preferred, 0.5f);
    engine::Camera* top = VyrGame::Visitor::TopCamera.get();
    // When both lookups give the same camera the second tween is left out, so one camera does not
    // get two size tweens at once.
    if (top != nullptr && top != VyrGame::Visitor::SceneCamera()) CameraExt::TweenOrthoSizeTo(*top, preferred, 0.5f);
}

TaskStatus JumpScene::OnTick() {
    if (!VyrGame::Visitor::Level) {
        engine::Log::Error("JumpScene: there is no level manager");
        return TaskStatus::Failure;
    }
    // Success means that the load was requested; the tree can go on before the new scene is there.
    VyrGame::Visitor::Level->LoadScene(targetScene, engine::Any(LoadSceneArgs(&JumpScene::OnSceneLoaded)));
    return TaskStatus::Success;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::EnableTree, "Brinmor4.Nodes.EnableTree") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("tree", &Brinmor4::Nodes::EnableTree::tree);
}
ENGINE_REFLECT(Brinmor4::Nodes::Success, "Brinmor4.Nodes.Success") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(Brinmor4::Nodes::ShowSceneObject, "Brinmor4.Nodes.ShowSceneObject") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("target", &Brinmor4::Nodes::ShowSceneObject::target);
}
ENGINE_REFLECT(Brinmor4::Nodes::HideSceneObject, "Brinmor4.Nodes.HideSceneObject") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("target", &Brinmor4::Nodes::HideSceneObject::target);
}
ENGINE_REFLECT(Brinmor4::Nodes::JumpScene, "Brinmor4.Nodes.JumpScene") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("targetScene", &Brinmor4::Nodes::JumpScene::targetScene);
    t.Field("useWhite", &Brinmor4::Nodes::JumpScene::useWhite);
}
