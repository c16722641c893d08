/*
 * WAV files are built byte by byte in memory, header first and then sine samples, and can be
 * written to disk. The Put helpers append to one buffer, so the order of calls is the file layout.
 */
#include "engine/audio/testing/wav_writer.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace engine::testing {
namespace {
// Low byte first, as RIFF requires: 8000 (0x1F40) becomes 40 1F 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> MakeWav(double seconds, int rate, double toneHz) {
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * rate));
    const std::uint32_t dataBytes = frames * 2;
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // Counts what follows this field: the 44-byte header less 8, plus the samples. For 0.5 s at
    // 8000 Hz that is 36 + 8000 = 8036.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * toneHz * i / rate) * 0.25;
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    }
    return b;
}

bool WriteWav(const std::filesystem::path& file, double seconds, int rate) {
    std::error_code ec;
    // An error here is not reported by itself; without the folder the stream fails to open and the
    // result is false.
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto bytes = MakeWav(seconds, rate);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace engine::testing
