/*
 * Controls the looping sounds and background music of a level from scene objects. Listeners
 * register with the event center and unregister when destroyed; the loop listener reacts to a
 * puzzle being solved. Work at level start goes through CallLater by method name, after one shared
 * delay. Sound and music are reached through Visitor::Audio, which is checked before use because
 * it may be absent. The chosen music id lives in PlayerData, so a level object can tell whether
 * its music is already the current one.
 */
#include "gameplay/scene/level_audio.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/music_manager.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/player/player_data.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4 {

namespace {
// Every method name given to CallLater in this code is also registered with t.Method near the end;
// renaming a method means changing both strings.
constexpr float kStartDelay = 0.2f;
}

void LoopAudioListener::OnStart() {
    BaseObject::OnStart();
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &LoopAudioListener::OnUnlock);
    VyrGame::Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    // Tells OnDestroyed that there is a listener to remove; an object destroyed before its start
    // has none.
    _listening = true;
    CallLater("StartCheck", kStartDelay);
}

void LoopAudioListener::OnDestroyed() {
    if (_listening) VyrGame::Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
    // The sound is looped and would not end by itself when the object goes.
    _soundTrack.Stop();
    _soundTrack = {};
    BaseObject::OnDestroyed();
}

void LoopAudioListener::PlayLoop() {
    if (!VyrGame::Visitor::Audio) return;
    _soundTrack = VyrGame::Visitor::Audio->Sound().Play(audioID, true, "");
}

void LoopAudioListener::StartCheck() {
    auto minigames = VyrGame::Visitor::MiniGame();
    // A missing puzzle manager counts as not solved, so the loop may still start.
    const bool solved = minigames && minigames->IsUnlock(requireMiniGame);
    if (playOnStart && !solved && !_soundTrack.IsPlaying()) PlayLoop();
}

void LoopAudioListener::OnUnlock(const engine::Any& id) {
    // The event carries the id as an Any. A payload that is not a string is ignored, like the id
    // of another puzzle.
    const auto* text = id.TryGet<std::string>();
    if (text == nullptr || *text != requireMiniGame) return;
    if (isToPlay) {
        // A repeated unlock keeps the one loop.
        if (!_soundTrack.IsPlaying()) PlayLoop();
    } else {
        _soundTrack.Stop();
        _soundTrack = {};
    }
}

void TurnBGMListener::OnAwake() {
    BaseObject::OnAwake();
    _onTurnOn = VyrGame::EventHandle<>(this, &TurnBGMListener::TurnOn);
    _onTurnOff = VyrGame::EventHandle<>(this, &TurnBGMListener::TurnOff);
    VyrGame::Visitor::EventCenter().AddListener("TurnOnBGM", _onTurnOn);
    VyrGame::Visitor::EventCenter().AddListener("TurnOffBGM", _onTurnOff);
}

void TurnBGMListener::OnStart() {
    BaseObject::OnStart();
    if (turnOffBGMOnStart) CallLater("TurnOff", kStartDelay);
    _initialized = true;
}

void TurnBGMListener::OnDestroyed() {
    VyrGame::Visitor::EventCenter().RemoveListener("TurnOnBGM", _onTurnOn);
    VyrGame::Visitor::EventCenter().RemoveListener("TurnOffBGM", _onTurnOff);
    // An object destroyed before OnStart leaves the volume alone.
    if (_initialized && turnOnBGMOnLeave) TurnOn();
    BaseObject::OnDestroyed();
}

void TurnBGMListener::TurnOn() {
    // The volume is read at each call, so the fade ends at the current music setting and not at
    // one remembered from TurnOff.
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Music().FadeBgmVolumeTo(duration, VyrGame::Visitor::MusicVolume());
}

void TurnBGMListener::TurnOff() {
    // Only the volume goes to 0; the music is not stopped here, so TurnOn can fade it in again.
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Music().FadeBgmVolumeTo(duration, 0.0f);
}

void ChangeBGMListener::OnAwake() {
    BaseObject::OnAwake();
    _onChange = VyrGame::EventHandle<>([] {});
    VyrGame::Visitor::EventCenter().AddListener("ChangeBGM", _onChange);
}

void ChangeBGMListener::OnStart() {
    BaseObject::OnStart();
    CallLater("Initialize", kStartDelay);
}

void ChangeBGMListener::OnDestroyed() {
    VyrGame::Visitor::EventCenter().RemoveListener("ChangeBGM", _onChange);
    BaseObject::OnDestroyed();
}

std::string LevelBgmObject::MusicId(EBgmType type) {
    switch (type) {
        case EBgmType::In01: return "BGM_09_Vibe_Loose";
        case EBgmType::Out01: return "BGM_03_Vibe_Progressive";
        case EBgmType::Out02: return "BGM_05_Wide_Sad_ViolinSolo";
        case EBgmType::End02: return "BGM_07_Sad_Piano_GuitarSolo";
    }
    // Reached only by a value outside the four enumerators, for example one cast from a number.
    return {};
}

