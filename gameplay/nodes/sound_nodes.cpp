/*
 * Starts and stops sounds from a behaviour tree. PlaySound succeeds in its tick and leaves the
 * playing to a timer, so the delay does not hold the tree up. Started tracks are remembered in
 * _tracks, which lets the tree's completion, if so configured, or the destructor fade them out
 * later.
 */
#include "gameplay/nodes/sound_nodes.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/value_tweens.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

PlaySound::~PlaySound() { ReleaseTracks(); }

void PlaySound::OnActionStart() { _canceled = false; }

TaskStatus PlaySound::OnTick() {
    if (_taskStatus != TaskStatus::Running) return _taskStatus;
    TaskSuccess();
    if (soundId.empty()) return _taskStatus;
    // The wait dies with the tree's object: the timer is killed, not
    // completed, once its target is gone.
    std::weak_ptr<bool> alive = alive_;
    auto timer = engine::TweenTimer(delay, engine::TweenTarget(owner()));
    // The callback holds a bare this, so alive_ must still lock before Play touches a member.
    timer->OnComplete([this, alive] {
        if (alive.lock()) Play();
    });
    return _taskStatus;
}

void PlaySound::Play() {
    if (_canceled) return;
    if (!VyrGame::Visitor::Audio) {
        engine::Log::Error("PlaySound: the audio system is not available");
        return;
    }
    VyrGame::SoundTrackRef track = VyrGame::Visitor::Audio->Sound().Play(soundId, loop, trackName);
    // Dropping finished tracks at each play keeps a node that runs often from piling up handles;
    // the new track is added afterwards and so is not tested.
    std::erase_if(_tracks, [](const VyrGame::SoundTrackRef& t) { return !t.IsPlaying(); });
    if (track) _tracks.push_back(track);
}

void PlaySound::ReleaseTracks() {
    std::vector<VyrGame::SoundTrackRef> tracks;
    // Emptying the member first makes a second call, such as the destructor's after
    // OnTreeCompleted, find nothing to fade again.
    tracks.swap(_tracks);
    for (const VyrGame::SoundTrackRef& track : tracks) {
        if (!track.IsCurrent()) continue;
        // The handle is captured by value, so it does not depend on the local list or the node
        // while the fade runs.
        track.FadeOut(fadeOut, [track] { track.Stop(); });
    }
}

void PlaySound::OnTreeCompleted() {
    BaseTreeAction::OnTreeCompleted();
    if (!stopIfTreeCompleted) return;
    // The flag stops a sound still waiting for its delay, while ReleaseTracks reaches only those
    // already started; OnActionStart clears it for the next run.
    _canceled = true;
    ReleaseTracks();
}

TaskStatus StopSound::OnTick() {
    // A missing audio system is passed over without a log line here, and still counts as success.
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Sound().ClearTrack(soundId);
    return TaskStatus::Success;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::PlaySound, "Brinmor4.Nodes.PlaySound") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("soundId", &Brinmor4::Nodes::PlaySound::soundId);
    t.Field("delay", &Brinmor4::Nodes::PlaySound::delay);
    t.Field("fadeOut", &Brinmor4::Nodes::PlaySound::fadeOut);
    t.Field("loop", &Brinmor4::Nodes::PlaySound::loop);
    t.Field("stopIfTreeCompleted", &Brinmor4::Nodes::PlaySound::stopIfTreeCompleted);
    t.Field("trackName", &Brinmor4::Nodes::PlaySound::trackName);
}
ENGINE_REFLECT(Brinmor4::Nodes::StopSound, "Brinmor4.Nodes.StopSound") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("soundId", &Brinmor4::Nodes::StopSound::soundId);
}
