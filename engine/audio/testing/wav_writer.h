#pragma once
// Small PCM WAV files for tests: a sine tone of a given length, written
// into a test's content folder, so no sound file is committed.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::testing {

// 16-bit mono PCM at `rate` samples per second, `seconds` long.
std::vector<std::uint8_t> MakeWav(double seconds, int rate = 8000, double toneHz = 440.0);
// Writes MakeWav(seconds, rate) to `file`, making its folders.
bool WriteWav(const std::filesystem::path& file, double seconds, int rate = 8000);

}  // namespace engine::testing
