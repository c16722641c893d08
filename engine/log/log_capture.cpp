/*
 * Registers a sink that copies each entry into a list, which the queries then scan from the start.
 */
#include "engine/log/log_capture.h"

namespace engine {
namespace {
// Captures may nest; stderr is restored when the outermost quiet one ends.
int g_quietDepth = 0;
}  // namespace

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    // The sink holds this, so the object must stay at its address and the destructor must remove
    // the sink.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
    // Only quiet captures count: with two nested, the depth goes 0, 1, 2 and stderr is switched at
    // the first step alone.
    if (quiet_ && g_quietDepth++ == 0) Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    if (quiet_ && --g_quietDepth == 0) Log::SetStderrEnabled(true);
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.text == text) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
