/*
 * Plays the clip of one catalogue id on the object's own source, without the managers' pools.
 * PlayAudio puts the clip into the source, and pausing, resuming, stopping and the random start
 * act on whatever clip is there, doing nothing without one. The one-shot fetches its clip
 * separately and leaves the source's clip alone. The registered names let scene data call these
 * operations.
 */
#include "framework/audio/loop_audio_control.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"

ENGINE_REFLECT(VyrGame::LoopAudioControl, "VyrGame.LoopAudioControl") {
    t.Base<VyrGame::BaseObject>();
    t.Field("audioSource", &VyrGame::LoopAudioControl::audioSource);
    t.Field("audioId", &VyrGame::LoopAudioControl::audioId);
    t.Field("isEnablePause", &VyrGame::LoopAudioControl::isEnablePause);
    // PlayAudio is overloaded, so the cast is needed to pick which form is registered.
    t.Method("PlayAudio", static_cast<void (VyrGame::LoopAudioControl::*)()>(&VyrGame::LoopAudioControl::PlayAudio));
    // Calls with a bool argument (scene data: "arg": true) reach this form.
    t.Method("PlayAudio",
             static_cast<void (VyrGame::LoopAudioControl::*)(bool)>(&VyrGame::LoopAudioControl::PlayAudio));
    t.Method("PauseAudio", &VyrGame::LoopAudioControl::PauseAudio);
    t.Method("UnPauseAudio", &VyrGame::LoopAudioControl::UnPauseAudio);
    t.Method("StopAudio", &VyrGame::LoopAudioControl::StopAudio);
    t.Method("ReplayAudio", &VyrGame::LoopAudioControl::ReplayAudio);
    t.Method("PlayFromRandomTime", &VyrGame::LoopAudioControl::PlayFromRandomTime);
    t.Method("PlayAudioOneShot", &VyrGame::LoopAudioControl::PlayAudioOneShot);
}

namespace VyrGame {
namespace {
std::shared_ptr<engine::AudioClip> ClipOf(const std::string& id) {
    if (!Visitor::Audio) return nullptr;
    return Visitor::Audio->RawGetter().GetClipByAudioId(id);
}
}  // namespace

void LoopAudioControl::OnEnabled() {
    BaseObject::OnEnabled();
    PlayAudio();
    if (isEnablePause) PauseAudio();
}

void LoopAudioControl::PlayAudio() {
    if (audioId.empty() || !audioSource) return;
    // A null clip is set as well, so a failed lookup clears the clip of an earlier id.
    audioSource->SetClip(ClipOf(audioId));
    // A source that still reports playing is not started again; ReplayAudio is the call that
    // restarts.
    if (!audioSource->isPlaying()) audioSource->Play();
}

void LoopAudioControl::PlayAudio(bool loop) {
    PlayAudio();
    // The flag is set even when PlayAudio returned early because of an empty id.
    if (audioSource) audioSource->SetLoop(loop);
}

void LoopAudioControl::PauseAudio() {
    if (audioSource && audioSource->clip()) audioSource->Pause();
}

void LoopAudioControl::UnPauseAudio() {
    if (audioSource && audioSource->clip()) audioSource->UnPause();
}

void LoopAudioControl::StopAudio() {
    if (audioSource && audioSource->clip()) audioSource->Stop();
}

void LoopAudioControl::ReplayAudio() {
    // Without the stop, PlayAudio would find the source playing and skip its Play call.
    if (audioSource && audioSource->isPlaying()) StopAudio();
    PlayAudio();
}

void LoopAudioControl::PlayFromRandomTime() {
    if (!audioSource || !audioSource->clip()) return;
    // Only the position is set, somewhere within the clip's length; starting the source is left to
    // the other calls.
    audioSource->SetTime(engine::Random::Range(0.0f, static_cast<float>(audioSource->clip()->length())));
}

void LoopAudioControl::PlayAudioOneShot() {
    if (audioId.empty() || !audioSource) return;
    auto clip = ClipOf(audioId);
    if (clip) audioSource->PlayOneShot(std::move(clip), 1.0f);
}

}  // namespace VyrGame
