/*
 * Carries out a scene exit from the tap to the arrival. OnClick leads to ChangeScene, which checks
 * that the exit may be used, plays a sound and, depending on scaleType, loads at once or after a
 * camera zoom. LoadTarget passes a callback along with the load request, and DoComplete, run from
 * that callback, lifts the cover and brings the cameras back to the preferred size.
 */
#include "gameplay/scene/jump_scene.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/audio_const.h"
#include "game/level/load_scene_args.h"
#include "game/player/player_data.h"
#include "game/utility/game_utility.h"
#include "gameplay/scene/camera_ext.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// Without a level manager only the error is logged and onLoaded is dropped, so DoComplete does not
// run.
void LoadTarget(const std::string& level, std::function<void()> onLoaded) {
    if (!Visitor::Level) {
        engine::Log::Error("JumpScene: there is no level manager to load " + level, "JumpScene");
        return;
    }
    Visitor::Level->LoadScene(level, engine::Any(LoadSceneArgs(std::move(onLoaded))));
}

}  // namespace

void JumpScene::OnAwake() {
    Clickable::OnAwake();
    if (targetLevel.empty()) engine::Log::Error("Target Level Is Invalid!", "JumpScene");
}

void JumpScene::OnClick() {
    Clickable::OnClick();
    ChangeScene();
}

void JumpScene::ChangeScene() {
    // An exit without a target would cover the screen and load nothing.
    if (targetLevel.empty() || !PlayerData::Controlable() || isChanging) return;
    // Set before the zoom starts, so further taps during its 0.5 s cannot request a second load.
    isChanging = true;
    if (audioId == 0) {
        PlaySound(AudioConst::Audio_Prop_Select);
    } else if (audioId == 1) {
        PlaySound("Audio_wood");
    }
    const float p = GameUtility::CameraPreferredOrthoSize;
    // Copied because the callbacks run later; they capture this string or p, not the object
    // itself.
    const std::string target = targetLevel;
    if (scaleType == EScaleType::None) {
        LoadTarget(target, [p] {
            // Looked up inside the callback to get the camera of the new scene, not the one being
            // left.
            if (engine::Camera* camera = Visitor::SceneCamera()) camera->SetOrthographicSize(p + 0.12f);
            DoComplete();
        });
        return;
    }
    const bool in = scaleType == EScaleType::Scale;
    // With a preferred size of 5, Scale goes to 4.84 and 4.74, BackScale to 5.16 and 5.06.
    const float sceneTo = in ? p - 0.16f : p + 0.16f;
    const float topTo = in ? p - 0.26f : p + 0.06f;
    engine::Camera* sceneCamera = Visitor::SceneCamera();
    if (engine::Camera* top = Visitor::TopCamera.get()) CameraExt::TweenOrthoSizeTo(*top, topTo, kZoomSeconds);
    // The load hangs on the end of the scene camera's zoom; with no such camera there is no end to
    // wait for.
    if (sceneCamera == nullptr) {
        LoadTarget(target, [] { DoComplete(); });
        return;
    }
    CameraExt::TweenOrthoSizeTo(*sceneCamera, sceneTo, kZoomSeconds,
                                [target] { LoadTarget(target, [] { DoComplete(); }); });
}

void JumpScene::DoComplete() {
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kUncoverSeconds);
    const float p = GameUtility::CameraPreferredOrthoSize;
    if (engine::Camera* camera = Visitor::SceneCamera()) CameraExt::TweenOrthoSizeTo(*camera, p, kZoomSeconds);
    if (engine::Camera* top = Visitor::TopCamera.get()) CameraExt::TweenOrthoSizeTo(*top, p, kZoomSeconds);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::JumpScene::EScaleType, "Brinmor4.JumpScene.EScaleType") {
    t.Value("None", Brinmor4::JumpScene::EScaleType::None);
    t.Value("Scale", Brinmor4::JumpScene::EScaleType::Scale);
    t.Value("BackScale", Brinmor4::JumpScene::EScaleType::BackScale);
}
ENGINE_REFLECT(Brinmor4::JumpScene, "Brinmor4.JumpScene") {
    t.Base<Brinmor4::Clickable>();
    t.Field("targetLevel", &Brinmor4::JumpScene::targetLevel);
    t.Field("scaleType", &Brinmor4::JumpScene::scaleType);
    t.Field("audioId", &Brinmor4::JumpScene::audioId);
}
