/*
 * Reads WAV bytes into clips and registers the loader that lets the resource system do so for
 * ".wav" files. FromWav walks the file's chunks, takes the format from one and the byte count from
 * another, and derives frame count and length from them. It keeps a copy of the whole file instead
 * of decoding samples. Create makes a clip from numbers alone, and UnloadData drops the bytes
 * while the derived values stay.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include "engine/log/log.h"

namespace engine {
namespace {

// Each byte is widened before its shift, as shifting a promoted int by 24 could reach the sign
// bit. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// The initializer is run for its side effect, registering the kind during static initialization;
// the bool only gives it something to initialize.
const bool kAudioClipKindRegistered = [] {
    AssetKind kind;
    kind.name = "audio";
    kind.assetType = typeid(AudioClip);
    kind.extensions = {".wav"};
    kind.read = [](std::string_view path, std::string_view file, std::string bytes) -> std::shared_ptr<Asset> {
        auto clip = AudioClip::FromWav(
            file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (clip) clip->SetSource(std::string(path), std::string(file));
        return clip;
    };
    Resources::RegisterKind(std::move(kind));
    return true;
}();

}  // namespace

// A negative length becomes 0 and the frame count is cut to a whole number: 0.5 s at 44100 gives
// 22050. The clip counts as loaded although wavBytes() is empty.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency, int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->length_ = lengthSeconds < 0 ? 0 : lengthSeconds;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->samples_ = static_cast<std::int64_t>(clip->length_ * frequency);
    clip->loaded_ = true;
    clip->SetSource(name, "");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view file, std::span<const std::uint8_t> b) {
    auto fail = [&]() -> std::shared_ptr<AudioClip> {
        Log::Error(std::string(file) + ": not a PCM WAV file");
        return nullptr;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail();
    int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    bool haveFmt = false;
    std::uint64_t dataSize = 0;
    bool haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint8_t* h = b.data() + pos;
        const std::uint64_t size = Le32(h + 4);
        const std::size_t body = pos + 8;
        // A format chunk that is too short is skipped like an unknown one. It has to come before
        // the data chunk, where the walk ends.
        if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16 && body + 16 <= b.size()) {
            format = Le16(b.data() + body);
            channels = Le16(b.data() + body + 2);
            rate = static_cast<int>(Le32(b.data() + body + 4));
            blockAlign = Le16(b.data() + body + 12);
            bits = Le16(b.data() + body + 14);
            haveFmt = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            // A data chunk running past the end of the file counts up to the end.
            dataSize = std::min<std::uint64_t>(size, b.size() - body);
            haveData = true;
            break;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26.
        pos = body + size + (size & 1);
    }
    // A rate too large for int has turned negative and is refused here, and a zero block size
    // would divide by zero below.
    if (!haveFmt || !haveData || (format != 1 && format != 3) || channels <= 0 || rate <= 0 || blockAlign <= 0)
        return fail();
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->frequency_ = rate;
    clip->channels_ = channels;
    clip->bits_ = bits;
    // A partial last frame is dropped: 3201 bytes in blocks of 2 give 1600 frames, or 0.2 s at
    // 8000.
    clip->samples_ = static_cast<std::int64_t>(dataSize / static_cast<std::uint64_t>(blockAlign));
    clip->length_ = static_cast<double>(clip->samples_) / rate;
    clip->wav_.assign(b.begin(), b.end());
    clip->loaded_ = true;
    return clip;
}

void AudioClip::UnloadData() {
    ++unloadCount_;
    loaded_ = false;
    wav_.clear();
    // clear() alone would keep the capacity, so the memory would not be given back.
    wav_.shrink_to_fit();
}

}  // namespace engine
