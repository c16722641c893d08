#pragma once
// Level music and ambience.
//   LoopAudioListener  0.2 s after its first frame, with `playOnStart` and
//                      `requireMiniGame` unsolved, loops `audioID` on a new
//                      track. At the unlock of `requireMiniGame` it starts the
//                      loop (`isToPlay`, unless its loop is already playing)
//                      or stops it. Destroying it stops the loop.
//   TurnBGMListener    "TurnOffBGM" fades the music to 0 over `duration`,
//                      "TurnOnBGM" back to the user's music volume; with
//                      `turnOffBGMOnStart` the music goes down 0.2 s after the
//                      first frame; with `turnOnBGMOnLeave` destroying it
//                      brings the music back.
//   ChangeBGMListener  listens to "ChangeBGM" and does nothing with it (no
//                      scene relies on a reaction).
//   LevelBgmObject     0.2 s after its first frame cross-fades the music to
//                      the id of `bgmType` over 0.5 s, unless that music is
//                      already the level music (so scenes of one type keep
//                      it running).
//   LevelSoundObject   0.2 s after its first frame, with `isPlay`, loops
//                      `soundId` on the track of that name unless it plays
//                      already; without `isPlay` fades that track out over
//                      0.2 s and hands it back.

#include <string>

#include "engine/core/component.h"
#include "framework/audio/sound_track_ref.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

class LoopAudioListener : public VyrGame::BaseObject {
  public:
    std::string audioID;
    std::string requireMiniGame;
    bool playOnStart = false;
    bool isToPlay = false;

    void StartCheck();
    const VyrGame::SoundTrackRef& track() const { return _soundTrack; }

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnUnlock(const engine::Any& id);
    void PlayLoop();
    VyrGame::SoundTrackRef _soundTrack;
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

class TurnBGMListener : public VyrGame::BaseObject {
  public:
    bool turnOffBGMOnStart = false;
    bool turnOnBGMOnLeave = false;
    float duration = 0.0f;

    void TurnOn();
    void TurnOff();

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

  private:
    VyrGame::EventHandle<> _onTurnOn;
    VyrGame::EventHandle<> _onTurnOff;
    bool _initialized = false;
};

class ChangeBGMListener : public VyrGame::BaseObject {
  public:
    enum class EPlayType { Always = 0, Once = 1 };
    std::string audioID;
    float duration = 0.0f;
    bool playOnStart = false;
    bool loop = true;
    EPlayType playType = EPlayType::Always;

    void Initialize() { _initialized = true; }

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

  private:
    VyrGame::EventHandle<> _onChange;
    bool _initialized = false;
};

class LevelBgmObject : public engine::Component {
  public:
    enum class EBgmType { In01 = 0, Out01 = 1, Out02 = 2, End02 = 3 };
    EBgmType bgmType = EBgmType::In01;

    static std::string MusicId(EBgmType type);
    void Play();

  protected:
    void OnFirstFrame() override;
};

class LevelSoundObject : public engine::Component {
  public:
    std::string soundId;
    bool isPlay = false;

    void Play();

  protected:
    void OnFirstFrame() override;
};

}  // namespace Brinmor4
