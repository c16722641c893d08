/*
 * Sends a line to C stdout as text, break and flush, and leaves float formatting to the JSON code.
 */
#include "framework_data/util/console_out.h"

#include <cstdio>

#include "engine/json/number_text.h"

namespace VyrGame::console_out {

void WriteLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string Text(float value) {
    return engine::json::FloatToText(value);
}

}  // namespace VyrGame::console_out
