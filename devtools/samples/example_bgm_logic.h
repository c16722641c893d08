#pragma once
// Sample pieces of the demo application that no screen makes by itself:
//
// ExampleBgmLogic, bound to an object with the buttons "PlayBtn", "StopBtn",
// "PauseBtn" and "UnPauseBtn": play loops the audio id on the named track of
// the sound manager and keeps the track; stop, pause and unpause act on the
// kept track (nothing without one).
//
// ExampleRichTag (scene component): Test() sets its text to the rich-tag
// expansion of `text`.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/mesh_text.h"
#include "framework/audio/sound_track_ref.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class ExampleBgmLogic : public VyrComponent {
  public:
    ExampleBgmLogic(std::string audioId, std::string trackName)
        : _audioId(std::move(audioId)), _trackName(std::move(trackName)) {}

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    const SoundTrackRef& Track() const { return _soundTrack; }

  protected:
    void OnInitialize() override;

  private:
    std::string _audioId;
    std::string _trackName;
    SoundTrackRef _soundTrack;
};

class ExampleRichTag : public engine::Component {
  public:
    engine::Ref<engine::MeshText> textMesh;
    std::string text;

    void Test();
};

}  // namespace VyrGame
