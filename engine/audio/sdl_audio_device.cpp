// The SDL2_mixer back end: one mixer channel per voice, chunks decoded from
// the clip's WAV bytes. Pitch other than 1 is not rendered (the audio clock
// still applies it to positions and ends).
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/log/log.h"

#ifdef BRINMOR4_HAVE_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace engine {

#ifdef BRINMOR4_HAVE_SDL_MIXER
namespace {

// Maps the engine's voice ids to mixer channels. An entry keeps its chunk until StopVoice, even if
// the channel has already run out of samples.
class SdlAudioDevice final : public AudioDevice {
  public:
    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [voice, v] : voices_)
            if (v.chunk) Mix_FreeChunk(v.chunk);
        // Undoes OpenSdlAudioDevice in reverse order: the mixer closes before the audio subsystem
        // is released.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string name() const override { return "sdl2_mixer"; }

    void StartVoice(int voice, const AudioClip& clip, double from, float volume, bool loop) override {
        // Restarting a voice that still sounds, as Play and SetTime do, first releases its old
        // channel and chunk, so the two do not overlap.
        StopVoice(voice);
        const auto& bytes = clip.wavBytes();
        if (bytes.empty()) return;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The argument 1 makes the mixer close the stream, also when decoding fails.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) return;
        // Start part-way through by skipping whole sample frames.
        const int frame = clip.channels() * std::max(1, clip.bitsPerSample() / 8);
        const Uint32 skip = static_cast<Uint32>(from * clip.frequency()) * static_cast<Uint32>(frame);
        if (skip > 0 && skip < chunk->alen) {
            chunk->abuf += skip;
            chunk->alen -= skip;
        }
        // Passing -1 only asks for the channel count. With 32 channels and 32 voices held, the
        // pool grows to 48 before the new voice needs a place.
        if (Mix_AllocateChannels(-1) <= static_cast<int>(voices_.size())) Mix_AllocateChannels(static_cast<int>(voices_.size()) + 16);
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // The chunk is not in the map yet, so nothing else would free it.
            Mix_FreeChunk(chunk);
            return;
        }
        // The mixer's scale ends at 128, so a volume of 0.5 becomes 64.
        Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
        voices_[voice] = {channel, chunk, skip};
    }
    void StopVoice(int voice) override {
        auto it = voices_.find(voice);
        // Voices that failed to start have no entry, so stopping them does nothing.
        if (it == voices_.end()) return;
        Mix_HaltChannel(it->second.channel);
        // StartVoice may have moved the buffer pointer forward; it goes back first because the
        // free needs the address that was allocated.
        it->second.chunk->abuf -= it->second.skipped;
        it->second.chunk->alen += it->second.skipped;
        Mix_FreeChunk(it->second.chunk);
        voices_.erase(it);
    }
    void PauseVoice(int voice, bool paused) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (paused) Mix_Pause(it->second.channel);
        else Mix_Resume(it->second.channel);
    }
    void SetVoiceVolume(int voice, float volume) override {
        auto it = voices_.find(voice);
        if (it != voices_.end()) Mix_Volume(it->second.channel, static_cast<int>(volume * MIX_MAX_VOLUME));
    }

  private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        Uint32 skipped;
    };
    std::map<int, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason = Mix_GetError();
        // Gives back the subsystem opened above, as no device object exists yet to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<SdlAudioDevice>();
}

#else

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& reason) {
    reason = "built without SDL2_mixer";
    return nullptr;
}

#endif

}  // namespace engine
