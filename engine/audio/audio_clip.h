#pragma once
// AudioClip: a sound asset ("Audios/…", a .wav file). The length, frequency
// and channel count come from the file's header; the sample bytes are kept
// until UnloadData(), which frees them but keeps the length, so a source
// holding an unloaded clip still times its playback.
//
// Only PCM WAV files are read (RIFF "WAVE" with a "fmt " and a "data"
// chunk); anything else is logged "<file>: not a PCM WAV file" and gives
// no clip.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/res/resources.h"

namespace engine {

class AudioClip final : public Asset {
  public:
    // A clip without samples of the given length (tests, generated sounds).
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    // Parses a WAV file; null (and a log line naming `file`) when it is not
    // one.
    static std::shared_ptr<AudioClip> FromWav(std::string_view file, std::span<const std::uint8_t> bytes);

    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int bitsPerSample() const { return bits_; }
    // Sample frames (length × frequency).
    std::int64_t samples() const { return samples_; }
    // The whole WAV file, for back ends that decode it themselves; empty
    // once unloaded.
    const std::vector<std::uint8_t>& wavBytes() const { return wav_; }
    bool loaded() const { return loaded_; }
    // Frees the sample data; the length stays known. Counted for tests.
    void UnloadData();
    int unloadCount() const { return unloadCount_; }

  private:
    AudioClip() = default;
    double length_ = 0.0;
    int frequency_ = 0;
    int channels_ = 0;
    int bits_ = 16;
    std::int64_t samples_ = 0;
    std::vector<std::uint8_t> wav_;
    bool loaded_ = false;
    int unloadCount_ = 0;
};

}  // namespace engine
