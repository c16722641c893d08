#pragma once
// LoopAudioControl: plays a catalogue audio id on the object's own audio
// source when the object is enabled (the source's own volume, pitch and loop
// flag apply, not the row's), and offers play, pause, resume, stop, replay,
// one-shot and random-start operations for scene callbacks. With
// isEnablePause the clip is started and paused at once, waiting for
// UnPauseAudio. An empty id does nothing; an id the catalogue lacks leaves
// the source without a clip.

#include <string>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"

namespace engine {
class AudioSource;
}

namespace VyrGame {

class LoopAudioControl : public BaseObject {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    std::string audioId;
    bool isEnablePause = false;

    void PlayAudio();
    void PlayAudio(bool loop);
    void PauseAudio();
    void UnPauseAudio();
    void StopAudio();
    void ReplayAudio();
    void PlayFromRandomTime();
    void PlayAudioOneShot();

  protected:
    void OnEnabled() override;
};

}  // namespace VyrGame