void LevelBgmObject::OnFirstFrame() { CallLater("Play", kStartDelay); }

void LevelBgmObject::Play() {
    const std::string id = MusicId(bgmType);
    std::string& current = PlayerData::Instance().MainBGM;
    // Two levels in a row with Out01 keep the music going without a new fade.
    if (id == current) return;
    current = id;
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Music().FadeChangeBgm(id, 0.5f, true);
}

void LevelSoundObject::OnFirstFrame() { CallLater("Play", kStartDelay); }

void LevelSoundObject::Play() {
    if (soundId.empty() || !VyrGame::Visitor::Audio) return;
    VyrGame::SoundManager& sound = VyrGame::Visitor::Audio->Sound();
    // The track is looked up by the sound's own id, which works because Play below passes soundId
    // as the track name too. Another object with the same soundId and isPlay off can therefore
    // fade it out.
    VyrGame::SoundTrackRef track = sound.GetTrack(soundId);
    if (isPlay) {
        if (!track.IsPlaying()) sound.Play(soundId, true, soundId);
    } else if (track.IsPlaying()) {
        // The callback runs after the fade, when this object may be gone, so it holds its own copy
        // of the id and asks for Audio again.
        track.FadeTo(0.2f, 0.0f, [name = soundId] {
            if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Sound().ClearTrack(name);
        });
    }
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LoopAudioListener, "Brinmor4.LoopAudioListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("audioID", &Brinmor4::LoopAudioListener::audioID);
    t.Field("requireMiniGame", &Brinmor4::LoopAudioListener::requireMiniGame);
    t.Field("playOnStart", &Brinmor4::LoopAudioListener::playOnStart);
    t.Field("isToPlay", &Brinmor4::LoopAudioListener::isToPlay);
    t.Method("StartCheck", &Brinmor4::LoopAudioListener::StartCheck);
}
ENGINE_REFLECT(Brinmor4::TurnBGMListener, "Brinmor4.TurnBGMListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("turnOffBGMOnStart", &Brinmor4::TurnBGMListener::turnOffBGMOnStart);
    t.Field("turnOnBGMOnLeave", &Brinmor4::TurnBGMListener::turnOnBGMOnLeave);
    t.Field("duration", &Brinmor4::TurnBGMListener::duration);
    t.Method("TurnOn", &Brinmor4::TurnBGMListener::TurnOn);
    t.Method("TurnOff", &Brinmor4::TurnBGMListener::TurnOff);
}
ENGINE_REFLECT_ENUM(Brinmor4::ChangeBGMListener::EPlayType, "Brinmor4.ChangeBGMListener.EPlayType") {
    t.Value("Always", Brinmor4::ChangeBGMListener::EPlayType::Always);
    t.Value("Once", Brinmor4::ChangeBGMListener::EPlayType::Once);
}
ENGINE_REFLECT(Brinmor4::ChangeBGMListener, "Brinmor4.ChangeBGMListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("audioID", &Brinmor4::ChangeBGMListener::audioID);
    t.Field("duration", &Brinmor4::ChangeBGMListener::duration);
    t.Field("playOnStart", &Brinmor4::ChangeBGMListener::playOnStart);
    t.Field("loop", &Brinmor4::ChangeBGMListener::loop);
    t.Field("playType", &Brinmor4::ChangeBGMListener::playType);
    t.Method("Initialize", &Brinmor4::ChangeBGMListener::Initialize);
}
// Registered without the name of the owning class, unlike ChangeBGMListener.EPlayType, so a lookup
// by name has to use this shorter form.
ENGINE_REFLECT_ENUM(Brinmor4::LevelBgmObject::EBgmType, "Brinmor4.EBgmType") {
    t.Value("In01", Brinmor4::LevelBgmObject::EBgmType::In01);
    t.Value("Out01", Brinmor4::LevelBgmObject::EBgmType::Out01);
    t.Value("Out02", Brinmor4::LevelBgmObject::EBgmType::Out02);
    t.Value("End02", Brinmor4::LevelBgmObject::EBgmType::End02);
}
ENGINE_REFLECT(Brinmor4::LevelBgmObject, "Brinmor4.LevelBgmObject") {
    t.Base<engine::Component>();
    t.Field("bgmType", &Brinmor4::LevelBgmObject::bgmType);
    t.Method("Play", &Brinmor4::LevelBgmObject::Play);
}
ENGINE_REFLECT(Brinmor4::LevelSoundObject, "Brinmor4.LevelSoundObject") {
    t.Base<engine::Component>();
    t.Field("soundId", &Brinmor4::LevelSoundObject::soundId);
    t.Field("isPlay", &Brinmor4::LevelSoundObject::isPlay);
    t.Method("Play", &Brinmor4::LevelSoundObject::Play);
}
