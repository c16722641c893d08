#pragma once
// Records every log line while alive, for tests that assert exact messages.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace engine {

class LogCapture {
public:
    // While a capture exists the stderr sink stays as configured; pass
    // quiet = true to silence stderr for the capture's lifetime.
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // True when a line of this level and exact text was logged.
    bool Has(LogLevel level, std::string_view text) const;
    // Number of lines, any level, with exactly this text.
    int Count(std::string_view text) const;
    // Number of lines of this level.
    int CountLevel(LogLevel level) const;
    // True when some line of any level contains the fragment.
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::SinkId sink_;
    bool quiet_;
};

}  // namespace engine
