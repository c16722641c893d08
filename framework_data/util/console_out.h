#pragma once
// Standard output for the data utilities' printing functions (matrices,
// statistics): one line at a time, flushed at once so it interleaves with
// other output in order; numbers in the project's exact number text.

#include <string>

namespace VyrGame::console_out {

// Writes the text and a line break to standard output and flushes it.
void WriteLine(const std::string& text);
// The store text of a float (engine::json::FloatToText).
std::string Text(float value);

}  // namespace VyrGame::console_out
