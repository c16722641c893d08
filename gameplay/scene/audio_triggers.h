#pragma once
// Triggers that play music or a sound after `delay` seconds of scaled time
// at every TurnOn (the wait dies with the trigger's object, not when it is
// disabled). An empty `audioId` plays nothing. With `autoPlayOnStart` the
// trigger turns itself on before its first frame.
//   PlayMusicTrigger  plays `audioId` as the looping background music on
//                     the music manager's default track.
//   PlaySoundTrigger  plays `audioId` on a new pooled sound track (`loop`).
// Every track a trigger started is kept until it is released: when the
// component is disabled with `stopWhenDisable`, or destroyed with
// `stopWhenDestroyed`, each kept track fades out over `fadeOut` and stops.

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/sound_track_ref.h"
#include "framework/trigger/trigger_object.h"

namespace Brinmor4 {

class AudioTriggerBase : public VyrGame::TriggerObject {
  public:
    std::string audioId;
    bool autoPlayOnStart = false;
    float delay = 0.0f;
    float fadeOut = 0.2f;
    bool stopWhenDestroyed = true;
    bool stopWhenDisable = false;

    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }
    // The tracks started and not released yet.
    const std::vector<VyrGame::SoundTrackRef>& tracks() const { return _tracks; }

  protected:
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    virtual VyrGame::SoundTrackRef PlayTrack() = 0;

  private:
    void Play();
    void ReleaseTracks();
    std::vector<VyrGame::SoundTrackRef> _tracks;
};

class PlayMusicTrigger : public AudioTriggerBase {
  protected:
    VyrGame::SoundTrackRef PlayTrack() override;
};

class PlaySoundTrigger : public AudioTriggerBase {
  public:
    bool loop = false;
    PlaySoundTrigger() { delay = 0.2f; }

  protected:
    VyrGame::SoundTrackRef PlayTrack() override;
};

}  // namespace Brinmor4
